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

#include "app/forms.h"
#include "mainwindow/browser_tab.h"
#include "passwords/mask_picture.h"
#include "passwords/password_store.h"
#include "passwords/scrambling.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/wait_until.h"

using quillon::Table;
using quillon::testing::AppFixture;
using Answer = quillon::DialogService::Answer;
using State = Table::State;

namespace {

struct Site {
    QString name;
    QString url;
    QString user;
    QString password;
};

const QVector<Site> kSites = {
    {"Bank", "http://127.0.0.1/bank", "alice", "Pa55word!"},
    {"Café Zürich", "http://127.0.0.1/café", "jürgen", "pä$$wörd 🔑\tend"},
    {"Mail", "http://127.0.0.1/mail", "bob@example", "s3cr3t~{|}"},
};

class PasswordWindowTest : public AppFixture {
protected:
    // Types into a box the way an input method commits text, replacing what it held.
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    }

    static void fillBoxes(const Site& site) {
        type(Passwords1->Edit1, site.name);
        type(Passwords1->Edit2, site.url);
        type(Passwords1->Edit3, site.user);
        type(Passwords1->Edit4, site.password);
    }

    // Fills the current row, or a new one when the table already holds rows.
    void saveSite(const Site& site) {
        if (!app->passwordStore().table().isEmpty()) Passwords1->AddPassBtn->click();
        fillBoxes(site);
        Passwords1->SavePassBtn->click();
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
            if (!nullPassword.value(i)) {
                table.setField(4, quillon::scrambleWholePassword(sites[i].password));
            }
            table.setField(5, QDateTime::currentDateTime());
            table.post();
        }
        table.saveToFile();
        table.close();
    }

    // The rows of Passwords.cds as stored, in URL order: name, url, user, stored password.
    QVector<QStringList> storedRows() {
        Table table(quillon::schemas::passwords());
        table.setFileName(dataPath("Passwords.cds"));
        table.open();
        table.setIndexFieldNames("URL");
        QVector<QStringList> rows;
        for (table.first(); !table.eof(); table.next()) {
            rows << QStringList{table.field(1).toString(), table.field(2).toString(),
                                table.field(3).toString(), table.field(4).toString()};
        }
        table.close();
        return rows;
    }

    static QStringList shownRow() {
        return {Passwords1->Edit1->text(), Passwords1->Edit2->text(), Passwords1->Edit3->text(),
                Passwords1->Edit4->text()};
    }
};

TEST_F(PasswordWindowTest, EmptyTableOpensOnAPendingRowThatAMoveStores) {
    startApp();
    Table& table = app->passwordStore().table();
    EXPECT_EQ(Passwords1->windowTitle(), "Passwords");
    EXPECT_EQ(table.state(), State::Insert);
    EXPECT_TRUE(table.modified());
    EXPECT_EQ(Passwords1->Edit4->text(), "");
    EXPECT_EQ(Passwords1->Grid1->model()->rowCount(), 1);
    EXPECT_FALSE(Passwords1->Label5->text().isEmpty());

    Passwords1->NextBtn->click();
    EXPECT_EQ(table.state(), State::Browse);
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(Passwords1->Grid1->model()->rowCount(), 1);
}

TEST_F(PasswordWindowTest, AnUntouchedStartRowNeverReachesTheFile) {
    startApp();
    stopApp();
    EXPECT_TRUE(storedRows().isEmpty());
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
    EXPECT_FALSE(fileBytes("Passwords.cds").contains("Pa55word!"));

    stopApp();
    startApp();
    EXPECT_EQ(app->passwordStore().table().state(), State::Edit);
    for (int i = 0; i < 3; ++i) {
        const Site& site = kSites[i];
        EXPECT_EQ(shownRow(), (QStringList{site.name, site.url, site.user, site.password}));
        Passwords1->NextBtn->click();
    }
    EXPECT_EQ(QFile::permissions(dataPath("Passwords.cds")) & 0x0077, 0);
}

