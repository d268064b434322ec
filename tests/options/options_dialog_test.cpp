#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_store.h"
#include "collections/bookmarks_window.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "collections/list_store.h"
#include "mainwindow/main_window.h"
#include "passwords/passwords_window.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/options_dialog_driver.h"
#include "tests/support/passwords_window_driver.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stored_rows.h"

using quillon::Table;
using quillon::testing::AppFixture;
using quillon::testing::OptionsDialogDriver;
using quillon::testing::PasswordsWindowDriver;
using quillon::testing::ScriptedDialogs;

namespace {

enum OptionPos {
    Style = 1,
    DownloadPath = 2,
    FirstStartPage = 3,
    FromEMail = 8,
    FirstRecipient = 9,
    DispWebPages = 19,
    AutoFillEMail = 20,
    DispToolBar = 21,
    UserName = 22,
    BackgroundPicture = 27,
    LastUpdated = 28
};

// Scripted dialogs that also remember which chooser was opened, with what caption and filter.
class ChooserLog : public ScriptedDialogs {
public:
    QStringList opened;  // "folder|caption" or "file|caption|filter"

    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override {
        opened << "file|" + caption + "|" + filter;
        return ScriptedDialogs::chooseOpenFile(parent, caption, dir, filter);
    }
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) override {
        opened << "folder|" + caption;
        return ScriptedDialogs::chooseFolder(parent, caption, dir);
    }
};

class OptionsDialogTest : public AppFixture {
protected:
    // Options.cds holding one record with only the style set, as an earlier run left it.
    void writeStoredStyle(const QString& style) {
        Table record(quillon::schemas::options());
        record.setFileName(dataPath("Options.cds"));
        record.createDataSet();
        record.append();
        record.setField(Style, style);
        record.post();
        record.saveToFile();
        record.close();
    }

    QVariantList storedOptions() {
        Table record(quillon::schemas::options());
        record.setFileName(dataPath("Options.cds"));
        record.open();
        QVariantList values;
        EXPECT_EQ(record.recordCount(), 1);
        record.first();
        for (int i = 0; i < record.schema().fields.size(); ++i) values << record.field(i);
        record.close();
        return values;
    }

    void startApp() {
        AppFixture::startApp();
        options = std::make_unique<OptionsDialogDriver>(*app);
    }

    const quillon::Settings& settings() const { return app->settingsStore().settings(); }
    QWidget& dialog() const { return app->optionsDialog(); }
    QWidget* siteToolbar() const { return app->mainWindow().findChild<QToolBar*>("ToolBar2"); }
    QLabel* backgroundPicture() const { return app->mainWindow().findChild<QLabel*>("Image3"); }

    QString styleText(const QString& name) const {
        QFile file(app->settingsStore().folders().styleFile(name));
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                                : QString();
    }

    void saveAndExpectClosed() const {
        options->save();
        EXPECT_FALSE(options->isShown()) << "Save closes the dialog";
    }

    std::unique_ptr<OptionsDialogDriver> options;
    ChooserLog seen;
};

