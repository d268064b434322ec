/*
 * Drives the options dialog SetOptn1 end to end through the app fixture. Each test starts the app
 * and opens the dialog with the main window's options button. It then ticks boxes, types into
 * edits or clicks styles in ListBox1, and presses Save. Results are read from three places:
 * Quillon1's globals, the style sheets other windows wear, and the single record in Options.cds,
 * indexed by OptionPos. Tests that loop over cases remove Options.cds first and call destroyApp at
 * the end of each pass, so every case starts from its own stored state.
 */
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

#include "app/forms.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stored_rows.h"

using quillon::Table;
using quillon::testing::AppFixture;
using quillon::testing::ScriptedDialogs;

namespace {

// Field positions in the options schema, used both by setField and to index the list storedOptions
// returns. StrtURL1 and ToEMail1 begin runs of consecutive fields: StrtURL1 + 0..4 covers
// positions 3..7, and ToEMail1 + 0..9 covers 9..18.
enum OptionPos {
    Style = 1,
    DownloadPath = 2,
    StrtURL1 = 3,
    FromEMail = 8,
    ToEMail1 = 9,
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
    // One entry per chooser opened, in call order; tests compare entries by index.
    QStringList opened;  // "folder|caption" or "file|caption|filter"

    // The call is recorded and then handed to the base class, so the scripted answer is still what
    // the dialog receives.
    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override {
        opened << "file|" + caption + "|" + filter;
        return ScriptedDialogs::chooseOpenFile(parent, caption, dir, filter);
    }
    // Records only the caption, since a folder chooser takes no filter.
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) override {
        opened << "folder|" + caption;
        return ScriptedDialogs::chooseFolder(parent, caption, dir);
    }
};

class OptionsDialogTest : public AppFixture {
protected:
    // Options.cds holding one record with only the style set, as an earlier run left it.
    void writeStoredStyle(const QString& style) {
        // The dataset is created empty, and the one appended record is posted before saveToFile,
        // so the written file holds exactly that record with every other field unset.
        Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.createDataSet();
        options.append();
        options.setField(Style, style);
        options.post();
        options.saveToFile();
        options.close();
    }

    // Returns every field of the one record in schema order, so list positions match OptionPos. A
    // wrong record count is flagged but reading still goes on from the first record.
    QVariantList storedOptions() {
        Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.open();
        QVariantList values;
        EXPECT_EQ(options.recordCount(), 1);
        options.first();
        for (int i = 0; i < options.schema().fields.size(); ++i) values << options.field(i);
        options.close();
        return values;
    }

    // An ASSERT inside a helper returns only from that helper, not from the calling test, so a
    // dialog that never appears shows up as a failure here and in the checks that follow.
    static void showOptions() {
        mainWindow().button("OptnBtn")->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(SetOptn1));
    }

    static void chooseTab(QWidget* tab) { SetOptn1->TabControl1->setCurrentWidget(tab); }

    // A click on a style as the user makes it, on the Styles tab.
    static void clickStyle(int row, Qt::KeyboardModifiers modifiers = {}) {
        // The Styles tab is brought forward and the item scrolled into view first, so the click
        // lands on the item's visible rectangle inside the viewport.
        chooseTab(SetOptn1->TabItem1);
        QListWidget* list = SetOptn1->ListBox1;
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }

    // Returns -1 when nothing is selected, otherwise the row of the first selected item.
    static int selectedStyle() {
        const QList<QListWidgetItem*> selected = SetOptn1->ListBox1->selectedItems();
        return selected.isEmpty() ? -1 : SetOptn1->ListBox1->row(selected.first());
    }

    // Reads the sheet file under STYLE_PATH, giving an empty string when it cannot be opened.
    static QString styleText(const QString& name) {
        QFile file(Quillon1->STYLE_PATH + name);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                                : QString();
    }

    // EXPECT rather than ASSERT, so a dialog left open is reported and the test still runs its
    // later checks.
    static void saveAndExpectClosed() {
        SetOptn1->SaveBtn->click();
        EXPECT_FALSE(SetOptn1->isVisible()) << "Save closes the dialog";
    }

    static QStringList itemTexts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    // Counts only Qt::Checked items; partially checked items do not count.
    static int tickedCount(const QListWidget* list) {
        int ticked = 0;
        for (int i = 0; i < list->count(); ++i)
            ticked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
        return ticked;
    }

    ChooserLog seen;
};

