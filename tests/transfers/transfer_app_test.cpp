// The main window and the options dialog exchanging transfers with a paired device on loopback.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "app/windows.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/transfer_files.h"
#include "mail/mail_accounts.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "platform/link/service/device_link.h"
#include "platform/tiles/tile_list.h"
#include "tables/schemas.h"
#include "tests/support/accounts_dialog_driver.h"
#include "tests/support/add_to_dialog_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/options_dialog_driver.h"
#include "tests/support/stored_rows.h"
#include "tests/support/wait_until.h"

namespace {

using quillon::link::AppProfile;
using quillon::link::Manager;
using quillon::link::ProfileInfo;
using quillon::link::ReceivedResource;
using quillon::testing::readRows;
using quillon::testing::writeRows;
using namespace quillon::transfer;

// Runs the whole program against a link manager in the test that acts as a paired phone, and
// checks what crosses between them. It covers text resources opening tabs, transfer files stored
// and counted, a second file asking before a merge, received mail accounts stored or refused, and
// the options dialog sending data back. startPaired must succeed first in each test. send then
// streams a hint and bytes from the phone's profile to the program's, and results are awaited with
// the eventual-assert macros because delivery is asynchronous. Answers to questions are queued on
// dialogs before the transfer that asks; pairing waits up to kPairTimeoutMs, and each delivery
// waits up to 5000 ms.
constexpr int kPairTimeoutMs = 20000;

class TransferApp : public quillon::testing::AppFixture {
protected:
    // Readies the phone before the program starts: a named, password-set, enabled manager, and a
    // profile whose text is the sender shown in the question texts.
    void SetUp() override {
        AppFixture::SetUp();
        phone.setText("Quillon");
        phone.setPassword("8061");
        ASSERT_TRUE(phone.setEnabled(true));
        phoneProfile.setText("QuillonApp1:phone");
        phoneProfile.setEnabled(true);
    }

    // Starts the program and waits until it and the phone list each other.
    void startPaired() {
        startApp();
        optionsDialog = std::make_unique<quillon::testing::OptionsDialogDriver>(*app);
        // Both sides must see each other: the options dialog lists one device, and the phone lists
        // a profile of the program's manager, which send needs.
        ASSERT_EVENTUALLY_EQ(devices()->count(), 1, kPairTimeoutMs);
        ASSERT_EVENTUALLY(browserProfile().has_value(), kPairTimeoutMs);
    }

    QComboBox* devices() const { return optionsDialog->find<QComboBox>("CMBUSERS"); }
    // Send as the device link enables it once a device is listed.
    void pressSend() const {
        // Without this the button would stay disabled and press would do nothing.
        optionsDialog->find<QPushButton>("SendBtn")->setEnabled(true);
        optionsDialog->press("SendBtn");
    }

    // The phone's remote profile whose manager is the running program's, or nullopt until pairing
    // is seen; send dereferences it, so it needs startPaired to have passed.
    std::optional<ProfileInfo> browserProfile() const {
        for (const ProfileInfo& profile : phone.remoteProfiles())
            if (profile.managerId == app->deviceLink().manager().identifier()) return profile;
        return std::nullopt;
    }

    // An ASSERT here returns only from this helper, so the calling test goes on after a failed
    // send.
    void send(const QString& hint, const QByteArray& data) {
        ASSERT_TRUE(phoneProfile.sendStream(*browserProfile(), hint, data)) << hint.toStdString();
    }

    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Builds a bookmarks transfer file at the same scratch path on each call and returns its
    // bytes; listsFile does the same for lists.
    QByteArray bookmarksFile(const QList<BookmarkRow>& rows) {
        const QString path = scratch.filePath("b.cds");
        writeBookmarks(path, rows);
        return fileBytes(path);
    }
    QByteArray listsFile(const QList<ListRow>& rows) {
        const QString path = scratch.filePath("l.cds");
        writeLists(path, rows);
        return fileBytes(path);
    }
    int tabs() const { return mainWindow().find<QTabWidget>("TabControl2")->count(); }
    // The main window's status label, where merge and account results are reported.
    QString status() const { return mainWindow().text("Label2"); }

