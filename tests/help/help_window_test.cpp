#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>
#include <functional>
#include <iostream>

#include "app/forms.h"
#include "help/help_folder.h"
#include "help/help_topics.h"
#include "platform/web/engine_web_view.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"

using quillon::testing::AppFixture;

namespace {

constexpr int kLoadTimeoutMs = 20000;

// The Help button of every window and the page it opens.
struct HelpButtonCase {
    const char* window;
    std::function<QWidget*()> form;
    const char* page;
};

const QList<HelpButtonCase>& helpButtons() {
    static const QList<HelpButtonCase> table = {
        {"MainWindow", [] { return Quillon1; }, "index.htm"},
        {"ListEditor", [] { return AddList1; }, "creating_and_using_favorite_list.htm"},
        {"ListRunner", [] { return RunList1; }, "running_a_web_site_list.htm"},
        {"BookmarksWindow", [] { return BookMarks1; }, "creating_and_using_book_marks.htm"},
        {"NewFolderDialog", [] { return AddFolder1; }, "creating_new_folders_for_favorit.htm"},
        {"TileEditDialog", [] { return DelRenFav1; }, "deleting_and_renaming_favorites.htm"},
        {"AddToDialog", [] { return AddFav1; }, "creating_and_using_favorites.htm"},
        {"PasswordsWindow", [] { return Passwords1; }, "creating_and_saving_passwords.htm"},
        {"AccountsDialog", [] { return EMailSet1; }, "email_configuration.htm"},
        {"AddressBook", [] { return EMailAddr1; }, "email_address_list.htm"},
        {"MailWindow", [] { return EMail1; }, "receiving_pictures_by_email.htm"},
        {"OptionsDialog", [] { return SetOptn1; }, "set_quillon_option.htm"},
        {"SourceWindow", [] { return HTMLView1; }, "viewing_web_page_source_code.htm"},
    };
    return table;
}

// Keeps every request of the web views away from the outside world and remembers it.
class OutsideRequestBlocker : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() || url.host() == "127.0.0.1" || url.host() == "localhost") return;
        info.block(true);
        const QMutexLocker lock(&mutex);
        blocked << url.toString();
    }
    QStringList blockedRequests() {
        const QMutexLocker lock(&mutex);
        return blocked;
    }

private:
    QMutex mutex;
    QStringList blocked;
};

class HelpWindowTest : public AppFixture {
protected:
    // Runs action, then waits for the help view to finish a load: the file name it shows, or
    // a note saying why there is none.
    QString pageLoadedBy(const std::function<void()>& action) {
        action();
        quillon::WebView* view = HelpWin1->WebBrowser1;
        if (!view) return "(no web view)";
        QSignalSpy finished(view, &quillon::WebView::navigateComplete);
        if (!finished.wait(kLoadTimeoutMs)) return "(no load)";
        const QString shown = view->url().fileName();
        return finished.last().at(0).toBool() ? shown : "(failed) " + shown;
    }

    // The name under which page is installed.
    static QString installedName(const QString& page) {
        return quillon::help::pageInFolder(Quillon1->HELPPATH, page);
    }

    QString openHelpFromMainWindow() {
        return pageLoadedBy([] { mainWindow().button("HelpBtn")->click(); });
    }

    static void typeIntoSearchBox(const QString& text) {
        QTest::keyClicks(HelpWin1->CMBINDEX, text);
    }

    static void clearSearchBox() { HelpWin1->CMBINDEX->clearEditText(); }

    static bool topicPanelShown() {
        return !HelpWin1->Panel1->isHidden() && HelpWin1->WebBrowser1->isHidden() &&
               HelpWin1->SEARCHON_FLG;
    }
    static bool pageViewShown() {
        return HelpWin1->Panel1->isHidden() && !HelpWin1->WebBrowser1->isHidden() &&
               !HelpWin1->SEARCHON_FLG;
    }
};

TEST_F(HelpWindowTest, EveryNamedPageIsInstalled) {
    startApp();
    QStringList pages;
    for (const auto& topic : quillon::help::topics()) pages << topic.page;
    for (const auto& button : helpButtons()) pages << button.page;
    for (const QString& page : pages) {
        EXPECT_TRUE(QFileInfo(Quillon1->HELPPATH + installedName(page)).isFile())
            << page.toStdString() << " is not installed in " << Quillon1->HELPPATH.toStdString();
    }
}