TEST_F(OptionsDialogTest, StartUpSelectsTheStoredStyleByExactNameAndShowsIt) {
    struct Case {
        QString stored;  // empty: no Options.cds
        int row;
        QString shownStyle;  // the sheet the dialog shows; empty: none
    };
    // The empty name means no file, which selects row 0 and shows Air.Style. Names match exactly,
    // so the lower-case "windows7.style" selects no row and shows no sheet. "None" is row 17: it
    // is selected but shows no sheet.
    const Case cases[] = {{"", 0, "Air.Style"},
                          {"Windows7.Style", 16, "Windows7.Style"},
                          {"FMX.Platform.Mac.style", 6, "FMX.Platform.Mac.style"},
                          {"windows7.style", -1, ""},
                          {"None", 17, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Removes the file left by the previous case, so the empty case really starts with no
        // Options.cds.
        QFile::remove(dataPath("Options.cds"));
        if (!c.stored.isEmpty()) writeStoredStyle(c.stored);
        startApp();
        EXPECT_EQ(selectedStyle(), c.row);
        EXPECT_EQ(SetOptn1->ListBox1->currentRow(), c.row);
        // A list saved before showing must appear last in ListBox3 even when the stored style has
        // no sheet to show.
        app->listStore().openOnce();
        app->listStore().saveList("Shown anyway", "", "");
        showOptions();
        EXPECT_EQ(SetOptn1->styleSheet(), c.shownStyle.isEmpty() ? "" : styleText(c.shownStyle));
        EXPECT_EQ(itemTexts(SetOptn1->ListBox3).last(), "Shown anyway")
            << "a style that cannot be shown never stops the showing";
        destroyApp();
    }
}

TEST_F(OptionsDialogTest, FirstShowingOpensTheGeneralTabThenKeepsTheTabLeftActive) {
    startApp();
    EXPECT_EQ(SetOptn1->windowTitle(), "Set Options");
    QStringList tabs;
    for (int i = 0; i < SetOptn1->TabControl1->count(); ++i)
        tabs << SetOptn1->TabControl1->tabText(i);
    // Styles comes first among the tabs, yet the first showing must land on General.
    EXPECT_EQ(tabs, (QStringList{"Styles", "General", "EMail", "Backup"}));
    EXPECT_EQ(SetOptn1->TabControl1->tabPosition(), QTabWidget::South);
    showOptions();
    EXPECT_EQ(SetOptn1->TabControl1->currentWidget(), SetOptn1->TabItem2);
    chooseTab(SetOptn1->TabItem3);
    SetOptn1->close();
    // A second showing keeps the tab that was active when the dialog closed, here EMail.
    showOptions();
    EXPECT_EQ(SetOptn1->TabControl1->currentWidget(), SetOptn1->TabItem3);
}

TEST_F(OptionsDialogTest, GridColourFollowsTheWornStyleNotAPreview) {
    startApp();
    Quillon1->SetGridColor();
    EXPECT_EQ(Quillon1->GRIDFONT_CLR, 0u) << "first start: the windows are plain";
    // Each row is paired with the GRIDFONT_CLR expected once that style is saved. Row 17, "None",
    // keeps the style already worn, so its expected value repeats row 16's.
    const std::pair<int, quint32> table[] = {{0, 0xFFFFFFFF},  {4, 0xFFFFFFFF},  {5, 0xFF0000FF},
                                             {7, 0xFF0000FF},  {8, 0xFFFFA500},  {9, 0xFF000000},
                                             {11, 0xFF000000}, {12, 0xFF000080}, {14, 0xFF000080},
                                             {15, 0xFFF0FBFF}, {16, 0xFF8A2BE2}, {17, 0xFF8A2BE2}};
    for (const auto& [row, colour] : table) {
        SCOPED_TRACE(row);
        showOptions();
        clickStyle(row);
        const QString name = SetOptn1->ListBox1->item(row)->text();
        EXPECT_EQ(SetOptn1->styleSheet(), row == 17 ? "" : styleText(name));
        saveAndExpectClosed();
        Quillon1->SetGridColor();
        EXPECT_EQ(Quillon1->GRIDFONT_CLR, colour) << "\"None\" keeps the style worn";
    }

    // The worn style is still row 16's, because the last saved click was "None". Previewing row 8
    // and closing without Save must leave the grid colour at row 16's value.
    showOptions();
    clickStyle(8);
    SetOptn1->close();
    Quillon1->SetGridColor();
    EXPECT_EQ(Quillon1->GRIDFONT_CLR, 0xFF8A2BE2u) << "an unsaved preview does not count";
    // Showing again restores the worn sheet but keeps row 8 selected, so clicking that same row
    // must preview it again.
    showOptions();
    EXPECT_EQ(SetOptn1->styleSheet(), styleText("Windows7.Style")) << "showing undoes the preview";
    EXPECT_EQ(selectedStyle(), 8) << "showing keeps the selection";
    clickStyle(8);
    EXPECT_EQ(SetOptn1->styleSheet(), styleText("GoldenGraphite.style"))
        << "a click on the selected style previews it again";
}

TEST_F(OptionsDialogTest, EveryWindowWearsTheSavedStyleAtOnceAndGridsStayLegible) {
    startApp();
    QTableView* listGrid = AddList1->Grid1;
    QTableView* passwordGrid = Passwords1->Grid1;
    // An invalid colour means the grid sets no foreground of its own for cell (0, 1).
    const auto textColour = [](QTableView* grid) {
        return grid->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>();
    };
    Passwords1->AddPassBtn->click();
    // These windows are open while the style is saved, which checks that a new style reaches
    // windows already shown.
    QList<QWidget*> windows = {AddList1, Passwords1, RunList1, BookMarks1, AddFav1};
    for (QWidget* window : windows) window->show();
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->styleSheet(), "") << "first start: every window is plain";
    }
    EXPECT_FALSE(textColour(listGrid).isValid()) << "the plain grid keeps its own colour";
    EXPECT_FALSE(textColour(passwordGrid).isValid());

    showOptions();
    clickStyle(11);  // Light.Style
    saveAndExpectClosed();
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->styleSheet(), styleText("Light.Style")) << "reached while open";
    }
    EXPECT_EQ(textColour(listGrid), QColor(Qt::black));
    EXPECT_EQ(textColour(passwordGrid), QColor(Qt::black));

    // An unsaved preview of Air.Style, whose grid text is white.
    showOptions();
    // Previews Air.Style and closes without saving. Hiding and showing the two grid windows then
    // checks that a reshow still uses the saved Light.Style, not the preview.
    clickStyle(0);
    SetOptn1->close();
    for (QWidget* window : QList<QWidget*>{AddList1, Passwords1}) {
        window->hide();
        window->show();
    }
    EXPECT_EQ(textColour(listGrid), QColor(Qt::black));
    EXPECT_EQ(textColour(passwordGrid), QColor(Qt::black));
    EXPECT_EQ(Passwords1->styleSheet(), styleText("Light.Style"));
}

