/*
 * Drives the help window through the whole application: each window's Help button, the Index,
 * Find, Prior, Next and About buttons, the topic list and its search box. Most tests go through
 * pageLoadedBy, which runs an action and then waits for the help view's navigateComplete signal.
 * It returns the file name that was loaded, so expectations compare names as they are on disk.
 * OutsideRequestBlocker keeps About's store address from leaving the machine and records that it
 * was asked for.
 */
#include <QAbstractButton>
#include <QAction>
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

#include "collections/add_to_dialog.h"
#include "collections/bookmarks_window.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "collections/new_folder_dialog.h"
#include "collections/tile_edit_dialog.h"
#include "help/help_folder.h"
#include "help/help_topics.h"
#include "help/source_window.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "passwords/passwords_window.h"
#include "platform/web/engine_web_view.h"
#include "settings/settings_store.h"
#include "tests/support/app_fixture.h"
#include "tests/support/help_window_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"

using quillon::Application;
using quillon::testing::AppFixture;
using quillon::testing::HelpWindowDriver;
using quillon::testing::WindowDriver;

namespace {

// Limit, in milliseconds, for each wait on a page load or on a blocked request.
constexpr int kLoadTimeoutMs = 20000;

// The Help button of every window and the page it opens.
struct HelpButtonCase {
    const char* window;
    // form returns the widget searched for a "HelpBtn" child. page is the name as the button asks
    // for it, which may differ in case from the installed file.
    std::function<QWidget*(Application&)> form;
    const char* page;
};

const QList<HelpButtonCase>& helpButtons() {
    // Built on the first call and kept for the rest of the run. EveryNamedPageIsInstalled also
    // checks these pages.
    static const QList<HelpButtonCase> table = {
        {"MainWindow", [](Application& a) { return &a.mainWindow(); }, "index.htm"},
        {"ListEditor", [](Application& a) { return &a.listEditor(); },
         "creating_and_using_favorite_list.htm"},
        {"ListRunner", [](Application& a) { return &a.listRunner(); },
         "running_a_web_site_list.htm"},
        {"BookmarksWindow", [](Application& a) { return &a.bookmarksWindow(); },
         "creating_and_using_book_marks.htm"},
        {"NewFolderDialog", [](Application& a) { return &a.newFolderDialog(); },
         "creating_new_folders_for_favorit.htm"},
        {"TileEditDialog", [](Application& a) { return &a.tileEditDialog(); },
         "deleting_and_renaming_favorites.htm"},
        {"AddToDialog", [](Application& a) { return &a.addToDialog(); },
         "creating_and_using_favorites.htm"},
        {"PasswordsWindow", [](Application& a) { return &a.passwordsWindow(); },
         "creating_and_saving_passwords.htm"},
        {"AccountsDialog", [](Application& a) { return &a.accountsDialog(); },
         "email_configuration.htm"},
        {"AddressBook", [](Application& a) { return &a.addressBook(); }, "email_address_list.htm"},
        {"MailWindow", [](Application& a) { return &a.mailWindow(); },
         "receiving_pictures_by_email.htm"},
        {"OptionsDialog", [](Application& a) { return &a.optionsDialog(); },
         "set_quillon_option.htm"},
        {"SourceWindow", [](Application& a) { return &a.sourceWindow(); },
         "viewing_web_page_source_code.htm"},
    };
    return table;
}

// Keeps every request of the web views away from the outside world and remembers it.
class OutsideRequestBlocker : public QWebEngineUrlRequestInterceptor {
public:
    // File URLs and the loopback hosts pass. Every other request is cancelled and its address
    // recorded.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() || url.host() == "127.0.0.1" || url.host() == "localhost") return;
        info.block(true);
        // The mutex guards blocked, which this method fills while the test reads it through
        // blockedRequests.
        const QMutexLocker lock(&mutex);
        blocked << url.toString();
    }
    QStringList blockedRequests() {
        const QMutexLocker lock(&mutex);
        // Returns a copy taken under the lock, so the caller can inspect it while requests keep
        // arriving.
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
        // The action comes first because the web view exists only once the window has shown. The
        // spy is attached afterwards and catches the load the action started.
        action();
        quillon::WebView* view = help().pageView();
        if (!view) return "(no web view)";
        QSignalSpy finished(view, &quillon::WebView::navigateComplete);
        if (!finished.wait(kLoadTimeoutMs)) return "(no load)";
        const QString shown = view->url().fileName();
        // The signal's first argument is the load's success. A failed load still reports the name
        // it tried, e.g. "(failed) no_such_page.htm".
        return finished.last().at(0).toBool() ? shown : "(failed) " + shown;
    }