TEST_F(PasswordWindowTest, GridHidesIdAndPasswordAndFollowsTheCurrentRow) {
    writePasswords(kSites);
    startApp();
    Passwords1->show();
    QTableView* grid = Passwords1->Grid1;
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_EQ(grid->columnWidth(1), 150);
    EXPECT_EQ(grid->columnWidth(2), 200);
    EXPECT_EQ(grid->columnWidth(3), 150);
    EXPECT_EQ(grid->columnWidth(5), 150);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_TRUE(Passwords1->styleSheet().isEmpty()) << "plain, like every window at first start";
    EXPECT_FALSE(grid->model()->data(grid->model()->index(0, 1), Qt::ForegroundRole).isValid())
        << "a plain grid keeps the platform's text colour";

    // Choosing the third row in the grid moves there.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    ASSERT_EVENTUALLY_EQ(Passwords1->Edit1->text(), kSites[2].name, 5000);
    EXPECT_EQ(Passwords1->Edit4->text(), kSites[2].password);

    // A new row is shown at the end and its columns stay hidden.
    Passwords1->AddPassBtn->click();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(grid->isColumnHidden(4));
}

TEST_F(PasswordWindowTest, TypedTextIsCommittedBeforeACommandRuns) {
    writePasswords(kSites);
    startApp();
    type(Passwords1->Edit3, "renamed");  // the box keeps the focus: no editing-finished yet
    Passwords1->NextBtn->click();
    Passwords1->PriorBtn->click();
    EXPECT_EQ(Passwords1->Edit3->text(), "renamed");
    EXPECT_EQ(app->passwordStore().table().field(3).toString(), "renamed");
}

TEST_F(PasswordWindowTest, MovingToARowWithoutPasswordEmptiesThePasswordBox) {
    writePasswords({{"A", "http://127.0.0.1/a", "u", "first"},
                    {"B", "http://127.0.0.1/b", "u", ""},
                    {"C", "http://127.0.0.1/c", "u", "third"},
                    {"D", "http://127.0.0.1/d", "u", "ignored"}},
                   {false, false, false, true});
    startApp();
    EXPECT_EQ(Passwords1->Edit4->text(), "first");
    Passwords1->NextBtn->click();
    EXPECT_EQ(Passwords1->Edit4->text(), "");  // empty
    Passwords1->NextBtn->click();
    EXPECT_EQ(Passwords1->Edit4->text(), "third");
    Passwords1->NextBtn->click();
    EXPECT_EQ(Passwords1->Edit4->text(), "");  // Null
    Passwords1->PriorBtn->click();
    Passwords1->AddPassBtn->click();
    EXPECT_EQ(Passwords1->Edit4->text(), "");  // a new site
}

TEST_F(PasswordWindowTest, SaveOutsideEditEditsTheRowItself) {
    startApp();
    saveSite(kSites[0]);
    ASSERT_EQ(app->passwordStore().table().state(), State::Browse);
    type(Passwords1->Edit4, "changed!");
    Passwords1->SavePassBtn->click();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    ASSERT_EQ(storedRows().size(), 1);
    EXPECT_EQ(storedRows()[0][3], quillon::scrambleWholePassword("changed!"));

    const QString otherScript = QStringLiteral("Grüße-Пароль 7");
    type(Passwords1->Edit4, otherScript);
    Passwords1->SavePassBtn->click();
    EXPECT_FALSE(fileBytes("Passwords.cds").contains(QStringLiteral("ü").toUtf8()));
    EXPECT_FALSE(fileBytes("Passwords.cds").contains(QStringLiteral("Пароль").toUtf8()));
    stopApp();
    startApp();
    Passwords1->show();
    EXPECT_EQ(Passwords1->Edit4->text(), otherScript) << "read back exactly";
}

