// TEMPORARY user walk, removed after the check.
#include "app/forms.h"
#include "mainwindow/lists_tree_item.h"
#include "platform/web/web_view.h"
#include "tests/lists/lists_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using quillon::testing::ListsFixture;
using Answer = quillon::DialogService::Answer;

namespace {

class UserWalk : public ListsFixture {};

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void shot(QWidget* w, const QString& name) { w->grab().save("/tmp/lists-walk-" + name + ".png"); }

TEST_F(UserWalk, Walk) {
    QStringList pages;
    // Six pages are written first; the loop below gives pages 0 to 2 to the News list and pages 3
    // to 5 to Sport.
    for (int i = 0; i < 6; ++i) pages << writePage(QString("page%1.html").arg(i));
    startApp();
    Quillon1->resize(1200, 700);
    click(Quillon1->ListBtn);
    ASSERT_TRUE(AddList1->isVisible());
    // Each list is made through the editor's add button, its two text boxes and save, in that
    // order.
    for (const QString name : {"News", "Sport"}) {
        click(AddList1->AddListBtn);
        type(AddList1->Edit1, name);
        type(AddList1->Edit2, name + " pages");
        click(AddList1->SaveListBtn);
    }
    shot(AddList1, "editor");
    // Addresses as the add-to dialog adds them.
    for (int i = 0; i < 6; ++i) {
        // Each page is loaded through the address box and Go, so the row below stores CURWIN_URL
        // as that navigation set it.
        Quillon1->Edit1->setEditText(pages[i]);
        click(Quillon1->GoBtn);
        auto& dtl = AddList1->ClientDataSet2;
        dtl.append();
        // Field 1 gets the list name, field 2 the address and field 3 the current time; with i <
        // 3, pages 0 to 2 go to News and 3 to 5 to Sport.
        dtl.setField(1, i < 3 ? "News" : "Sport");
        dtl.setField(2, Quillon1->CURWIN_URL);
        dtl.setField(3, QDateTime::currentDateTime());
        dtl.post();
        Quillon1->REFRESHLIST_FLG = true;
    }
    QTabBar* bar = Quillon1->TabControl1->tabBar();
    // Clicks the middle of the tab at index 1 before the tree outline is logged and captured.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    qDebug() << treeOutline();
    shot(Quillon1, "tree");

    click(AddList1->RunListBtn);
    ASSERT_TRUE(RunList1->isVisible());
    RunList1->CMBLIST->setCurrentIndex(RunList1->CMBLIST->findText("News"));
    RunList1->CHKLOOP->setChecked(true);
    click(RunList1->OKBtn);
    qDebug() << "caption" << RunList1->OKBtn->text();
    // The view at index WKCOUNT is the one whose address is polled while the list runs.
    auto* view = Quillon1->WkWebBrowser[Quillon1->WKCOUNT].data();
    QStringList seen;
    QDateTime start = QDateTime::currentDateTime();
    // Polls every 200 ms until four page changes are logged or 70 seconds pass; News holds three
    // pages and looping is on, so a fourth change would mean the run went back round.
    while (seen.size() < 4 && start.secsTo(QDateTime::currentDateTime()) < 70) {
        QTest::qWait(200);
        const QString page = view->url().fileName();
        // Only a change from the last logged file name is recorded, so a page held over many polls
        // counts once, while the same page may still come back later.
        if (seen.isEmpty() || seen.last() != page) {
            seen << page;
            qDebug() << start.secsTo(QDateTime::currentDateTime()) << "s" << page;
        }
    }
    shot(Quillon1, "running");
    // A second OK click follows the run; its caption and RUNLIST_FLG are logged after it.
    click(RunList1->OKBtn);
    qDebug() << "after stop" << RunList1->OKBtn->text() << Quillon1->RUNLIST_FLG;

    QTreeWidget* tree = Quillon1->TreeView1;
    tree->setFocus();
    // Picks the second child of the third top-level item; the Yes queued next answers the question
    // Delete asks.
    tree->setCurrentItem(tree->topLevelItem(2)->child(1));
    dialogs.answers << Answer::Yes;
    QTest::keyClick(tree, Qt::Key_Delete);
    qDebug() << dialogs.warnings << treeOutline();
    stopApp();

    // Starting again reads everything back from the files, so the outline and the AddFav1 list
    // count show what was kept.
    startApp();
    qDebug() << "after restart" << treeOutline() << AddFav1->CMBLIST->count();
    QTest::mouseClick(Quillon1->TabControl1->tabBar(), Qt::LeftButton, {},
                      Quillon1->TabControl1->tabBar()->tabRect(1).center());
    shot(Quillon1, "restart");
}

}  // namespace
