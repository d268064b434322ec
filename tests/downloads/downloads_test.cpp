/*
 * Checks how downloads are named and stored. cleanDownloadName reduces a suggested name to its
 * last part, and freeDownloadName picks the first unused numbered variant in a folder. The fixture
 * tests run real downloads from a local site server through the main window. The server replies
 * are registered in SetUp before the app starts. Each fixture test acts only through the address
 * box, the Go button and one mouse click, then polls the status line and the download folder until
 * the engine finishes.
 */
#include "platform/web/downloads.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include "mainwindow/history_store.h"
#include "mainwindow/main_window.h"
#include "platform/web/engine_web_view.h"
#include "settings/settings_store.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/site_server.h"
#include "tests/support/wait_until.h"

namespace quillon::testing {
namespace {

TEST(DownloadNames, OnlyTheLastPartWithoutHiddenCharactersIsKept) {
    // Either kind of path separator keeps only the text after the last one. Control and
    // direction-override characters are dropped, blanks and dots are trimmed from both ends, and a
    // name left empty becomes "download". The last two cases cut the stem but keep the extension:
    // 196 ASCII letters plus ".txt" make 200 bytes, and 98 two-byte UTF-8 letters plus ".txt" make
    // the same 200.
    const struct {
        QString suggested;
        QString name;
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../x", "x"},
        {"..\\..\\boot.ini", "boot.ini"},
        {"/etc/passwd", "passwd"},
        {"a\nb\tc\x7f.txt", "abc.txt"},
        {QString::fromUtf8("invoice\u202Efdp.exe"), "invoicefdp.exe"},
        {" ..hidden. ", "hidden"},
        {"..", "download"},
        {"folder/", "download"},
        {"", "download"},
        {QString(300, u'a') + ".txt", QString(196, u'a') + ".txt"},
        {QString(150, QChar(0xe9)) + ".txt", QString(98, QChar(0xe9)) + ".txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanDownloadName(c.suggested), c.name) << c.suggested.toStdString();
        // The bound is counted in UTF-8 bytes, not characters, and it holds for every case, the
        // long ones included.
        EXPECT_LE(cleanDownloadName(c.suggested).toUtf8().size(), kMaxDownloadNameBytes);
    }
}

TEST(DownloadNames, ATakenNameGetsTheFirstFreeNumber) {
    QTemporaryDir folder;
    for (const char* name : {"x.bin", "x (2).bin", "plain", ".profile"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // busy holds full paths that count as taken even though no file exists there, as "y.txt"
    // shows.
    const QSet<QString> busy = {folder.filePath("y.txt")};
    // "x (2).bin" is already on disk, so "x.bin" skips to 3. A name without a dot, or with only a
    // leading dot, gets its number at the end.
    const struct {
        QString name;
        QString free;
    } cases[] = {
        {"new.bin", "new.bin"},       {"x.bin", "x (3).bin"}, {"plain", "plain (2)"},
        {".profile", ".profile (2)"}, {"y.txt", "y (2).txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(freeDownloadName(folder.path(), c.name, busy), c.free);
}

class DownloadsTest : public AppFixture {
protected:
    // /attach names its file "../../x" to check that the saved file stays inside the download
    // folder. The /links anchor fills the whole viewport, so a click at the page's centre hits it.
    void SetUp() override {
        AppFixture::SetUp();
        site.reply("/attach",
                   "Content-Type: application/octet-stream\r\n"
                   "Content-Disposition: attachment; filename=\"../../x\"\r\n",
                   "attached");
        site.reply("/links", "Content-Type: text/html\r\n",
                   "<html><body style=\"margin:0\"><a href=\"/notes.txt\" download "
                   "style=\"display:block;width:100vw;height:100vh\">notes</a></body></html>");
        site.reply("/notes.txt", "Content-Type: text/plain\r\n", "linked notes");
        startApp();
    }

    static void go(const QString& text) {
        mainWindow().addressBox()->setEditText(text);
        mainWindow().button("GoBtn")->click();
    }

    static QString status() { return mainWindow().statusLine()->text(); }

    QStringList downloaded() const {
        return QDir(dataPath("Downloads")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QByteArray downloadedBytes(const QString& name) const {
        QFile file(dataPath("Downloads/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SiteServer site;
};

TEST_F(DownloadsTest, AttachmentsAndDownloadLinksLandInTheDownloadFolderNeverOverwriting) {
    go(site.address("/attach"));
    ASSERT_TRUE(waitUntil([&] { return status().startsWith("Download"); }))
        << status().toStdString();
    EXPECT_EQ(status(), "Downloaded - " + dataPath("Downloads/x"));
    EXPECT_EQ(downloadedBytes("x"), "attached");

    // A second tab for the same address: the typed text differs from the stored one.
    go(site.address("/attach") + " ");
    ASSERT_TRUE(waitUntil([&] { return downloaded().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return status().contains("x (2)"); })) << status().toStdString();
    EXPECT_EQ(downloadedBytes("x"), "attached") << "the first file is not written over";
    EXPECT_EQ(downloadedBytes("x (2)"), "attached");

    go(site.address("/links"));
    // Waiting for one stored visit stands for the links page having loaded, since the two
    // downloads before it leave no visit.
    ASSERT_TRUE(waitUntil([this] { return app->historyStore().count() == 1; }));
    QWebEngineView* page = engineViewOf(mainWindow().activeView());
    ASSERT_TRUE(page && page->focusProxy());
    // The engine takes input through the view's focus proxy, so the click goes there rather than
    // to the view itself.
    QTest::mouseClick(page->focusProxy(), Qt::LeftButton, {}, page->rect().center());
    ASSERT_TRUE(waitUntil([&] { return downloaded().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return status().contains("notes.txt"); }))
        << status().toStdString();
    EXPECT_EQ(status(), "Downloaded - " + dataPath("Downloads/notes.txt"));
    EXPECT_EQ(downloadedBytes("notes.txt"), "linked notes");
    EXPECT_EQ(downloaded(), QStringList({"notes.txt", "x", "x (2)"}));
    // The data folder itself must hold nothing named like the downloads, which shows the "../../x"
    // name did not climb out of the download folder.
    EXPECT_EQ(QDir(dataFolder.path()).entryList({"x*", "notes*"}, QDir::AllEntries), QStringList())
        << "nothing lands beside the download folder";
}

TEST_F(DownloadsTest, AFolderThatCannotBeMadeIsToldAndNothingIsSaved) {
    // A plain file named blocker stands where the folder's parent should be, so the folder cannot
    // be created under it.
    writeDataFile("blocker", "a file where a folder should be");
    quillon::Settings blocked = app->settingsStore().settings();
    blocked.downloadFolder = dataPath("blocker/Downloads");
    app->settingsStore().save(blocked);
    go(site.address("/attach"));
    // A download the engine finishes late from an earlier test may speak first.
    ASSERT_TRUE(waitUntil([&] { return status().startsWith("Download Failed"); }))
        << status().toStdString();
    EXPECT_EQ(status(), "Download Failed - x - the folder " + dataPath("blocker/Downloads") +
                            " cannot be made");
    // downloaded() lists the default download folder, which must stay empty because the setting
    // now points elsewhere.
    EXPECT_EQ(downloaded(), QStringList());
}

}  // namespace
}  // namespace quillon::testing