TEST_F(PasswordWindowTest, SaveOnAnEmptyTableStartsANewRow) {
    startApp();
    dialogs.answers << Answer::Yes;
    Passwords1->DeleteBtn->click();  // abandons the start row
    ASSERT_TRUE(app->passwordStore().table().isEmpty());
    ASSERT_EQ(app->passwordStore().table().state(), State::Browse);
    fillBoxes(kSites[1]);
    Passwords1->SavePassBtn->click();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    const QVector<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{kSites[1].name, kSites[1].url, kSites[1].user,
                                    quillon::scrambleWholePassword(kSites[1].password)}));
    EXPECT_EQ(Passwords1->Edit4->text(), kSites[1].password);
}

TEST_F(PasswordWindowTest, DeleteAsksAndTheFileChangesAtExit) {
    writePasswords(kSites);
    startApp();
    Passwords1->NextBtn->click();  // "Café Zürich"

    dialogs.answers << Answer::No;
    Passwords1->DeleteBtn->click();
    EXPECT_EQ(dialogs.warnings, QStringList{"Do you want to Delete Password for - Café Zürich ?"});
    EXPECT_EQ(app->passwordStore().table().recordCount(), 3);

    dialogs.answers << Answer::Yes;
    Passwords1->DeleteBtn->click();
    EXPECT_EQ(app->passwordStore().table().recordCount(), 2);
    EXPECT_EQ(Passwords1->Grid1->model()->rowCount(), 2);
    EXPECT_EQ(storedRows().size(), 3);  // not written yet

    stopApp();
    const QVector<QStringList> rows = storedRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "Bank");
    EXPECT_EQ(rows[1][0], "Mail");
}

TEST_F(PasswordWindowTest, DeleteWithNoRowDoesNothing) {
    startApp();
    dialogs.answers << Answer::Yes;
    Passwords1->DeleteBtn->click();  // the pending start row is abandoned
    ASSERT_EQ(dialogs.warnings.size(), 1);
    Passwords1->DeleteBtn->click();
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(PasswordWindowTest, ThePictureShowsAndMasksThePassword) {
    startApp();
    TMaskPicture* picture = Passwords1->Image2;
    QLineEdit* box = Passwords1->Edit4;
    Passwords1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Passwords1));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(picture->shownPicture(), 0);
    EXPECT_EQ(TMaskPicture::picture(0).size(), QSize(16, 16));
    EXPECT_EQ(TMaskPicture::picture(1).size(), QSize(25, 25));

    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(picture->Tag, 1);
    EXPECT_EQ(picture->shownPicture(), 1);
    EXPECT_EQ(picture->accessibleName(), "Hide password");

    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(picture->Tag, 0);
    EXPECT_EQ(picture->shownPicture(), 0);
    EXPECT_EQ(picture->accessibleName(), "Show password");
}

TEST_F(PasswordWindowTest, HelpOpensItsPage) {
    startApp();
    Passwords1->HelpBtn->click();
    EXPECT_EQ(Quillon1->HELP_FILE, "creating_and_saving_passwords.htm");
    EXPECT_TRUE(HelpWin1->isVisible());
}

// Serves one small page to every request.
class PageServer : public QTcpServer {
public:
    PageServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 36\r\n"
                        "Connection: close\r\n\r\n<html><title>Site</title>Hi</html>\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
    }
};

TEST_F(PasswordWindowTest, GoOpensTheAddressWithItsSpacesAndIgnoresABlankOne) {
    PageServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/login.htm   ").arg(server.serverPort());
    startApp();
    QTabWidget* tabs = mainWindow().browserTabs();
    const int tabsBefore = tabs->count();

    type(Passwords1->Edit2, "    ");
    Passwords1->GoBtn->click();
    EXPECT_EQ(tabs->count(), tabsBefore);

    type(Passwords1->Edit2, address);
    Passwords1->GoBtn->click();
    ASSERT_EQ(tabs->count(), tabsBefore + 1);
    const auto* tab = qobject_cast<quillon::BrowserTab*>(tabs->currentWidget());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->openedAddress, address);
    EXPECT_EQ(mainWindow().addressBox()->currentText(), address);
}

}  // namespace