    // Declared before phoneProfile, which is built on it, so the profile is constructed after the
    // manager and destroyed before it.
    Manager phone;
    AppProfile phoneProfile{&phone};
    QTemporaryDir scratch;
    std::unique_ptr<quillon::testing::OptionsDialogDriver> optionsDialog;
};

TEST_F(TransferApp, TextResourcesOpenOnlyFitAddressesInATab) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    const int before = tabs();
    // Hints of the wrong case or prefix are ignored whatever they carry; right hints with an unfit
    // address or a blank line open nothing.
    const QList<std::pair<QString, QByteArray>> ignored{
        {"text", "http://127.0.0.1:9/lower\n"}, {"Tex", "http://127.0.0.1:9/short\n"},
        {"", "http://127.0.0.1:9/empty\n"},     {"XText", "http://127.0.0.1:9/x\n"},
        {"TextURL", "File:/etc/passwd\n"},      {"TextURL", "   \n"},
        {"Text", "javascript:alert(1)\n"},
    };
    for (const auto& [hint, data] : ignored) send(hint, data);
    send("TextURL", "http://127.0.0.1:9/one\n");
    send("Text", "http://127.0.0.1:9/two\n");
    // Delivered in order: once the last tab is there, every ignored one has been handled.
    ASSERT_EVENTUALLY_EQ(tabs(), before + 2, 5000);
    send("TextURL", "http://127.0.0.1:9/two\n");  // already open: no second tab
    send("TextURL", "http://127.0.0.1:9/three\n");
    ASSERT_EVENTUALLY_EQ(tabs(), before + 3, 5000);
    // None of the ignored resources raised an error dialog.
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(TransferApp, OnlyTheTwoTransferFilesAreStoredAndCounted) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    // Options.cds may not exist yet; its bytes, or empty bytes, must be the same afterwards.
    const QByteArray options =
        QFile(dataPath("Options.cds")).exists() ? fileBytes(dataPath("Options.cds")) : QByteArray();
    const QStringList filesBefore = QDir(dataFolder.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray valid = listsFile({{"News", "Daily", "http://news/"}});
    const QString outside = scratch.filePath("outside");
    // Hints aiming outside the data folder, at another table or at a wrong-case name, each
    // carrying a valid lists file; none may be stored.
    for (const QString& hint :
         {QStringLiteral("File../TranLists.cds"), "File" + outside,
          QStringLiteral("FileOptions.cds"), QStringLiteral("FileTRANLISTS.CDS"),
          QStringLiteral("File"), QStringLiteral("FileTranLists.cds/")})
        send(hint, valid);
    // Broken files under the right name are not counted either.
    send("FileTranLists.cds", "garbage");
    send("FileTranLists.cds", valid.left(valid.size() / 2));
    // A bookmarks file under the lists name and a lists file under the bookmarks name both fail
    // the schema check.
    send("FileTranLists.cds", bookmarksFile({{"p", "f", "n", "u"}}));
    send("FileTranBookMrks.cds", valid);
    // The first good file is the first one counted: no question yet.
    send("FileTranLists.cds", valid);
    ASSERT_EVENTUALLY(QFile::exists(dataPath(kListsFile)), 5000);
    // Exactly one received file is counted; the refused ones sent before it did not raise the
    // count.
    ASSERT_EVENTUALLY_EQ(mainWindow().window().receivedTransferFiles(), 1, 5000);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(fileBytes(dataPath("Options.cds")) == options);
    QStringList filesAfter = QDir(dataFolder.path()).entryList(QDir::Files | QDir::Hidden);
    filesAfter.removeAll(kListsFile);
    // Apart from the lists file, the data folder holds the same files as before.
    EXPECT_EQ(filesAfter, filesBefore);
}

TEST_F(TransferApp, ASecondFileAsksAndYesMergesWithoutDoublingOnRepeat) {
    writeRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"), {{"", "Home"}});
    ASSERT_NO_FATAL_FAILURE(startPaired());
    const QByteArray bookmarks = bookmarksFile(
        {{"", "Travel", "Trains", "http://trains/"}, {"", "Travel", "Boats", "http://boats/"}});
    const QByteArray lists = listsFile({{"Reading", "Long reads", "http://read/"}});
    // Saves the list editor's own definitions, so the file gives the baseline that the merge must
    // only add to.
    app->listStore().definitionsTable().saveToFile();
    const QList<QStringList> ownLists =
        readRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), 2);
    const auto sendPair = [&] {
        send("FileTranBookMrks.cds", bookmarks);
        send("FileTranLists.cds", lists);
    };

    // With No, both files arrive and the question is asked, then the count returns to zero and no
    // bookmark is merged.
    dialogs.answers.enqueue(quillon::DialogService::Answer::No);
    sendPair();
    ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 1, 5000);
    EXPECT_EQ(dialogs.questions.first(),
              "Do You want to Repace all Data with Data just Sent ?\nFrom: QuillonApp1:phone");
    ASSERT_EVENTUALLY_EQ(mainWindow().window().receivedTransferFiles(), 0, 5000);
    EXPECT_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 0);

    // Two rounds of Yes; the second brings the same rows again, and the tables hold the same rows,
    // so a repeated merge doubles nothing.
    for (int round = 0; round < 2; ++round) {
        dialogs.answers.enqueue(quillon::DialogService::Answer::Yes);
        sendPair();
        ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 2 + round, 5000);
        ASSERT_EVENTUALLY_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 2, 5000);
        // The existing "Home" folder stays, and "Travel" is added once for both bookmarks.
        EXPECT_EQ(readRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"), 2),
                  (QList<QStringList>{{"", "Home"}, {"", "Travel"}}));
        EXPECT_EQ(readRows(quillon::schemas::listDtl(), dataPath("ListDtl.cds"), 2),
                  (QList<QStringList>{{"Reading", "http://read/"}}));
        EXPECT_TRUE(readRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), 2)
                        .endsWith({"Reading", "Long reads"}));
        EXPECT_EQ(readRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), 2).size(),
                  ownLists.size() + 1);
    }
    // The add dialog's folder list and the lists tree show what arrived.
    const QStringList folders = quillon::testing::AddToDialogDriver(*app).items("CMBBOOKMARKS");
    EXPECT_TRUE(folders.contains("/Travel")) << folders.join(", ").toStdString();
    QStringList mainTiles;
    const auto* tiles = mainWindow().find<quillon::TileList>("TileList1");
    for (int i = 0; i < tiles->count(); ++i) mainTiles << tiles->tile(i).notes;
    // The main window's tiles list both folders after the merge without a restart.
    EXPECT_EQ(mainTiles, (QStringList{"Home", "Travel"})) << "the main tiles follow the merge";
    EXPECT_EQ(mainWindow().find<QTreeView>("TreeView1")->model()->rowCount(), ownLists.size() + 1);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(TransferApp, AListsFileAloneIsMergedAndItsRefusedRowsAreSaid) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    const QByteArray lists = listsFile({{"Reading", "Long reads", "http://read/"},
                                        {"Reading", "Long reads", "javascript:alert(1)"},
                                        {"Reading", "Long reads", "File:1/../../../etc/passwd"}});
    dialogs.answers.enqueue(quillon::DialogService::Answer::Yes);
    // Two files of one name: the data folder holds no bookmarks file at the question.
    send("FileTranLists.cds", lists);
    send("FileTranLists.cds", lists);
    ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 1, 5000);
    EXPECT_FALSE(QFile::exists(dataPath(kBookmarksFile)));
    // Only the http entry is merged; the other two rows are refused and counted in the status
    // text.
    ASSERT_EVENTUALLY_EQ(readRows(quillon::schemas::listDtl(), dataPath("ListDtl.cds"), 2),
                         (QList<QStringList>{{"Reading", "http://read/"}}), 5000);
    EXPECT_EQ(status(),
              "Transfer merged; 2 received rows refused (an address not http, https or ftp, or a "
              "list without a name)");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(TransferApp, WhatOneCopySendsArrivesWholeInAnother) {
    // The sending copy's data; the "Other" folder and the "Kept" list stay unticked below, so they
    // must not arrive.
    writeRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"),
              {{"", "Travel"}, {"Travel/Europe", "Rail"}, {"", "Other"}});
    writeRows(quillon::schemas::favDetl(), dataPath("FavDetl.cds"),
              {{"", "Travel", "Trains", "http://trains/"},
               {"Travel/Europe", "Rail", "Night trains", "http://night/"},
               {"", "Other", "Not ticked", "http://other/"}});
    writeRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), {{"Reading", "Long reads"}});
    writeRows(quillon::schemas::listDtl(), dataPath("ListDtl.cds"),
              {{"Reading", "http://read/"}, {"Kept", "http://kept/"}});
    // Eleven account fields in schema order; the receiving copy must store every one unchanged,
    // passwords included.
    const QStringList account{"Work",      "pop.work", "110",          "me", "Scr@mbled", "me@work",
                              "smtp.work", "25",       "Simple Login", "me", "Scr#mbled"};
    {
        quillon::Table accounts(quillon::schemas::emailCfg());
        accounts.setFileName(dataPath("EMailCfg.cds"));
        accounts.createDataSet();
        accounts.append();
        for (int i = 0; i < account.size(); ++i) accounts.setField(i, account[i]);
        accounts.post();
        accounts.saveToFile();
        accounts.close();
    }
    ASSERT_NO_FATAL_FAILURE(startPaired());
    QList<ReceivedResource> arrived;
    // Collects every resource the phone receives from the program, in arrival order.
    QObject::connect(&phoneProfile, &AppProfile::resourceReceived,
                     [&](const ReceivedResource& resource) { arrived << resource; });

    optionsDialog->open();
    // Ticks each row in the two option lists except those naming "Other" or "Kept".
    for (const QString list : {"ListBox2", "ListBox3"}) {
        const QStringList items = optionsDialog->items(list);
        for (int row = 0; row < items.size(); ++row)
            if (!items[row].contains("Other") && !items[row].contains("Kept"))
                optionsDialog->tick(list, row);
    }
    pressSend();
    ASSERT_EVENTUALLY_EQ(arrived.size(), 2, 5000);
    // Bookmarks are sent before lists, each under its transfer-file hint.
    EXPECT_EQ(arrived[0].hint, "FileTranBookMrks.cds");
    EXPECT_EQ(arrived[1].hint, "FileTranLists.cds");
    // After sending, the cursor is back to the arrow and no filter is left on the bookmark or
    // list-entry tables.
    EXPECT_EQ(optionsDialog->window().cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(app->bookmarkStore().bookmarksTable().filter().isEmpty());
    EXPECT_TRUE(app->listStore().entriesTable().filter().isEmpty());
    optionsDialog->close();
    quillon::testing::AccountsDialogDriver(*app).dialog().openAccounts();
    // The accounts dialog's send button sends the stored account as a resource hinted "EMail".
    quillon::testing::AccountsDialogDriver(*app).button("SendBtn")->click();
    ASSERT_EVENTUALLY_EQ(arrived.size(), 3, 5000);
    EXPECT_EQ(arrived[2].hint, "EMail");

    // Another copy with a data folder of its own takes them in.
    stopApp();
    for (const QString& name : QDir(dataFolder.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dataPath(name));
    ASSERT_NO_FATAL_FAILURE(startPaired());
    // Whatever the list editor keeps of its own (its "List 1"), the merge only adds.
    app->listStore().definitionsTable().saveToFile();
    const QList<QStringList> ownLists =
        readRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), 3);
    // One Yes answers the question raised when the second transfer file arrives.
    dialogs.answers.enqueue(quillon::DialogService::Answer::Yes);
    // Replays the three captured resources in the order they arrived.
    for (const ReceivedResource& resource : arrived) send(resource.hint, resource.data);
    ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 1, 5000);
    ASSERT_EVENTUALLY_EQ(app->bookmarkStore().bookmarksTable().recordCount(), 2, 5000);
    EXPECT_EQ(readRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"), 2),
              (QList<QStringList>{{"", "Travel"}, {"Travel/Europe", "Rail"}}));
    EXPECT_EQ(readRows(quillon::schemas::favDetl(), dataPath("FavDetl.cds"), 4),
              (QList<QStringList>{{"", "Travel", "Trains", "http://trains/"},
                                  {"Travel/Europe", "Rail", "Night trains", "http://night/"}}));
    const QList<QStringList> expectedLists =
        ownLists + QList<QStringList>{{"Reading", "Long reads", ""}};
    EXPECT_EQ(readRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"), 3), expectedLists);
    EXPECT_EQ(readRows(quillon::schemas::listDtl(), dataPath("ListDtl.cds"), 2),
              (QList<QStringList>{{"Reading", "http://read/"}}));
    ASSERT_EVENTUALLY_EQ(status(), "EMail Account - Work Added to Quillon", 5000);
    EXPECT_FALSE(app->mailAccounts().isOpen()) << "opened for the one account only";
    app->mailAccounts().open();
    const quillon::Table& accounts = app->mailAccounts().table();
    ASSERT_EQ(accounts.recordCount(), 1);
    for (int i = 0; i < account.size(); ++i)
        EXPECT_EQ(accounts.field(i).toString(), account[i]) << i;
}

