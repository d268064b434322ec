/*
 * Runs the whole application in the test process through AppFixture. startApp and stopApp begin
 * and end one run over the same data folder, and the fixture's `dialogs` records questions and
 * errors and hands out queued answers. The helpers read and write table files directly through
 * Table, bypassing the application, so each test can set up what a run finds and check what it
 * left behind. The tests cover a first start, the named controls, options surviving restarts,
 * damaged bounds and tables, styles, and the history trim threshold.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "app/windows.h"
#include "mainwindow/history_store.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"

using quillon::Table;
using quillon::testing::AppFixture;
using Answer = quillon::DialogService::Answer;

namespace {

// The nine tables: none may exist while the first run is going, and each must exist once it ends.
const QStringList kFirstStartTables = {"Options.cds",    "Thumbs.cds",   "History.cds",
                                       "Toolbar.cds",    "ListDefs.cds", "ListDtl.cds",
                                       "FavFolders.cds", "FavDetl.cds",  "Passwords.cds"};

// Compared whole against each recorded question, so any change to the wording fails the trim test.
const QString kTrimQuestion =
    "The History File is getting Full. Do You want to Delete the ealiest 1000 Records from the "
    "History File?";

class StartupTest : public AppFixture {
protected:
    // Writes History.cds with `count` rows whose stamps grow with their number.
    void writeHistory(int count) {
        // createDataSet starts an empty table in memory; nothing reaches the file until
        // saveToFile.
        Table history(quillon::schemas::history());
        history.setFileName(dataPath("History.cds"));
        history.createDataSet();
        for (int i = 0; i < count; ++i) {
            history.append();
            history.setField(1, QString("Page %1").arg(i));
            history.setField(2, QString("http://127.0.0.1/%1").arg(i));
            // The stamp is "2026" followed by i padded to ten digits, so i=7 gives
            // "20260000000007"; string order therefore matches row order.
            history.setField(3, QString("2026%1").arg(i, 10, 10, QChar('0')));
            history.post();
        }
        history.saveToFile();
        history.close();
    }

    QStringList historyUrls() {
        Table history(quillon::schemas::history());
        history.setFileName(dataPath("History.cds"));
        history.open();
        QStringList urls;
        // Field 2 holds the URL that writeHistory stored, and rows are read in table order.
        for (history.first(); !history.eof(); history.next()) urls << history.field(2).toString();
        history.close();
        return urls;
    }

    // The one options record as stored in the file.
    QVariantList optionsRecord() {
        Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.open();
        QVariantList values;
        // An empty file yields an empty list instead of a crash; the record count check below then
        // reports the problem.
        if (!options.isEmpty()) {
            options.first();
            for (int i = 0; i < options.schema().fields.size(); ++i) values << options.field(i);
        }
        EXPECT_EQ(options.recordCount(), 1);
        options.close();
        return values;
    }
};

TEST_F(StartupTest, FirstStartMakesFoldersAndWritesTheNineTablesAtExit) {
    startApp();
    EXPECT_EQ(mainWindow().window().windowTitle(), "Quillon 6 for Linux");
    const quillon::SettingsStore& store = app->settingsStore();
    EXPECT_EQ(store.folders().data, QDir::currentPath());
    EXPECT_TRUE(QFileInfo(dataPath("EMailAttm")).isDir());
    EXPECT_TRUE(QFileInfo(dataPath("Downloads")).isDir());
    EXPECT_EQ(store.settings().downloadFolder, store.folders().data + "/Downloads");
    EXPECT_TRUE(store.folders().styles.endsWith("/share/quillon/styles/"));
    EXPECT_TRUE(store.folders().help.endsWith("/share/quillon/help/"));
    EXPECT_EQ(mainWindow().window().pos(), QPoint(10, 10));
    EXPECT_EQ(mainWindow().window().size(), QSize(1118, 646));
    EXPECT_FALSE(mainWindow().siteToolBar()->isVisible());
    EXPECT_FALSE(mainWindow().backgroundPicture()->isVisible());
    EXPECT_EQ(mainWindow().leftPanel()->tabText(0), "BookMarks");
    EXPECT_EQ(mainWindow().leftPanel()->currentIndex(), 0);
    // Tables are written only at exit, so none exist yet.
    for (const QString& name : kFirstStartTables) {
        EXPECT_FALSE(QFileInfo::exists(dataPath(name))) << name.toStdString();
    }

    stopApp();
    for (const QString& name : kFirstStartTables) {
        EXPECT_TRUE(QFileInfo::exists(dataPath(name))) << name.toStdString();
    }
    const QVariantList record = optionsRecord();
    // The options schema has 29 fields. Here, 21 is the site toolbar flag and 23 to 26 are x, y,
    // width and height, matching the default position (10,10) and size 1118×646 checked above.
    ASSERT_EQ(record.size(), 29);
    EXPECT_TRUE(record[1].isNull()) << "only the toolbar flag and the bounds are stored";
    EXPECT_EQ(record[21].toBool(), false);
    EXPECT_EQ(record[23].toInt(), 10);
    EXPECT_EQ(record[24].toInt(), 10);
    EXPECT_EQ(record[25].toInt(), 1118);
    EXPECT_EQ(record[26].toInt(), 646);
    // The passwords file must be readable by neither group nor others.
    EXPECT_EQ(QFileInfo(dataPath("Passwords.cds")).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              0);
    // A first run with nothing stored asks no question.
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(StartupTest, MainWindowCarriesItsNamedControls) {
    startApp();
    const QStringList buttons = {"Go",        "Next", "Prior",  "Open",    "Lists",
                                 "Thumb",     "Add",  "Source", "Close",   "Passwords",
                                 "BookMarks", "Send", "EMail",  "Options", "Help"};
    QStringList captions;
    // findChildren returns buttons in child order, so comparing the lists checks their order as
    // well as their captions.
    for (QPushButton* button :
         mainWindow().find<QToolBar>("ToolBar1")->findChildren<QPushButton*>()) {
        captions << button->text();
    }
    EXPECT_EQ(captions, buttons);
    EXPECT_FALSE(mainWindow().button("SendPageBtn")->isEnabled());
    EXPECT_EQ(mainWindow().addressBox()->accessibleName(), "Address");
    // Focus is only possible in the active window, so an inactive window passes this check.
    EXPECT_TRUE(mainWindow().addressBox()->hasFocus() || !mainWindow().window().isActiveWindow());
    EXPECT_EQ(mainWindow().leftPanel()->tabPosition(), QTabWidget::South);
    EXPECT_EQ(mainWindow().browserTabs()->tabPosition(), QTabWidget::South);
    EXPECT_FALSE(mainWindow().clock()->text().isEmpty())
        << "the clock shows from the first showing";
}

TEST_F(StartupTest, BoundsAndToolbarFlagSurviveARestart) {
    startApp();
    mainWindow().window().move(40, 50);
    mainWindow().window().resize(900, 600);
    // The flag is changed through the store, not the widget, so the restart shows whether the
    // store saved it.
    app->settingsStore().showSiteToolbar();
    stopApp();

    startApp();
    const quillon::Settings& settings = app->settingsStore().settings();
    EXPECT_EQ(settings.windowBounds.topLeft(), QPoint(40, 50));
    EXPECT_EQ(mainWindow().window().size(), QSize(900, 600));
    EXPECT_TRUE(mainWindow().siteToolBar()->isVisible());
    // The style field is still Null because the first exit stored only the flag and the bounds.
    EXPECT_EQ(settings.styleName, "Air.Style") << "a Null style keeps the default";
    EXPECT_EQ(settings.downloadFolder, app->settingsStore().folders().data + "/Downloads");
}

TEST_F(StartupTest, SavedOptionsComeBackTrimmedAndKeepTheBounds) {
    startApp();
    mainWindow().window().resize(1000, 700);
    stopApp();  // the record now holds only the bounds

    startApp();
    quillon::Settings edited = app->settingsStore().settings();
    // Each value has blanks at one end. They are stored as given (field 3 is checked below),
    // trimmed when read back, and an all-blank download folder falls back to the data folder's
    // Downloads.
    edited.startPages[0] = "127.0.0.1/start ";
    edited.senderAddress = "  me@example.test";
    edited.downloadFolder = "   ";
    edited.deviceUserName = "Mac ";
    edited.showStartPages = false;
    app->settingsStore().save(edited);
    const QVariantList stored = optionsRecord();
    EXPECT_EQ(stored[3].toString(), "127.0.0.1/start ") << "stored untrimmed";
    // Saving the options keeps the width 1000 written by the previous exit.
    EXPECT_EQ(stored[25].toInt(), 1000) << "the bounds stay when the options are saved";
    // Field 28, the last one, is written by save even though the first exit left it Null.
    EXPECT_FALSE(stored[28].isNull());
    stopApp();

    startApp();
    const quillon::Settings& read = app->settingsStore().settings();
    EXPECT_EQ(read.startPages[0], "127.0.0.1/start");
    EXPECT_EQ(read.senderAddress, "me@example.test");
    EXPECT_EQ(read.downloadFolder, app->settingsStore().folders().data + "/Downloads");
    EXPECT_EQ(read.deviceUserName, "Mac");
    EXPECT_EQ(mainWindow().window().size(), QSize(1000, 700));
}

TEST_F(StartupTest, DamagedBoundsFallBackToTheDefaults) {
    {
        Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.createDataSet();
        options.append();
        // Only the bounds are set: x is negative, width is zero and height is negative, while y on
        // its own would be usable.
        options.setField(23, -5);
        options.setField(24, 3);
        options.setField(25, 0);
        options.setField(26, -100);
        options.post();
        options.close();
    }
    startApp();
    // The whole rectangle falls back: the valid y of 3 is not kept, and the position is (10,10).
    EXPECT_EQ(mainWindow().window().size(), QSize(1118, 646));
    EXPECT_EQ(mainWindow().window().pos(), QPoint(10, 10));
}

TEST_F(StartupTest, StoredStyleIsAppliedToTheMainWindowOnly) {
    startApp();
    quillon::Settings dark = app->settingsStore().settings();
    dark.styleName = "Dark.style";
    app->settingsStore().save(dark);
    stopApp();

    startApp();
    // The stylesheet must equal the style file's bytes exactly.
    QFile style(app->settingsStore().folders().styleFile("Dark.style"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    EXPECT_EQ(mainWindow().window().styleSheet(), QString::fromUtf8(style.readAll()));
    // Neither the application as a whole nor the passwords window takes the style.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(app->passwordsWindow().styleSheet().isEmpty());
}

TEST_F(StartupTest, HistoryTrimIsOfferedOnlyAboveTwoThousandRecords) {
    struct Case {
        int rows;
        Answer answer;
        bool asked;
        int left;
    };
    // With 2000 rows nothing is asked, even though Yes is queued. With 2001 rows, No keeps them
    // all and Yes deletes the earliest 1000, leaving 1001.
    for (const Case& c : {Case{2000, Answer::Yes, false, 2000}, Case{2001, Answer::No, true, 2001},
                          Case{2001, Answer::Yes, true, 1001}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        // This clears the previous case's file before the new one is written.
        QFile::remove(dataPath("History.cds"));
        writeHistory(c.rows);
        dialogs.questions.clear();
        dialogs.answers.clear();
        // One queued answer per run; a case that is not asked leaves it unused, and the queue is
        // cleared at the start of the next case.
        dialogs.answers.enqueue(c.answer);
        startApp();
        stopApp();
        EXPECT_EQ(dialogs.questions, c.asked ? QStringList{kTrimQuestion} : QStringList{});
        const QStringList urls = historyUrls();
        ASSERT_EQ(urls.size(), c.left);
        // The last row always survives, and the first one left is row rows − left: for 2001 rows
        // with Yes, 2001 − 1001 = row 1000.
        EXPECT_EQ(urls.last(), QString("http://127.0.0.1/%1").arg(c.rows - 1));
        EXPECT_EQ(urls.first(), QString("http://127.0.0.1/%1").arg(c.rows - c.left))
            << "the earliest records go first";
    }
}

TEST_F(StartupTest, DamagedTableIsReportedOnceAndLeftUntouched) {
    // 25 is the length of the text without its terminating NUL.
    const QByteArray garbage("this is not a table file\n", 25);
    {
        QFile history(dataPath("History.cds"));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write(garbage);
    }
    startApp();
    QCoreApplication::processEvents();  // reported after the step that met it
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains("History.cds"));
    // A damaged history loads as empty instead of stopping the start.
    EXPECT_EQ(app->historyStore().count(), 0);
    stopApp();
    // The damaged file is left byte for byte as it was and is not overwritten by an empty table.
    EXPECT_EQ(fileBytes("History.cds"), garbage);
    EXPECT_TRUE(QFileInfo::exists(dataPath("Toolbar.cds"))) << "the other tables still close";
}

}  // namespace

namespace {

// At the default size every button of the main toolbar stays on the toolbar, whatever the style.
TEST_F(StartupTest, EveryStyleKeepsTheFifteenButtonsOnTheToolbar) {
    startApp();
    quillon::SettingsStore& settings = app->settingsStore();
    // Both extension spellings are listed, and exactly 17 style files are expected in the styles
    // folder.
    const QStringList styles = QDir(settings.folders().styles).entryList({"*.Style", "*.style"});
    ASSERT_EQ(styles.size(), 17);
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        // wearStyle returns false when the style cannot be applied; processing events lets the new
        // layout settle before button visibility is checked.
        ASSERT_TRUE(settings.wearStyle(style));
        QCoreApplication::processEvents();
        for (QPushButton* button :
             mainWindow().find<QToolBar>("ToolBar1")->findChildren<QPushButton*>()) {
            EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
        }
    }
}

}  // namespace