TEST_F(HelpWindowTest, TheWebViewIsMadeWhenTheWindowFirstShows) {
    startApp();
    EXPECT_EQ(HelpWin1->WebBrowser1, nullptr);
    EXPECT_EQ(openHelpFromMainWindow(), "index.htm");
    EXPECT_TRUE(HelpWin1->isVisible());
    EXPECT_EQ(HelpWin1->windowTitle(), "Help with Quillon");
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, EachHelpButtonOpensItsPage) {
    startApp();
    QStringList withoutHelpButton;
    for (const auto& button : helpButtons()) {
        QWidget* form = button.form();
        ASSERT_NE(form, nullptr) << button.window;
        auto* help = form->findChild<QAbstractButton*>("HelpBtn");
        if (!help) {
            withoutHelpButton << button.window;
            continue;
        }
        SCOPED_TRACE(button.window);
        EXPECT_EQ(pageLoadedBy([help] { help->click(); }), installedName(button.page));
        EXPECT_EQ(Quillon1->HELP_FILE, button.page);
        EXPECT_TRUE(HelpWin1->isVisible());
    }
    EXPECT_FALSE(withoutHelpButton.contains("MainWindow"));
    if (!withoutHelpButton.isEmpty()) {
        std::cout << "[ NOTE     ] windows without a Help button yet: "
                  << withoutHelpButton.join(", ").toStdString() << "\n";
    }
}

TEST_F(HelpWindowTest, HelpFromAModalWindowTakesClicksWhileThatWindowIsOpen) {
    startApp();
    // The modal windows: the bookmarks window from the toolbar, the new-folder dialog on top
    // of it, the rename and delete dialog.
    for (const char* name : {"BookMarks1", "AddFolder1", "DelRenFav1"}) {
        SCOPED_TRACE(name);
        bool indexAnswered = false;
        // Help in the modal window, then Index in the help window it brought up.
        const auto indexFromHelpOf = [&](QWidget* modal) {
            modal->findChild<QAbstractButton*>("HelpBtn")->click();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpWin1));
            Quillon1->HELP_FILE.clear();
            // Through the window system, as a real click goes: a blocked window would drop it.
            QTest::mouseClick(HelpWin1->windowHandle(), Qt::LeftButton, {},
                              HelpWin1->IndexBtn->mapTo(HelpWin1, QPoint(5, 5)));
            indexAnswered = Quillon1->HELP_FILE == "Index.htm";
        };
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_TRUE(modal);
            if (QString(name) == "AddFolder1") {
                QTimer::singleShot(0, [&] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    indexFromHelpOf(dialog);
                    dialog->close();
                });
                modal->findChild<QAbstractButton*>("AddFolderBtn")->click();
                modal->close();
                return;
            }
            indexFromHelpOf(modal);
            modal->close();
        });
        if (QString(name) == "DelRenFav1")
            mainWindow().chooseTileMenuItem("mnuRenameFav");
        else
            mainWindow().button("BookMarksBtn")->click();
        EXPECT_TRUE(indexAnswered) << "Index answered while the modal window was open";
        HelpWin1->close();
        BookMarks1->close();
    }
}

TEST_F(HelpWindowTest, IndexOpensTheSamePageAsTheMainWindowsHelp) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    ASSERT_EQ(pageLoadedBy([] { HelpWindow::ShowHelp("email_configuration.htm"); }),
              "email_configuration.htm");
    EXPECT_EQ(pageLoadedBy([] { HelpWin1->IndexBtn->click(); }), "index.htm");
    EXPECT_EQ(Quillon1->HELP_FILE, "Index.htm");
}

TEST_F(HelpWindowTest, AMissingPageIsShownAsTheViewShowsItWithoutAMessage) {
    startApp();
    EXPECT_EQ(pageLoadedBy([] { HelpWindow::ShowHelp("  no_such_page.htm "); }),
              "(failed) no_such_page.htm");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HelpWindowTest, HelpWhileOpenGoesToTheNewPageInThePageView) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    ASSERT_TRUE(topicPanelShown());

    EXPECT_EQ(pageLoadedBy([] { HelpWindow::ShowHelp("running_a_web_site_list.htm"); }),
              "running_a_web_site_list.htm");
    EXPECT_TRUE(pageViewShown());

    // Closed with the topic panel shown, the window comes back in the page view.
    HelpWin1->FindBtn->click();
    ASSERT_TRUE(topicPanelShown());
    HelpWin1->close();
    EXPECT_EQ(openHelpFromMainWindow(), "index.htm");
    EXPECT_TRUE(pageViewShown());
    HelpWin1->FindBtn->click();
    EXPECT_TRUE(topicPanelShown()) << "the first Find after showing opens the panel";
}

