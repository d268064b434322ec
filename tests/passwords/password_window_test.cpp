/*
 * Drives the whole program through its passwords window and checks what reaches Passwords.cds. The
 * tests cover the pending start row of an empty table, scrambled saves written at once, deletions
 * written at exit, owner-only file permissions, the grid's columns, the password mask picture, the
 * help page and the Go button. Fixture helpers write or read the file directly through a Table, so
 * a test can set up data before startApp and inspect it after stopApp, while PasswordsWindowDriver
 * types into and clicks the named widgets. Dialog answers are queued in dialogs.answers before the
 * click that asks, and warnings and errors are collected for checking.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "help/help_window.h"
#include "mainwindow/browser_tab.h"
#include "mainwindow/main_window.h"
#include "passwords/mask_picture.h"
#include "passwords/password_store.h"
#include "passwords/scrambling.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/help_window_driver.h"
#include "tests/support/passwords_window_driver.h"
#include "tests/support/wait_until.h"

using quillon::Table;
using quillon::testing::AppFixture;
using quillon::testing::HelpWindowDriver;
using quillon::testing::PasswordsWindowDriver;
using Answer = quillon::DialogService::Answer;
using State = Table::State;

namespace {

// One site as typed into the window's four boxes: name, address, user and plain password.
struct Site {
    QString name;
    QString url;
    QString user;
    QString password;
};

// The three addresses sort in this order, so index i is also the i-th row in URL order. The second
// site has non-ASCII letters, and its password holds characters outside the scrambling table, an
// emoji and a tab.
const QVector<Site> kSites = {
    {"Bank", "http://127.0.0.1/bank", "alice", "Pa55word!"},
    {"Café Zürich", "http://127.0.0.1/café", "jürgen", "pä$$wörd 🔑\tend"},
    {"Mail", "http://127.0.0.1/mail", "bob@example", "s3cr3t~{|}"},
};

class PasswordWindowTest : public AppFixture {
protected:
    PasswordsWindowDriver passwords() const {
        return PasswordsWindowDriver(app->passwordsWindow());
    }
    PasswordsWindow& passwordsWindow() const { return app->passwordsWindow(); }

    void fillBoxes(const Site& site) const {
        passwords().fillBoxes(site.name, site.url, site.user, site.password);
    }

    // Fills the current row, or a new one when the table already holds rows.
    void saveSite(const Site& site) {
        // In a fresh program the first save lands on the pending start row that an empty table
        // opens on.
        if (!app->passwordStore().table().isEmpty()) passwords().click("AddPassBtn");
        fillBoxes(site);
        passwords().click("SavePassBtn");
    }

    // Writes Passwords.cds before the program starts; a null password is left Null.
    void writePasswords(const QVector<Site>& sites, const QVector<bool>& nullPassword = {}) {
        Table table(quillon::schemas::passwords());
        table.setFileName(dataPath("Passwords.cds"));
        table.createDataSet();
        for (int i = 0; i < sites.size(); ++i) {
            table.append();
            table.setField(1, sites[i].name);
            table.setField(2, sites[i].url);
            table.setField(3, sites[i].user);
            // QVector::value returns false past the end, so an empty nullPassword leaves every
            // password set. A true entry skips setField, so that field stays Null.
            if (!nullPassword.value(i)) {
                // Stored with the whole-password scrambling, the same form the program writes.
                table.setField(4, quillon::scrambleWholePassword(sites[i].password));
            }
            // Field 5 takes the current time for every row.
            table.setField(5, QDateTime::currentDateTime());
            table.post();
        }
        // saveToFile writes the file before close, so it exists when startApp reads it.
        table.saveToFile();
        table.close();
    }

    // The rows of Passwords.cds as stored, in URL order: name, url, user, stored password.
    QVector<QStringList> storedRows() {
        Table table(quillon::schemas::passwords());
        table.setFileName(dataPath("Passwords.cds"));
        table.open();
        // Indexing on URL makes first/next walk the rows in address order, so each row matches
        // kSites by index whatever order the sites were saved in.
        table.setIndexFieldNames("URL");
        QVector<QStringList> rows;
        for (table.first(); !table.eof(); table.next()) {
            rows << QStringList{table.field(1).toString(), table.field(2).toString(),
                                table.field(3).toString(), table.field(4).toString()};
        }
        table.close();
        return rows;
    }

    QStringList shownRow() const { return passwords().shownSite(); }
};

TEST_F(PasswordWindowTest, EmptyTableOpensOnAPendingRowThatAMoveStores) {
    startApp();
    // An empty file opens on a pending Insert row that is already modified, with one grid row and
    // an empty password box.
    Table& table = app->passwordStore().table();
    EXPECT_EQ(passwordsWindow().windowTitle(), "Passwords");
    EXPECT_EQ(table.state(), State::Insert);
    EXPECT_TRUE(table.modified());
    EXPECT_EQ(passwords().text("Edit4"), "");
    EXPECT_EQ(passwords().grid()->model()->rowCount(), 1);
    EXPECT_FALSE(passwords().text("Label5").isEmpty());

    // Moving away posts the pending row, so the table leaves Insert with one stored record.
    passwords().click("NextBtn");
    EXPECT_EQ(table.state(), State::Browse);
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(passwords().grid()->model()->rowCount(), 1);
}

TEST_F(PasswordWindowTest, AnUntouchedStartRowNeverReachesTheFile) {
    startApp();
    // The program stops without the start row being touched, and the file gets no rows.
    stopApp();
    EXPECT_TRUE(storedRows().isEmpty());
    // Masking with 0x0077 keeps Qt's group and other permission bits, so zero means only the owner
    // may read or write the file.
    EXPECT_EQ(QFile::permissions(dataPath("Passwords.cds")) & 0x0077, 0);
}

TEST_F(PasswordWindowTest, SavedSitesAreScrambledOnDiskAndPlainAfterARestart) {
    startApp();
    // Out of key order, so that the file's first row is not the first site.
    for (const int i : {1, 2, 0}) saveSite(kSites[i]);
    EXPECT_EQ(app->passwordStore().table().state(), State::Browse);

    // Saved at once, before the program ends.
    const QVector<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].mid(0, 3), (QStringList{kSites[i].name, kSites[i].url, kSites[i].user}));
        EXPECT_EQ(rows[i][3], quillon::scrambleWholePassword(kSites[i].password));
        EXPECT_NE(rows[i][3], kSites[i].password);
    }
    // A plain password must not appear anywhere in the raw bytes, not only in its own field.
    EXPECT_FALSE(fileBytes("Passwords.cds").contains("Pa55word!"));

    stopApp();
    startApp();
    // After a restart the stored table opens in Edit on its first site by address. NextBtn steps
    // through the rest, each shown with its password unscrambled.
    EXPECT_EQ(app->passwordStore().table().state(), State::Edit);
    for (int i = 0; i < 3; ++i) {
        const Site& site = kSites[i];
        EXPECT_EQ(shownRow(), (QStringList{site.name, site.url, site.user, site.password}));
        passwords().click("NextBtn");
    }
    // The file keeps owner-only permissions after being written.
    EXPECT_EQ(QFile::permissions(dataPath("Passwords.cds")) & 0x0077, 0);
}

TEST_F(PasswordWindowTest, GridHidesIdAndPasswordAndFollowsTheCurrentRow) {
    // The file is written before start, so the grid opens on three stored rows.
    writePasswords(kSites);
    startApp();
    passwordsWindow().show();
    QTableView* grid = passwords().grid();
    // Column 0 and the password column 4 are hidden, and the other columns get fixed widths in
    // pixels.
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_EQ(grid->columnWidth(1), 150);
    EXPECT_EQ(grid->columnWidth(2), 200);
    EXPECT_EQ(grid->columnWidth(3), 150);
    EXPECT_EQ(grid->columnWidth(5), 150);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_TRUE(passwordsWindow().styleSheet().isEmpty())
        << "plain, like every window at first start";
    EXPECT_FALSE(grid->model()->data(grid->model()->index(0, 1), Qt::ForegroundRole).isValid())
        << "a plain grid keeps the platform's text colour";

    // Choosing the third row in the grid moves there.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    // The test waits up to 5000 ms for the name box to show the third site chosen in the grid.
    ASSERT_EVENTUALLY_EQ(passwords().text("Edit1"), kSites[2].name, 5000);
    EXPECT_EQ(passwords().text("Edit4"), kSites[2].password);

    // A new row is shown at the end and its columns stay hidden.
    passwords().click("AddPassBtn");
    // The new row is appended as a fourth grid row and becomes current, and column 4 stays hidden
    // after the model changes.
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(grid->isColumnHidden(4));
}

TEST_F(PasswordWindowTest, TypedTextIsCommittedBeforeACommandRuns) {
    writePasswords(kSites);
    startApp();
    passwords().type("Edit3", "renamed");  // the box keeps the focus: no editing-finished yet
    // Clicking a command first commits the box's text to the row, so after moving away and back
    // the typed user name shows both in the box and in field 3.
    passwords().click("NextBtn");
    passwords().click("PriorBtn");
    EXPECT_EQ(passwords().text("Edit3"), "renamed");
    EXPECT_EQ(app->passwordStore().table().field(3).toString(), "renamed");
}

TEST_F(PasswordWindowTest, MovingToARowWithoutPasswordEmptiesThePasswordBox) {
    // B's empty password scrambles to an empty text. The true flag leaves D's password Null, so
    // its "ignored" text never reaches the file.
    writePasswords({{"A", "http://127.0.0.1/a", "u", "first"},
                    {"B", "http://127.0.0.1/b", "u", ""},
                    {"C", "http://127.0.0.1/c", "u", "third"},
                    {"D", "http://127.0.0.1/d", "u", "ignored"}},
                   {false, false, false, true});
    startApp();
    EXPECT_EQ(passwords().text("Edit4"), "first");
    passwords().click("NextBtn");
    EXPECT_EQ(passwords().text("Edit4"), "");  // empty
    passwords().click("NextBtn");
    EXPECT_EQ(passwords().text("Edit4"), "third");
    passwords().click("NextBtn");
    EXPECT_EQ(passwords().text("Edit4"), "");  // Null
    passwords().click("PriorBtn");
    // From D, PriorBtn goes back to C and AddPassBtn starts a new row, whose box must be emptied
    // rather than keep C's password.
    passwords().click("AddPassBtn");
    EXPECT_EQ(passwords().text("Edit4"), "");  // a new site
}

TEST_F(PasswordWindowTest, SaveOutsideEditEditsTheRowItself) {
    startApp();
    // After the first save the table is in Browse, so the next save runs outside Edit.
    saveSite(kSites[0]);
    ASSERT_EQ(app->passwordStore().table().state(), State::Browse);
    passwords().type("Edit4", "changed!");
    // Saving while browsing puts the row into editing by itself and writes without raising an
    // error dialog.
    passwords().click("SavePassBtn");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    ASSERT_EQ(storedRows().size(), 1);
    EXPECT_EQ(storedRows()[0][3], quillon::scrambleWholePassword("changed!"));

    // German and Cyrillic letters lie outside the scrambling table. The raw file bytes must not
    // contain their UTF-8 forms, yet a restart must show the password unchanged.
    const QString otherScript = QStringLiteral("Grüße-Пароль 7");
    passwords().type("Edit4", otherScript);
    passwords().click("SavePassBtn");
    EXPECT_FALSE(fileBytes("Passwords.cds").contains(QStringLiteral("ü").toUtf8()));
    EXPECT_FALSE(fileBytes("Passwords.cds").contains(QStringLiteral("Пароль").toUtf8()));
    stopApp();
    startApp();
    passwordsWindow().show();
    EXPECT_EQ(passwords().text("Edit4"), otherScript) << "read back exactly";
}

TEST_F(PasswordWindowTest, SaveOnAnEmptyTableStartsANewRow) {
    startApp();
    // The Yes answer is queued before the click, ready for the confirmation that the delete asks
    // for.
    dialogs.answers << Answer::Yes;
    passwords().click("DeleteBtn");  // abandons the start row
    // Abandoning the row leaves no record and the table in Browse, so the save below has no row to
    // edit.
    ASSERT_TRUE(app->passwordStore().table().isEmpty());
    ASSERT_EQ(app->passwordStore().table().state(), State::Browse);
    fillBoxes(kSites[1]);
    // Saving with no row starts one, stores it at once and keeps the password shown plain.
    passwords().click("SavePassBtn");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    const QVector<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{kSites[1].name, kSites[1].url, kSites[1].user,
                                    quillon::scrambleWholePassword(kSites[1].password)}));
    EXPECT_EQ(passwords().text("Edit4"), kSites[1].password);
}

TEST_F(PasswordWindowTest, DeleteAsksAndTheFileChangesAtExit) {
    writePasswords(kSites);
    startApp();
    passwords().click("NextBtn");  // "Café Zürich"

    // The first answer refuses: the warning names the current site and nothing is removed.
    dialogs.answers << Answer::No;
    passwords().click("DeleteBtn");
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete Password for - Café Zürich ?"});
    EXPECT_EQ(app->passwordStore().table().recordCount(), 3);

    dialogs.answers << Answer::Yes;
    passwords().click("DeleteBtn");
    // The row leaves the table and the grid at once, but the file is rewritten only when the
    // program stops.
    EXPECT_EQ(app->passwordStore().table().recordCount(), 2);
    EXPECT_EQ(passwords().grid()->model()->rowCount(), 2);
    EXPECT_EQ(storedRows().size(), 3);  // not written yet

    stopApp();
    // After exit the file holds the two remaining sites in address order.
    const QVector<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "Bank");
    EXPECT_EQ(rows[1][0], "Mail");
}

TEST_F(PasswordWindowTest, DeleteWithNoRowDoesNothing) {
    startApp();
    dialogs.answers << Answer::Yes;
    passwords().click("DeleteBtn");  // the pending start row is abandoned
    ASSERT_EQ(dialogs.warnings.size(), 1);
    // With no row left, a second delete asks nothing and reports no error.
    passwords().click("DeleteBtn");
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(PasswordWindowTest, ThePictureShowsAndMasksThePassword) {
    startApp();
    // The box starts masked with picture 0 (16 by 16 pixels). Each click on the picture swaps the
    // echo mode, the picture index and the accessible name.
    MaskPicture* picture = passwords().maskPicture();
    auto* box = passwords().find<QLineEdit>("Edit4");
    passwordsWindow().show();
    // The window must be shown so that the mouse clicks below land on a visible widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&passwordsWindow()));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(picture->shownPicture(), 0);
    EXPECT_EQ(MaskPicture::picture(0).size(), QSize(16, 16));
    EXPECT_EQ(MaskPicture::picture(1).size(), QSize(25, 25));

    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(picture->shownPicture(), 1);
    EXPECT_EQ(picture->accessibleName(), "Hide password");

    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(picture->shownPicture(), 0);
    EXPECT_EQ(picture->accessibleName(), "Show password");
}

TEST_F(PasswordWindowTest, ThePasswordsButtonOfTheMainWindowBringsTheWindowUp) {
    startApp();
    ASSERT_FALSE(passwordsWindow().isVisible());
    // The main window's PasswordBtn brings up the hidden passwords window.
    quillon::testing::WindowDriver(app->mainWindow()).press("PasswordBtn");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&passwordsWindow()));
}

TEST_F(PasswordWindowTest, HelpOpensItsPage) {
    startApp();
    // HelpBtn asks the help window for this window's page and shows it.
    passwords().click("HelpBtn");
    EXPECT_EQ(HelpWindowDriver(app->helpWindow()).requestedPage(),
              "creating_and_saving_passwords.htm");
    EXPECT_TRUE(app->helpWindow().isVisible());
}

// Serves one small page to every request.
class PageServer : public QTcpServer {
public:
    PageServer() {
        // Each new connection gets a readyRead handler that discards the request, writes one fixed
        // reply and closes. The socket is the context object, so the handler is disconnected when
        // the socket goes.
        connect(this, &QTcpServer::newConnection, this, [this] {
            // The loop takes every connection waiting at this signal, since several may arrive
            // before it runs.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    // Content-Length 36 counts the body exactly: 34 characters of HTML plus the
                    // closing CR LF.
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 36\r\n"
                        "Connection: close\r\n\r\n<html><title>Site</title>Hi</html>\r\n");
                    // Connection: close and the disconnect end the exchange after one reply.
                    socket->disconnectFromHost();
                });
            }
        });
    }
};

TEST_F(PasswordWindowTest, GoOpensTheAddressWithItsSpacesAndIgnoresABlankOne) {
    PageServer server;
    // Listens on a free local port, and serverPort gives the number used in the address.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The address keeps three trailing blanks, to check that they reach the new tab unchanged.
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/login.htm   ").arg(server.serverPort());
    startApp();
    const quillon::testing::WindowDriver mainWindow(app->mainWindow());
    auto* tabs = mainWindow.find<QTabWidget>("TabControl2");
    const int tabsBefore = tabs->count();

    // An all-blank address opens no tab.
    passwords().type("Edit2", "    ");
    passwords().click("GoBtn");
    EXPECT_EQ(tabs->count(), tabsBefore);

    passwords().type("Edit2", address);
    passwords().click("GoBtn");
    // A real address opens exactly one tab, which becomes current and records the address with its
    // spaces. The main window's address box shows the same text.
    ASSERT_EQ(tabs->count(), tabsBefore + 1);
    const auto* tab = qobject_cast<quillon::BrowserTab*>(tabs->currentWidget());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->openedAddress, address);
    EXPECT_EQ(mainWindow.text("Edit1"), address);
}

}  // namespace