    // The name under which page is installed.
    QString installedName(const QString& page) const {
        // Maps a requested name onto the file's case on disk, e.g. "Index.htm" to "index.htm",
        // because the loaded URL shows the disk name.
        return quillon::help::pageInFolder(helpFolder(), page);
    }
    QString helpFolder() const { return app->settingsStore().folders().help; }

    QString openHelpFromMainWindow() {
        return pageLoadedBy([this] { mainWindow().find<QAbstractButton>("HelpBtn")->click(); });
    }

    WindowDriver mainWindow() const { return WindowDriver(app->mainWindow()); }
    HelpWindowDriver help() const { return HelpWindowDriver(app->helpWindow()); }
    HelpWindow& helpWindow() const { return app->helpWindow(); }
    // Help as a window's Help button asks for it.
    void showTopic(const QString& page) const { app->helpWindow().showTopic(page); }

    void typeIntoSearchBox(const QString& text) const {
        QTest::keyClicks(help().searchBox(), text);
    }

    void clearSearchBox() const { help().searchBox()->clearEditText(); }

    bool topicPanelShown() const { return help().topicPanelShown(); }
    bool pageViewShown() const { return help().pageViewShown(); }
};

TEST_F(HelpWindowTest, EveryNamedPageIsInstalled) {
    startApp();
    QStringList pages;
    for (const auto& topic : quillon::help::topics()) pages << topic.page;
    for (const auto& button : helpButtons()) pages << button.page;
    for (const QString& page : pages) {
        EXPECT_TRUE(QFileInfo(helpFolder() + installedName(page)).isFile())
            << page.toStdString() << " is not installed in " << helpFolder().toStdString();
    }
}

TEST_F(HelpWindowTest, TheWebViewIsMadeWhenTheWindowFirstShows) {
    startApp();
    EXPECT_EQ(help().pageView(), nullptr);
    EXPECT_EQ(openHelpFromMainWindow(), "index.htm");
    EXPECT_TRUE(helpWindow().isVisible());
    EXPECT_EQ(helpWindow().windowTitle(), "Help with Quillon");
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, EachHelpButtonOpensItsPage) {
    startApp();
    QStringList withoutHelpButton;
    for (const auto& button : helpButtons()) {
        QWidget* form = button.form(*app);
        ASSERT_NE(form, nullptr) << button.window;
        auto* helpButton = form->findChild<QAbstractButton*>("HelpBtn");
        // Windows without a Help button are noted rather than failed. Only the main window must
        // have one.
        if (!helpButton) {
            withoutHelpButton << button.window;
            continue;
        }
        SCOPED_TRACE(button.window);
        // The load shows the installed name, while requestedPage keeps the name as the button
        // asked for it.
        EXPECT_EQ(pageLoadedBy([helpButton] { helpButton->click(); }), installedName(button.page));
        EXPECT_EQ(help().requestedPage(), button.page);
        EXPECT_TRUE(helpWindow().isVisible());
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
        // Reset for each window. It is set only inside the queued lambda, which runs while the
        // modal window's own event loop blocks the call below.
        bool indexAnswered = false;
        // Help in the modal window, then Index in the help window it brought up.
        const auto indexFromHelpOf = [&](QWidget* modal) {
            modal->findChild<QAbstractButton*>("HelpBtn")->click();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&helpWindow()));
            // Checked first so that the later comparison cannot pass on a page that was already
            // requested.
            ASSERT_NE(help().requestedPage(), "Index.htm");
            // Through the window system, as a real click goes: a blocked window would drop it.
            QTest::mouseClick(helpWindow().windowHandle(), Qt::LeftButton, {},
                              help().find("IndexBtn")->mapTo(&helpWindow(), QPoint(5, 5)));
            indexAnswered = help().requestedPage() == "Index.htm";
        };
        // Queued with a zero delay so that it runs inside the event loop the modal window starts.
        // The trigger or click below does not return until that window closes.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_TRUE(modal);
            if (QString(name) == "AddFolder1") {
                // The new-folder dialog is modal too, so its work is queued before AddFolderBtn
                // opens it. Once the dialog closes, the click returns and the bookmarks window is
                // closed.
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
        // The rename and delete dialog is reached through the menu action. The other two start
        // from the bookmarks button.
        if (QString(name) == "DelRenFav1")
            app->mainWindow().findChild<QAction*>("mnuRenameFav")->trigger();
        else
            app->mainWindow().findChild<QAbstractButton*>("BookMarksBtn")->click();
        EXPECT_TRUE(indexAnswered) << "Index answered while the modal window was open";
        // Both windows are closed so the next one starts from the same state.
        helpWindow().close();
        app->bookmarksWindow().close();
    }
}

