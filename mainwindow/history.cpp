// History: a record for every completed load, shown in TreeView2 grouped by day.
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QTreeWidget>

#include "mainwindow/event_hook.h"
#include "mainwindow/history_delegate.h"
#include "mainwindow/history_item.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

using quillon::history::HistoryItem;

namespace {

constexpr int kDayLength = 8;

enum HistoryField { ID = 0, URLName = 1, URL = 2, DateCreated = 3 };

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QString TQuillon1::FlopDate(const QDateTime& pDate) {
    const QDate date = pDate.date();
    const QTime time = pDate.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

QString TQuillon1::FormatDate(const QString& WrkDate) {
    return WrkDate.mid(4, 2) + u'/' + WrkDate.mid(6, 2) + u'/' + WrkDate.left(4);
}

void TQuillon1::wireHistory() {
    TreeView2->setItemDelegate(new quillon::HistoryDelegate(TreeView2));
    TreeView2->setUniformRowHeights(true);
    TreeView2->setIconSize(quillon::HistoryDelegate::kPicture.size());
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { TreeView2DblClick(); }); });
    quillon::EventHook::install(TreeView2, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { TreeView2KeyDown(key); });
        return true;
    });
}

void TQuillon1::OpenDataFile5() {
    if (quillon::openOrCreate(ClientDataSet5, ROOTPATH + FILE_DELIM + "History.cds")) {
        LoadHistory();
    }
    ClientDataSet5.setIndexFieldNames("DateCreated");
}

void TQuillon1::AddToHistory() {
    ClientDataSet5.append();
    ClientDataSet5.setField(URLName, CURWIN_URLNAME);
    ClientDataSet5.setField(URL, CURWIN_URL);
    ClientDataSet5.setField(DateCreated, FlopDate(QDateTime::currentDateTime()));
    ClientDataSet5.post();
    ClientDataSet5.saveToFile();
}

void TQuillon1::LoadHistory() {
    QString previousDay;
    QList<QTreeWidgetItem*> days;
    TreeView2->setUpdatesEnabled(false);
    TreeView2->clear();
    for (ClientDataSet5.first(); !ClientDataSet5.eof(); ClientDataSet5.next()) {
        const QString day = ClientDataSet5.field(DateCreated).toString().trimmed().left(kDayLength);
        // A record without a time stamp first in the file still gets a date node to go under.
        if (day != previousDay || days.isEmpty()) {
            previousDay = day;
            days.append(new HistoryItem(HistoryItem::DateNode, day, {}, {}, 0));
        }
        days.last()->addChild(new HistoryItem(
            HistoryItem::PageNode, day, ClientDataSet5.field(URLName).toString(),
            ClientDataSet5.field(URL).toString(), ClientDataSet5.field(ID).toInt()));
    }
    // Built apart and handed over at once: the tree then reports one insertion, not one per item.
    TreeView2->addTopLevelItems(days);
    TreeView2->setUpdatesEnabled(true);
}

void TQuillon1::TreeView2DblClick() {
    const QTreeWidgetItem* item = TreeView2->currentItem();
    if (TreeView2->topLevelItemCount() == 0 || !item || !item->parent()) return;
    Edit1->setEditText(item->data(0, quillon::history::TagStringRole).toString());
    CURWIN_URLNAME = item->data(0, quillon::history::StyleNameRole).toString();
    GoBtnClick();
}

void TQuillon1::TreeView2KeyDown(int key) {
    const QTreeWidgetItem* current = TreeView2->currentItem();
    if (TreeView2->topLevelItemCount() == 0 || !current || !current->parent()) return;
    if (key != Qt::Key_Delete) return;
    const QString question = QStringLiteral("Do you want to Delete - ") +
                             current->data(0, quillon::history::TagStringRole).toString() +
                             QStringLiteral(" from History and others Selected ?");
    if (quillon::DialogService::instance().askWarning(this, question) ==
        quillon::DialogService::Answer::No) {
        return;
    }
    for (int day = 0; day < TreeView2->topLevelItemCount(); ++day) {
        const QTreeWidgetItem* dateNode = TreeView2->topLevelItem(day);
        for (int page = 0; page < dateNode->childCount(); ++page) {
            const QTreeWidgetItem* pageNode = dateNode->child(page);
            if (pageNode->isSelected() &&
                ClientDataSet5.locate("ID", pageNode->data(0, quillon::history::TagRole))) {
                ClientDataSet5.remove();
            }
        }
    }
    ClientDataSet5.saveToFile();
    LoadHistory();
}