TEST_F(OptionsDialogTest, StartUpSelectsTheStoredStyleByExactNameAndShowsIt) {
    struct Case {
        QString stored;  // empty: no Options.cds
        int row;
        QString shownStyle;  // the sheet the dialog shows; empty: none
    };
    const Case cases[] = {{"", 0, "Air.Style"},
                          {"Windows7.Style", 16, "Windows7.Style"},
                          {"FMX.Platform.Mac.style", 6, "FMX.Platform.Mac.style"},
                          {"windows7.style", -1, ""},
                          {"None", 17, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QFile::remove(dataPath("Options.cds"));
        if (!c.stored.isEmpty()) writeStoredStyle(c.stored);
        startApp();
        EXPECT_EQ(options->selectedStyle(), c.row);
        EXPECT_EQ(options->currentStyle(), c.row);
        app->listStore().openOnce();
        app->listStore().saveList("Shown anyway", "", "");
        options->open();
        EXPECT_EQ(dialog().styleSheet(), c.shownStyle.isEmpty() ? "" : styleText(c.shownStyle));
        EXPECT_EQ(options->items("ListBox3").last(), "Shown anyway")
            << "a style that cannot be shown never stops the showing";
        destroyApp();
    }
}

TEST_F(OptionsDialogTest, FirstShowingOpensTheGeneralTabThenKeepsTheTabLeftActive) {
    startApp();
    EXPECT_EQ(dialog().windowTitle(), "Set Options");
    EXPECT_EQ(options->tabCaptions(), (QStringList{"Styles", "General", "EMail", "Backup"}));
    EXPECT_EQ(options->find<QTabWidget>("TabControl1")->tabPosition(), QTabWidget::South);
    options->open();
    EXPECT_EQ(options->shownTab(), "General");
    options->showTab("EMail");
    options->close();
    options->open();
    EXPECT_EQ(options->shownTab(), "EMail");
}

TEST_F(OptionsDialogTest, GridColourFollowsTheWornStyleNotAPreview) {
    startApp();
    const quillon::SettingsStore& store = app->settingsStore();
    EXPECT_EQ(store.gridColour(), 0u) << "first start: the windows are plain";
    const std::pair<int, quint32> table[] = {{0, 0xFFFFFFFF},  {4, 0xFFFFFFFF},  {5, 0xFF0000FF},
                                             {7, 0xFF0000FF},  {8, 0xFFFFA500},  {9, 0xFF000000},
                                             {11, 0xFF000000}, {12, 0xFF000080}, {14, 0xFF000080},
                                             {15, 0xFFF0FBFF}, {16, 0xFF8A2BE2}, {17, 0xFF8A2BE2}};
    for (const auto& [row, colour] : table) {
        SCOPED_TRACE(row);
        options->open();
        options->clickStyle(row);
        const QString name = options->styleName(row);
        EXPECT_EQ(dialog().styleSheet(), row == 17 ? "" : styleText(name));
        saveAndExpectClosed();
        EXPECT_EQ(store.gridColour(), colour) << "\"None\" keeps the style worn";
    }

    options->open();
    options->clickStyle(8);
    options->close();
    EXPECT_EQ(store.gridColour(), 0xFF8A2BE2u) << "an unsaved preview does not count";
    options->open();
    EXPECT_EQ(dialog().styleSheet(), styleText("Windows7.Style")) << "showing undoes the preview";
    EXPECT_EQ(options->selectedStyle(), 8) << "showing keeps the selection";
    options->clickStyle(8);
    EXPECT_EQ(dialog().styleSheet(), styleText("GoldenGraphite.style"))
        << "a click on the selected style previews it again";
}

TEST_F(OptionsDialogTest, EveryWindowWearsTheSavedStyleAtOnceAndGridsStayLegible) {
    startApp();
    QTableView* listGrid = app->listEditor().findChild<QTableView*>("Grid1");
    QTableView* passwordGrid = app->passwordsWindow().findChild<QTableView*>("Grid1");
    const auto textColour = [](QTableView* grid) {
        return grid->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>();
    };
    app->passwordsWindow().findChild<QPushButton*>("AddPassBtn")->click();
    QList<QWidget*> windows = {&app->listEditor(), &app->passwordsWindow(), &app->listRunner(),
                               &app->bookmarksWindow(), &app->addToDialog()};
    for (QWidget* window : windows) window->show();
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->styleSheet(), "") << "first start: every window is plain";
    }
    EXPECT_FALSE(textColour(listGrid).isValid()) << "the plain grid keeps its own colour";
    EXPECT_FALSE(textColour(passwordGrid).isValid());

    options->open();
    options->clickStyle(11);  // Light.Style
    saveAndExpectClosed();
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->styleSheet(), styleText("Light.Style")) << "reached while open";
    }
    EXPECT_EQ(textColour(listGrid), QColor(Qt::black));
    EXPECT_EQ(textColour(passwordGrid), QColor(Qt::black));

    // An unsaved preview of Air.Style, whose grid text is white.
    options->open();
    options->clickStyle(0);
    options->close();
    for (QWidget* window : QList<QWidget*>{&app->listEditor(), &app->passwordsWindow()}) {
        window->hide();
        window->show();
    }
    EXPECT_EQ(textColour(listGrid), QColor(Qt::black));
    EXPECT_EQ(textColour(passwordGrid), QColor(Qt::black));
    EXPECT_EQ(app->passwordsWindow().styleSheet(), styleText("Light.Style"));
}