TEST_F(HelpWindowTest, IndexOpensTheSamePageAsTheMainWindowsHelp) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    ASSERT_EQ(pageLoadedBy([this] { showTopic("email_configuration.htm"); }),
              "email_configuration.htm");
    EXPECT_EQ(pageLoadedBy([this] { help().press("IndexBtn"); }), "index.htm");
    // Index asks for "Index.htm", which loads the same file as the main window's "index.htm".
    EXPECT_EQ(help().requestedPage(), "Index.htm");
}

TEST_F(HelpWindowTest, AMissingPageIsShownAsTheViewShowsItWithoutAMessage) {
    startApp();
    // The blanks around the name are gone from the loaded name, and the failed load raises no
    // error or message dialog.
    EXPECT_EQ(pageLoadedBy([this] { showTopic("  no_such_page.htm "); }),
              "(failed) no_such_page.htm");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HelpWindowTest, HelpWhileOpenGoesToTheNewPageInThePageView) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    // Find shows the topic panel; showing a topic afterwards must switch back to the page view.
    help().press("FindBtn");
    ASSERT_TRUE(topicPanelShown());

    EXPECT_EQ(pageLoadedBy([this] { showTopic("running_a_web_site_list.htm"); }),
              "running_a_web_site_list.htm");
    EXPECT_TRUE(pageViewShown());

    // Closed with the topic panel shown, the window comes back in the page view.
    help().press("FindBtn");
    ASSERT_TRUE(topicPanelShown());
    helpWindow().close();
    EXPECT_EQ(openHelpFromMainWindow(), "index.htm");
    EXPECT_TRUE(pageViewShown());
    help().press("FindBtn");
    EXPECT_TRUE(topicPanelShown()) << "the first Find after showing opens the panel";
}

TEST_F(HelpWindowTest, FindTogglesTheTopicPanel) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    help().press("FindBtn");
    EXPECT_TRUE(topicPanelShown());
    EXPECT_EQ(helpWindow().focusWidget(), help().searchBox());
    EXPECT_EQ(help().topicList()->count(), 40);
    help().press("FindBtn");
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, TypingSelectsTopicsAndLeavesTheSelectionOnAMiss) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    help().press("FindBtn");
    QListWidget* topics = help().topicList();

    // Each call appends to the box: "sEt", then "sEt p", then "sEt px". The last matches no title,
    // so row 30 stays selected. Clearing leaves empty text, which selects row 0.
    typeIntoSearchBox("sEt");
    EXPECT_EQ(topics->currentRow(), 28);
    EXPECT_EQ(help().searchBox()->currentText(), "sEt") << "nothing completes the text";
    typeIntoSearchBox(" p");
    EXPECT_EQ(topics->currentRow(), 30);
    typeIntoSearchBox("x");
    EXPECT_EQ(topics->currentRow(), 30);
    clearSearchBox();
    EXPECT_EQ(topics->currentRow(), 0);
    EXPECT_EQ(help().requestedPage(), "index.htm") << "typing opens nothing";
}