TEST_F(TransferApp, SendWithoutASelectedDeviceSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    QList<ReceivedResource> arrived;
    QObject::connect(&phoneProfile, &AppProfile::resourceReceived,
                     [&](const ReceivedResource& resource) { arrived << resource; });
    // With the device list emptied no device is selected, and Send builds no transfer files.
    devices()->clear();
    optionsDialog->open();
    pressSend();
    EXPECT_FALSE(QFile::exists(dataPath(kBookmarksFile)));
    EXPECT_FALSE(QFile::exists(dataPath(kListsFile)));
    // A page sent afterwards is the first thing to arrive.
    app->deviceLink().findDevices();
    ASSERT_EVENTUALLY_EQ(devices()->count(), 1, kPairTimeoutMs);
    mainWindow().window().openAddress("http://127.0.0.1:9/after");
    mainWindow().button("SendPageBtn")->click();
    // The page is the first thing to arrive, so the earlier Send delivered nothing.
    ASSERT_EVENTUALLY_EQ(arrived.size(), 1, 5000);
    EXPECT_EQ(arrived.first().hint, "TextURL");
}

TEST_F(TransferApp, ATransferFileThatCannotBeBuiltIsReportedAndNothingIsSent) {
    // A folder where the bookmarks file goes: the finished file cannot be renamed into place.
    ASSERT_TRUE(QDir(dataFolder.path()).mkpath(QString(kBookmarksFile) + "/in-the-way"));
    ASSERT_NO_FATAL_FAILURE(startPaired());
    QList<ReceivedResource> arrived;
    QObject::connect(&phoneProfile, &AppProfile::resourceReceived,
                     [&](const ReceivedResource& resource) { arrived << resource; });
    optionsDialog->open();
    pressSend();
    // Exactly one error is shown, and it names the bookmarks file.
    ASSERT_EVENTUALLY_EQ(dialogs.errors.size(), 1, 5000);
    EXPECT_TRUE(dialogs.errors.first().contains(kBookmarksFile))
        << dialogs.errors.first().toStdString();
    EXPECT_EQ(optionsDialog->window().cursor().shape(), Qt::ArrowCursor);
    // No lists file was built either once the bookmarks file failed.
    EXPECT_FALSE(QFile::exists(dataPath(kListsFile)));
    // A page sent afterwards is the first thing to arrive.
    mainWindow().window().openAddress("http://127.0.0.1:9/after");
    mainWindow().button("SendPageBtn")->click();
    ASSERT_EVENTUALLY_EQ(arrived.size(), 1, 5000);
    EXPECT_EQ(arrived.first().hint, "TextURL");
    optionsDialog->close();
}