TEST_F(OptionsDialogTest, SaveOnTheStylesTabAppliesTheStyleButNotTheBoxes) {
    startApp();
    options->open();
    options->type("Edit2", "http://127.0.0.1:9/edited");
    options->clickStyle(4);
    saveAndExpectClosed();
    EXPECT_EQ(settings().styleName, "Dark.style");
    EXPECT_EQ(app->mainWindow().styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(app->addToDialog().styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(settings().startPages[0], "");
    EXPECT_EQ(storedOptions().at(Style).toString(), "Dark.style");

    options->open();
    EXPECT_EQ(options->text("Edit2"), "") << "the unsaved box shows its setting again";
    options->clickStyle(17);
    EXPECT_EQ(dialog().styleSheet(), "");
    saveAndExpectClosed();
    EXPECT_EQ(settings().styleName, "Dark.style") << "\"None\" keeps the style";
    EXPECT_EQ(app->mainWindow().styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(storedOptions().at(Style).toString(), "Dark.style");

    stopApp();
    startApp();
    EXPECT_EQ(app->mainWindow().styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(options->selectedStyle(), 4);
}

TEST_F(OptionsDialogTest, SaveOnTheBackupTabOnlyWritesTheRecord) {
    startApp();
    options->open();
    options->type("Edit2", "http://127.0.0.1:9/edited");
    options->setChecked("CHKTOOLBAR", true);
    options->clickStyle(4);
    options->showTab("Backup");
    saveAndExpectClosed();
    EXPECT_EQ(settings().styleName, "Air.Style");
    EXPECT_EQ(settings().startPages[0], "");
    EXPECT_FALSE(siteToolbar()->isVisible());
    const QVariantList record = storedOptions();
    EXPECT_EQ(record.at(Style).toString(), "Air.Style");
    EXPECT_EQ(record.at(FirstStartPage).toString(), "");
    EXPECT_EQ(record.at(DispToolBar).toBool(), false);
    EXPECT_TRUE(record.at(LastUpdated).toDateTime().isValid());
}

TEST_F(OptionsDialogTest, SaveOnGeneralOrEMailCopiesBothTabsAndSetsTheToolbar) {
    struct Case {
        QString tab;
        bool toolbar;
    };
    const Case cases[] = {{"General", true}, {"EMail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolbar ? "General, toolbar ticked" : "EMail, toolbar unticked");
        QFile::remove(dataPath("Options.cds"));
        startApp();
        siteToolbar()->setVisible(!c.toolbar);
        options->open();
        const QList<QLineEdit*> boxes = dialog().findChildren<QLineEdit*>(
            QRegularExpression("^Edit([1-9]|1[0-8])$"), Qt::FindChildrenRecursively);
        ASSERT_EQ(boxes.size(), 18);
        for (QLineEdit* box : boxes)
            options->type(box->objectName(), " " + box->objectName() + " ");
        options->setChecked("CHKDSPWEBPAGES", c.toolbar);
        options->setChecked("CHKTOOLBAR", c.toolbar);
        options->setChecked("CHKTOEMAIL", !c.toolbar);
        options->clickStyle(4);
        options->showTab(c.tab);
        saveAndExpectClosed();

        EXPECT_EQ(settings().styleName, "Air.Style") << "the style needs the Styles tab";
        EXPECT_EQ(settings().downloadFolder, " Edit1 ") << "stored untrimmed";
        EXPECT_EQ(settings().startPages[4], " Edit6 ");
        EXPECT_EQ(settings().deviceUserName, " Edit7 ");
        EXPECT_EQ(settings().recentRecipients[9], " Edit18 ");
        EXPECT_EQ(siteToolbar()->isVisible(), c.toolbar);
        const QVariantList record = storedOptions();
        EXPECT_EQ(record.at(DownloadPath).toString(), " Edit1 ");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(record.at(FirstStartPage + i).toString(), QString(" Edit%1 ").arg(2 + i));
        EXPECT_EQ(record.at(UserName).toString(), " Edit7 ");
        EXPECT_EQ(record.at(FromEMail).toString(), " Edit8 ");
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(record.at(FirstRecipient + i).toString(), QString(" Edit%1 ").arg(9 + i));
        EXPECT_EQ(record.at(DispWebPages).toBool(), c.toolbar);
        EXPECT_EQ(record.at(DispToolBar).toBool(), c.toolbar);
        EXPECT_EQ(record.at(AutoFillEMail).toBool(), !c.toolbar);
        EXPECT_EQ(record.at(BackgroundPicture).toString(), "");
        destroyApp();
    }
}

TEST_F(OptionsDialogTest, SavedOptionsAndToolbarComeBackAfterARestart) {
    startApp();
    options->open();
    options->type("Edit3", "http://127.0.0.1:9/second ");
    options->type("Edit9", " friend@127.0.0.1");
    options->setChecked("CHKTOOLBAR", true);
    saveAndExpectClosed();
    stopApp();

    startApp();
    EXPECT_TRUE(siteToolbar()->isVisible());
    EXPECT_EQ(settings().startPages[1], "http://127.0.0.1:9/second") << "read back trimmed";
    options->open();
    EXPECT_EQ(options->text("Edit3"), "http://127.0.0.1:9/second");
    EXPECT_EQ(options->text("Edit9"), "friend@127.0.0.1");
    EXPECT_TRUE(options->isChecked("CHKTOOLBAR"));
    options->setChecked("CHKTOOLBAR", false);
    saveAndExpectClosed();
    EXPECT_FALSE(siteToolbar()->isVisible());
    stopApp();

    startApp();
    EXPECT_FALSE(siteToolbar()->isVisible());
}

TEST_F(OptionsDialogTest, StartUpPictureLoadsOrIsReportedAndSaveFinishes) {
    const QString good = dataPath("picture.png");
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(good));
    const QString bad = writeDataFile("broken.png", "this is no picture");

    startApp();
    options->open();
    options->type("Edit19", "  " + good + " ");
    saveAndExpectClosed();
    EXPECT_EQ(backgroundPicture()->pixmap().size(), QSize(24, 16));
    EXPECT_EQ(settings().backgroundPicture, "  " + good + " ") << "kept with its blanks";
    EXPECT_TRUE(seen.errors.isEmpty());

    options->open();
    options->type("Edit19", bad);
    options->setChecked("CHKTOOLBAR", true);
    saveAndExpectClosed();
    EXPECT_EQ(seen.errors, QStringList{"The picture \"" + bad +
                                       "\" could not be loaded: Unsupported image format"});
    EXPECT_EQ(backgroundPicture()->pixmap().size(), QSize(24, 16)) << "the old picture stays";
    EXPECT_TRUE(siteToolbar()->isVisible()) << "the rest of Save still runs";
    EXPECT_EQ(storedOptions().at(BackgroundPicture).toString(), bad);

    options->open();
    options->type("Edit19", dataPath("missing.png"));
    saveAndExpectClosed();
    EXPECT_EQ(seen.errors.size(), 1) << "a missing picture is not an error";
}

TEST_F(OptionsDialogTest, ChoosersPickAFolderAndAPictureIntoTheirBoxes) {
    startApp();
    options->open();
    seen.fileChoices << "/tmp/downloads"
                     << ""
                     << "/tmp/sky.png";
    options->doubleClick("Edit1");
    options->doubleClick("Edit1");
    options->doubleClick("Edit19");
    EXPECT_EQ(options->text("Edit1"), "/tmp/downloads") << "a cancelled chooser changes nothing";
    EXPECT_EQ(options->text("Edit19"), "/tmp/sky.png");
    ASSERT_EQ(seen.opened.size(), 3);
    EXPECT_EQ(seen.opened.at(0), "folder|DownLoad Folder");
    EXPECT_EQ(seen.opened.at(1), "folder|DownLoad Folder");
    EXPECT_TRUE(seen.opened.at(2).startsWith("file|StartUp Picture|Pictures ("));
    EXPECT_TRUE(seen.opened.at(2).contains("*.png"));
    EXPECT_EQ(settings().downloadFolder, dataPath("Downloads")) << "nothing saved before Save";
}

TEST_F(OptionsDialogTest, CheckListsAreRefilledUntickedOnEveryShowing) {
    quillon::testing::writeRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"),
                                {{"Work"}, {"News"}, {"News"}});
    quillon::testing::writeRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"),
                                {{"", "Travel"}, {"Travel", "a/b"}});
    startApp();
    options->open();
    const QStringList lists = app->listStore().listNames();
    EXPECT_EQ(options->items("ListBox3"), lists);
    EXPECT_EQ(lists.count("News"), 2) << "duplicates included";
    EXPECT_EQ(options->items("ListBox2"), (QStringList{"/Travel", "Travel/a/b"}));
    EXPECT_EQ(options->folderOf(1), (QStringList{"Travel", "a/b"}));
    EXPECT_EQ(options->tickedCount("ListBox2") + options->tickedCount("ListBox3"), 0);

    options->tick("ListBox2", 0);
    options->tick("ListBox3", 0);
    options->close();
    app->listStore().saveList("Yet another", "", "");
    options->open();
    EXPECT_EQ(options->items("ListBox3"), lists + QStringList{"Yet another"});
    EXPECT_EQ(options->items("ListBox2").size(), 2);
    EXPECT_EQ(options->tickedCount("ListBox2") + options->tickedCount("ListBox3"), 0);

    options->close();
    ASSERT_TRUE(app->bookmarkStore().addFolder("", "Later"));
    options->open();
    EXPECT_EQ(options->items("ListBox2"), (QStringList{"/Later", "/Travel", "Travel/a/b"}));
    options->tick("ListBox2", 1);
    ASSERT_TRUE(app->bookmarkStore().addFolder("Travel", "Inns"));
    EXPECT_EQ(options->items("ListBox2"),
              (QStringList{"/Later", "/Travel", "Travel/Inns", "Travel/a/b"}))
        << "a shown dialog follows at once";
    EXPECT_TRUE(options->isTicked("ListBox2", 1)) << "and keeps its ticks";
}

}  // namespace