TEST_F(HelpWindowTest, FindTogglesTheTopicPanel) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    EXPECT_TRUE(topicPanelShown());
    EXPECT_EQ(HelpWin1->focusWidget(), HelpWin1->CMBINDEX);
    EXPECT_EQ(HelpWin1->ListBox1->count(), 40);
    HelpWin1->FindBtn->click();
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, TypingSelectsTopicsAndLeavesTheSelectionOnAMiss) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    QListWidget* topics = HelpWin1->ListBox1;

    typeIntoSearchBox("sEt");
    EXPECT_EQ(topics->currentRow(), 28);
    EXPECT_EQ(HelpWin1->CMBINDEX->currentText(), "sEt") << "nothing completes the text";
    typeIntoSearchBox(" p");
    EXPECT_EQ(topics->currentRow(), 30);
    typeIntoSearchBox("x");
    EXPECT_EQ(topics->currentRow(), 30);
    clearSearchBox();
    EXPECT_EQ(topics->currentRow(), 0);
    EXPECT_EQ(Quillon1->HELP_FILE, "index.htm") << "typing opens nothing";
}

TEST_F(HelpWindowTest, EnterAddsTheSearchTextToTheDropDownUntilTheWindowShowsAgain) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    QComboBox* search = HelpWin1->CMBINDEX;
    QStringList pages;
    for (const auto& topic : quillon::help::topics()) pages << topic.page;
    const auto dropDown = [search] {
        QStringList items;
        for (int i = 0; i < search->count(); ++i) items << search->itemText(i);
        return items;
    };
    ASSERT_EQ(dropDown(), pages);

    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(search->count(), 40) << "an empty box adds nothing";
    typeIntoSearchBox("run");
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Enter);
    EXPECT_EQ(dropDown().mid(40), QStringList({"run", "run"}));
    EXPECT_EQ(search->currentText(), "run");
    EXPECT_EQ(HelpWin1->ListBox1->currentRow(), 27);
    EXPECT_EQ(Quillon1->HELP_FILE, "index.htm") << "Enter in the search box opens nothing";
    EXPECT_TRUE(topicPanelShown());

    HelpWin1->close();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    EXPECT_EQ(dropDown(), pages);
    EXPECT_EQ(search->currentText(), "run") << "the search text survives";
    EXPECT_EQ(HelpWin1->ListBox1->currentRow(), 27) << "the selection survives";
}

TEST_F(HelpWindowTest, DoubleClickOpensTheTopicsPageBlanksAndAll) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    typeIntoSearchBox("e-mail address b");
    QListWidget* topics = HelpWin1->ListBox1;
    ASSERT_EQ(topics->currentItem()->text(), "E-Mail Address Book");

    const QString shown = pageLoadedBy([topics] {
        const QRect cell = topics->visualItemRect(topics->currentItem());
        QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(topics->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(shown, "e-mail address list.htm");
    EXPECT_EQ(Quillon1->HELP_FILE, "e-mail address list.htm");
    EXPECT_FALSE(HelpWin1->WebBrowser1->isHidden());
    EXPECT_FALSE(HelpWin1->Panel1->isHidden()) << "the panel stays until Find is pressed";
    EXPECT_TRUE(HelpWin1->SEARCHON_FLG);
    HelpWin1->FindBtn->click();
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, EnterOnATopicOpensIt) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    HelpWin1->FindBtn->click();
    typeIntoSearchBox("table");
    EXPECT_EQ(pageLoadedBy([] { QTest::keyClick(HelpWin1->ListBox1, Qt::Key_Return); }),
              "index.htm");
    EXPECT_EQ(Quillon1->HELP_FILE, "Index.htm");
}

TEST_F(HelpWindowTest, PriorAndNextWalkThePagesShown) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    ASSERT_EQ(pageLoadedBy([] { HelpWindow::ShowHelp("about_quillon.htm"); }), "about_quillon.htm");
    EXPECT_EQ(pageLoadedBy([] { HelpWin1->PriorBtn->click(); }), "index.htm");
    EXPECT_EQ(pageLoadedBy([] { HelpWin1->NextBtn->click(); }), "about_quillon.htm");
}

TEST_F(HelpWindowTest, AboutOpensTheStorePageOnceInTheMainWindow) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    OutsideRequestBlocker blocker;
    engineViewOf(HelpWin1->WebBrowser1)->page()->profile()->setUrlRequestInterceptor(&blocker);
    const QString store = quillon::help::kStoreAddress;
    const QUrl storeUrl(store);
    EXPECT_EQ(storeUrl.scheme(), "https");
    EXPECT_EQ(storeUrl.path(), "/store/apps/details");
    EXPECT_TRUE(QUrlQuery(storeUrl).hasQueryItem("id"));

    HelpWin1->About->click();
    EXPECT_EQ(mainWindow().browserTabs()->count(), 1);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), store);
    ASSERT_EVENTUALLY(blocker.blockedRequests().contains(store), kLoadTimeoutMs);

    HelpWin1->About->click();
    EXPECT_EQ(mainWindow().browserTabs()->count(), 1) << "a tab holds the address already";
    EXPECT_TRUE(HelpWin1->isVisible());
    engineViewOf(HelpWin1->WebBrowser1)->page()->profile()->setUrlRequestInterceptor(nullptr);
}

}  // namespace