TEST_F(HelpWindowTest, EnterAddsTheSearchTextToTheDropDownUntilTheWindowShowsAgain) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    help().press("FindBtn");
    QComboBox* search = help().searchBox();
    QStringList pages;
    for (const auto& topic : quillon::help::topics()) pages << topic.page;
    // The drop-down starts out holding the page names of the topics, not their titles.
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
    // Return and the keypad's Enter each add the text, and a repeat is not merged, so "run"
    // appears twice after the 40 topic pages.
    QTest::keyClick(search, Qt::Key_Enter);
    EXPECT_EQ(dropDown().mid(40), QStringList({"run", "run"}));
    EXPECT_EQ(search->currentText(), "run");
    EXPECT_EQ(help().topicList()->currentRow(), 27);
    EXPECT_EQ(help().requestedPage(), "index.htm") << "Enter in the search box opens nothing";
    EXPECT_TRUE(topicPanelShown());

    helpWindow().close();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    // Showing the window again drops the added entries but keeps the text and the selected row.
    EXPECT_EQ(dropDown(), pages);
    EXPECT_EQ(search->currentText(), "run") << "the search text survives";
    EXPECT_EQ(help().topicList()->currentRow(), 27) << "the selection survives";
}

TEST_F(HelpWindowTest, DoubleClickOpensTheTopicsPageBlanksAndAll) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    help().press("FindBtn");
    typeIntoSearchBox("e-mail address b");
    QListWidget* topics = help().topicList();
    ASSERT_EQ(topics->currentItem()->text(), "E-Mail Address Book");

    const QString shown = pageLoadedBy([topics] {
        const QRect cell = topics->visualItemRect(topics->currentItem());
        QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(topics->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // The topic's page name contains blanks and is loaded as given.
    EXPECT_EQ(shown, "e-mail address list.htm");
    EXPECT_EQ(help().requestedPage(), "e-mail address list.htm");
    EXPECT_FALSE(help().pageView()->isHidden());
    EXPECT_FALSE(help().find("Panel1")->isHidden()) << "the panel stays until Find is pressed";
    help().press("FindBtn");
    EXPECT_TRUE(pageViewShown());
}

TEST_F(HelpWindowTest, EnterOnATopicOpensIt) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    help().press("FindBtn");
    typeIntoSearchBox("table");
    // The topic that "table" selects asks for "Index.htm", and Return in the list opens it.
    EXPECT_EQ(pageLoadedBy([this] { help().key("ListBox1", Qt::Key_Return); }), "index.htm");
    EXPECT_EQ(help().requestedPage(), "Index.htm");
}

TEST_F(HelpWindowTest, PriorAndNextWalkThePagesShown) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    ASSERT_EQ(pageLoadedBy([this] { showTopic("about_quillon.htm"); }), "about_quillon.htm");
    // Prior and Next step back and forward through the pages loaded in this view.
    EXPECT_EQ(pageLoadedBy([this] { help().press("PriorBtn"); }), "index.htm");
    EXPECT_EQ(pageLoadedBy([this] { help().press("NextBtn"); }), "about_quillon.htm");
}

TEST_F(HelpWindowTest, AboutOpensTheStorePageOnceInTheMainWindow) {
    startApp();
    ASSERT_EQ(openHelpFromMainWindow(), "index.htm");
    OutsideRequestBlocker blocker;
    // The interceptor goes on the help view's profile. The check below expects the store address
    // to be caught by it, so the page is never fetched from outside.
    engineViewOf(help().pageView())->page()->profile()->setUrlRequestInterceptor(&blocker);
    const QString store = quillon::help::kStoreAddress;
    const QUrl storeUrl(store);
    // Only the shape of the address is checked, not its full text.
    EXPECT_EQ(storeUrl.scheme(), "https");
    EXPECT_EQ(storeUrl.path(), "/store/apps/details");
    EXPECT_TRUE(QUrlQuery(storeUrl).hasQueryItem("id"));

    help().press("About");
    EXPECT_EQ(mainWindow().find<QTabWidget>("TabControl2")->count(), 1);
    EXPECT_EQ(mainWindow().text("Edit1"), store);
    ASSERT_EVENTUALLY(blocker.blockedRequests().contains(store), kLoadTimeoutMs);

    // A second About reuses the existing tab instead of opening another.
    help().press("About");
    EXPECT_EQ(mainWindow().find<QTabWidget>("TabControl2")->count(), 1)
        << "a tab holds the address already";
    EXPECT_TRUE(helpWindow().isVisible());
    // Removed before blocker, a local, is destroyed, so the profile keeps no pointer to it.
    engineViewOf(help().pageView())->page()->profile()->setUrlRequestInterceptor(nullptr);
}

}  // namespace