TEST_F(OptionsDialogTest, SaveOnTheStylesTabAppliesTheStyleButNotTheBoxes) {
    startApp();
    showOptions();
    // A box edited on the Styles tab must not be copied, so STRTURL1 stays empty.
    SetOptn1->Edit2->setText("http://127.0.0.1:9/edited");
    clickStyle(4);
    saveAndExpectClosed();
    EXPECT_EQ(Quillon1->STYLE_NAME, "Dark.style");
    EXPECT_EQ(Quillon1->styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(AddFav1->styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(Quillon1->STRTURL1, "");
    EXPECT_EQ(storedOptions().at(Style).toString(), "Dark.style");

    showOptions();
    EXPECT_EQ(SetOptn1->Edit2->text(), "") << "the unsaved box shows its field again";
    // "None" clears the preview sheet but, once saved, leaves both STYLE_NAME and the stored field
    // at Dark.style.
    clickStyle(17);
    EXPECT_EQ(SetOptn1->styleSheet(), "");
    saveAndExpectClosed();
    EXPECT_EQ(Quillon1->STYLE_NAME, "Dark.style") << "\"None\" keeps the style";
    EXPECT_EQ(Quillon1->styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(storedOptions().at(Style).toString(), "Dark.style");

    // After a restart the saved style is worn again and its row, 4, is selected.
    stopApp();
    startApp();
    EXPECT_EQ(Quillon1->styleSheet(), styleText("Dark.style"));
    EXPECT_EQ(selectedStyle(), 4);
}

TEST_F(OptionsDialogTest, SaveOnTheBackupTabOnlyWritesTheRecord) {
    startApp();
    showOptions();
    SetOptn1->Edit2->setText("http://127.0.0.1:9/edited");
    // The edit, the toolbar tick and the style click are all ignored because Save is pressed on
    // the Backup tab. Only the record is written, with the default style and a valid LastUpdated.
    SetOptn1->CHKTOOLBAR->setChecked(true);
    clickStyle(4);
    chooseTab(SetOptn1->TabItem4);
    saveAndExpectClosed();
    EXPECT_EQ(Quillon1->STYLE_NAME, "Air.Style");
    EXPECT_EQ(Quillon1->STRTURL1, "");
    EXPECT_FALSE(mainWindow().siteToolBar()->isVisible());
    const QVariantList record = storedOptions();
    EXPECT_EQ(record.at(Style).toString(), "Air.Style");
    EXPECT_EQ(record.at(StrtURL1).toString(), "");
    EXPECT_EQ(record.at(DispToolBar).toBool(), false);
    EXPECT_TRUE(record.at(LastUpdated).toDateTime().isValid());
}

TEST_F(OptionsDialogTest, SaveOnGeneralOrEMailCopiesBothTabsAndSetsTheToolbar) {
    struct Case {
        // A function rather than a widget pointer, because SetOptn1 exists only after startApp
        // inside the loop. The captureless lambdas convert to plain function pointers and are
        // called only after the app starts.
        QWidget* (*tab)();
        bool toolbar;
    };
    const Case cases[] = {{[] { return SetOptn1->TabItem2; }, true},
                          {[] { return SetOptn1->TabItem3; }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolbar ? "General, toolbar ticked" : "EMail, toolbar unticked");
        QFile::remove(dataPath("Options.cds"));
        startApp();
        // Sets the toolbar opposite to what the case expects, so the later check proves Save
        // changed it.
        mainWindow().siteToolBar()->setVisible(!c.toolbar);
        showOptions();
        // The pattern matches Edit1 through Edit18 exactly. Edit19, the picture box, does not
        // match, which is why BackgroundPicture stays empty.
        const QList<QLineEdit*> boxes = SetOptn1->findChildren<QLineEdit*>(
            QRegularExpression("^Edit([1-9]|1[0-8])$"), Qt::FindChildrenRecursively);
        ASSERT_EQ(boxes.size(), 18);
        // Wrapping each name in blanks, such as " Edit1 ", shows that values are stored untrimmed.
        for (QLineEdit* box : boxes) box->setText(" " + box->objectName() + " ");
        SetOptn1->CHKDSPWEBPAGES->setChecked(c.toolbar);
        SetOptn1->CHKTOOLBAR->setChecked(c.toolbar);
        SetOptn1->CHKTOEMAIL->setChecked(!c.toolbar);
        clickStyle(4);
        chooseTab(c.tab());
        saveAndExpectClosed();

        // The style click is ignored because Save was pressed on General or EMail.
        EXPECT_EQ(Quillon1->STYLE_NAME, "Air.Style") << "the style needs the Styles tab";
        EXPECT_EQ(Quillon1->DOWNLOAD_FOLDER, " Edit1 ") << "stored untrimmed";
        EXPECT_EQ(Quillon1->STRTURL5, " Edit6 ");
        EXPECT_EQ(Quillon1->IPUSER_NAME, " Edit7 ");
        EXPECT_EQ(Quillon1->TOEMAIL10, " Edit18 ");
        EXPECT_EQ(mainWindow().siteToolBar()->isVisible(), c.toolbar);
        const QVariantList record = storedOptions();
        // The mapping is: Edit1 is the download path, Edit2 to Edit6 are StrtURL1 to 5, Edit7 is
        // the user name, Edit8 is the sender, and Edit9 to Edit18 are ToEMail1 to 10.
        EXPECT_EQ(record.at(DownloadPath).toString(), " Edit1 ");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(record.at(StrtURL1 + i).toString(), QString(" Edit%1 ").arg(2 + i));
        EXPECT_EQ(record.at(UserName).toString(), " Edit7 ");
        EXPECT_EQ(record.at(FromEMail).toString(), " Edit8 ");
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(record.at(ToEMail1 + i).toString(), QString(" Edit%1 ").arg(9 + i));
        EXPECT_EQ(record.at(DispWebPages).toBool(), c.toolbar);
        EXPECT_EQ(record.at(DispToolBar).toBool(), c.toolbar);
        EXPECT_EQ(record.at(AutoFillEMail).toBool(), !c.toolbar);
        EXPECT_EQ(record.at(BackgroundPicture).toString(), "");
        destroyApp();
    }
}

TEST_F(OptionsDialogTest, SavedOptionsAndToolbarComeBackAfterARestart) {
    startApp();
    showOptions();
    // The blanks typed here are saved as typed, but after the restart both the global and the box
    // hold the trimmed value.
    SetOptn1->Edit3->setText("http://127.0.0.1:9/second ");
    SetOptn1->Edit9->setText(" friend@127.0.0.1");
    SetOptn1->CHKTOOLBAR->setChecked(true);
    saveAndExpectClosed();
    stopApp();

    startApp();
    EXPECT_TRUE(mainWindow().siteToolBar()->isVisible());
    EXPECT_EQ(Quillon1->STRTURL2, "http://127.0.0.1:9/second") << "read back trimmed";
    showOptions();
    EXPECT_EQ(SetOptn1->Edit3->text(), "http://127.0.0.1:9/second");
    EXPECT_EQ(SetOptn1->Edit9->text(), "friend@127.0.0.1");
    EXPECT_TRUE(SetOptn1->CHKTOOLBAR->isChecked());
    // Unticking and saving hides the toolbar at once, and it stays hidden after the next restart.
    SetOptn1->CHKTOOLBAR->setChecked(false);
    saveAndExpectClosed();
    EXPECT_FALSE(mainWindow().siteToolBar()->isVisible());
    stopApp();

    startApp();
    EXPECT_FALSE(mainWindow().siteToolBar()->isVisible());
}

TEST_F(OptionsDialogTest, StartUpPictureLoadsOrIsReportedAndSaveFinishes) {
    const QString good = dataPath("picture.png");
    // A real 24 by 16 image, so the loaded pixmap's size proves which picture is shown.
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(good));
    const QString bad = writeDataFile("broken.png", "this is no picture");

    startApp();
    showOptions();
    // The path is padded with blanks, yet the picture still loads and BACKGRD_PICTURE keeps the
    // blanks.
    SetOptn1->Edit19->setText("  " + good + " ");
    saveAndExpectClosed();
    EXPECT_EQ(mainWindow().backgroundPicture()->pixmap().size(), QSize(24, 16));
    EXPECT_EQ(Quillon1->BACKGRD_PICTURE, "  " + good + " ") << "kept with its blanks";
    EXPECT_TRUE(seen.errors.isEmpty());

    showOptions();
    // A file that is not an image raises exactly one error, and the rest of Save still runs. The
    // previous picture stays shown, and the bad path is still stored.
    SetOptn1->Edit19->setText(bad);
    SetOptn1->CHKTOOLBAR->setChecked(true);
    saveAndExpectClosed();
    EXPECT_EQ(seen.errors, QStringList{"The picture \"" + bad +
                                       "\" could not be loaded: Unsupported image format"});
    EXPECT_EQ(mainWindow().backgroundPicture()->pixmap().size(), QSize(24, 16))
        << "the old picture stays";
    EXPECT_TRUE(mainWindow().siteToolBar()->isVisible()) << "the rest of Save still runs";
    EXPECT_EQ(storedOptions().at(BackgroundPicture).toString(), bad);

    showOptions();
    // A path to a missing file raises no second error.
    SetOptn1->Edit19->setText(dataPath("missing.png"));
    saveAndExpectClosed();
    EXPECT_EQ(seen.errors.size(), 1) << "a missing picture is not an error";
}

TEST_F(OptionsDialogTest, ChoosersPickAFolderAndAPictureIntoTheirBoxes) {
    startApp();
    showOptions();
    const auto doubleClick = [](QLineEdit* box) {
        QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
    };
    // Three scripted answers, consumed in order: a folder, an empty answer meaning cancelled, and
    // a picture file.
    seen.fileChoices << "/tmp/downloads"
                     << ""
                     << "/tmp/sky.png";
    doubleClick(SetOptn1->Edit1);
    // The second double-click on Edit1 gets the cancelled answer and must leave the first choice
    // in place.
    doubleClick(SetOptn1->Edit1);
    doubleClick(SetOptn1->Edit19);
    EXPECT_EQ(SetOptn1->Edit1->text(), "/tmp/downloads") << "a cancelled chooser changes nothing";
    EXPECT_EQ(SetOptn1->Edit19->text(), "/tmp/sky.png");
    ASSERT_EQ(seen.opened.size(), 3);
    EXPECT_EQ(seen.opened.at(0), "folder|DownLoad Folder");
    EXPECT_EQ(seen.opened.at(1), "folder|DownLoad Folder");
    EXPECT_TRUE(seen.opened.at(2).startsWith("file|StartUp Picture|Pictures ("));
    EXPECT_TRUE(seen.opened.at(2).contains("*.png"));
    // Choosers only fill boxes; the download folder keeps its default until Save.
    EXPECT_EQ(Quillon1->DOWNLOAD_FOLDER, dataPath("Downloads")) << "nothing saved before Save";
}

TEST_F(OptionsDialogTest, CheckListsAreRefilledUntickedOnEveryShowing) {
    // ListDefs has a duplicate "News", which must be listed twice. FavFolders rows are (parent,
    // folder) pairs, shown as "parent/folder", so an empty parent gives "/Travel".
    quillon::testing::writeRows(quillon::schemas::listDefs(), dataPath("ListDefs.cds"),
                                {{"Work"}, {"News"}, {"News"}});
    quillon::testing::writeRows(quillon::schemas::favFolders(), dataPath("FavFolders.cds"),
                                {{"", "Travel"}, {"Travel", "a/b"}});
    startApp();
    showOptions();
    const QStringList lists = app->listStore().listNames();
    EXPECT_EQ(itemTexts(SetOptn1->ListBox3), lists);
    EXPECT_EQ(lists.count("News"), 2) << "duplicates included";
    EXPECT_EQ(itemTexts(SetOptn1->ListBox2), (QStringList{"/Travel", "Travel/a/b"}));
    const QListWidgetItem* nested = SetOptn1->ListBox2->item(1);
    EXPECT_EQ(nested->data(AddToDialog::ParentFldrRole), "Travel");
    EXPECT_EQ(nested->data(AddToDialog::FolderRole), "a/b");
    EXPECT_EQ(tickedCount(SetOptn1->ListBox2) + tickedCount(SetOptn1->ListBox3), 0);

    // Ticks made before closing must be gone after the next showing, which rebuilds both lists.
    SetOptn1->ListBox2->item(0)->setCheckState(Qt::Checked);
    SetOptn1->ListBox3->item(0)->setCheckState(Qt::Checked);
    SetOptn1->close();
    app->listStore().saveList("Yet another", "", "");
    showOptions();
    EXPECT_EQ(itemTexts(SetOptn1->ListBox3), lists + QStringList{"Yet another"});
    EXPECT_EQ(SetOptn1->ListBox2->count(), 2);
    EXPECT_EQ(tickedCount(SetOptn1->ListBox2) + tickedCount(SetOptn1->ListBox3), 0);

    SetOptn1->close();
    // A folder added while the dialog is closed appears in sorted position on the next showing.
    ASSERT_TRUE(app->bookmarkStore().addFolder("", "Later"));
    showOptions();
    EXPECT_EQ(itemTexts(SetOptn1->ListBox2), (QStringList{"/Later", "/Travel", "Travel/a/b"}));
    SetOptn1->ListBox2->item(1)->setCheckState(Qt::Checked);
    // While the dialog is shown, a new folder is inserted in place. "/Travel" stays at row 1 and
    // keeps its tick.
    ASSERT_TRUE(app->bookmarkStore().addFolder("Travel", "Inns"));
    EXPECT_EQ(itemTexts(SetOptn1->ListBox2),
              (QStringList{"/Later", "/Travel", "Travel/Inns", "Travel/a/b"}))
        << "a shown dialog follows at once";
    EXPECT_EQ(SetOptn1->ListBox2->item(1)->checkState(), Qt::Checked) << "and keeps its ticks";
}

}  // namespace