// Builds an account resource as a "|##|" line followed by one line per field; a bare "|##|" is a
// record with no fields.
QByteArray accountRecord(const QStringList& fields) {
    QByteArray bytes = "|##|\n";
    for (const QString& field : fields) bytes += field.toUtf8() + '\n';
    return bytes;
}

TEST_F(TransferApp, AReceivedAccountIsStoredWholeOrNotAtAll) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    const QStringList account{"Home",      "pop.example", "995",          "me",
                              "Scr@mbled", "me@example",  "smtp.example", "587",
                              "None",      "me-smtp",     "Scr#mbled2"};
    const QString path = dataPath("EMailCfg.cds");
    // Fields 1 to 10 of every account (stored_rows skips field 0, here the name, which the
    // status text and the replace question show).
    const auto stored = [&] {
        QList<QStringList> rows;
        for (QStringList row : readRows(quillon::schemas::emailCfg(), path, 11)) {
            row.removeLast();  // LastUpdated
            rows << row;
        }
        return rows;
    };
    // Drops the first field, the account name, so a sent account compares with what stored
    // returns.
    const auto withName = [](QStringList fields) {
        fields.removeFirst();
        return fields;
    };

    // Refused records store nothing, whatever comes after them.
    QStringList badPort = account;
    badPort[7] = "70000";
    QStringList wordPort = account;
    wordPort[2] = "pop";
    for (const QByteArray& bad : {accountRecord(badPort), accountRecord(wordPort),
                                  QByteArray("|##|\n"), accountRecord(account.mid(0, 5))})
        send("EMail", bad);
    // The valid record is sent last; once its status appears, the refused records before it are
    // known to have stored nothing.
    send("EMail", accountRecord(account));
    ASSERT_EVENTUALLY_EQ(status(), "EMail Account - Home Added to Quillon", 5000);
    const QList<QStringList> once{withName(account)};
    EXPECT_EQ(stored(), once) << "exact values, passwords as received";
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // The same name again asks first; No keeps the stored account.
    QStringList changed = account;
    changed[1] = "pop.other";
    changed[2] = " ";  // blank: the stored port stays
    dialogs.answers.enqueue(quillon::DialogService::Answer::No);
    send("EMail", accountRecord(changed));
    ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 1, 5000);
    EXPECT_EQ(dialogs.questions.first(),
              "Do You want to Replace EMail Account - Home with the Account just Sent ?\n"
              "From: QuillonApp1:phone");
    EXPECT_EQ(stored(), once);
    dialogs.answers.enqueue(quillon::DialogService::Answer::Yes);
    send("EMail", accountRecord(changed));
    ASSERT_EVENTUALLY_EQ(dialogs.questions.size(), 2, 5000);
    QStringList replaced = account;
    replaced[1] = "pop.other";
    // After Yes the POP server changes while the blank received port keeps the stored one, so only
    // field 1 differs from the first account.
    ASSERT_EVENTUALLY_EQ(stored(), QList<QStringList>{withName(replaced)}, 5000);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(TransferApp, AReceivedAccountLosesControlCharactersAndItsLongNameWidensNoWindow) {
    ASSERT_NO_FATAL_FAILURE(startPaired());
    // Lets the window settle before its width is taken.
    QTest::qWait(200);
    const int width = app->mainWindow().width();
    // A 3000-character tail makes the name long enough that a status line sized to its text would
    // widen the window.
    const QString tail(3000, QLatin1Char('n'));
    QStringList account{"Lo\x1b[2Jng\a\u202e" + tail,
                        "pop\x1b.example",
                        "110",
                        "me\u200b",
                        "Scr@mbled",
                        "me@example",
                        "smtp.example",
                        "25",
                        "Simple Login",
                        "me",
                        "Scr#mbled"};
    send("EMail", accountRecord(account));
    // The escape byte, the bell and the format and zero-width characters are dropped, while the
    // printable text between them stays.
    const QString name = "Lo[2Jng" + tail;
    ASSERT_EVENTUALLY_EQ(status(), "EMail Account - " + name + " Added to Quillon", 5000);
    QTest::qWait(200);
    EXPECT_EQ(app->mainWindow().width(), width);
    EXPECT_LE(app->mainWindow().minimumSizeHint().width(), width);
    account[0] = name;
    account[1] = "pop.example";
    account[3] = "me";
    // Reads columns 0 through 10, the account's eleven fields with the name included.
    const QList<QStringList> stored =
        quillon::testing::readFields(quillon::schemas::emailCfg(), dataPath("EMailCfg.cds"), 0, 10);
    EXPECT_EQ(stored, QList<QStringList>{account});
}

}  // namespace
