/*
 * Checks SettingsStore over a scratch folder that has a styles subfolder with three style files. A
 * damaged Options.cds is reported and kept byte for byte while the defaults hold. The stored style
 * name decides which sheet is worn and what grid colour is used, and a style that cannot be read
 * leaves the worn one in place. Held changes are written only by a save, and reload takes a record
 * written while the table was closed. Helpers write and read the one-record Options.cds directly
 * through a Table, using field index constants.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "settings/worn_style.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/qt_printers.h"
#include "tests/support/store_test.h"

namespace {

using quillon::Settings;
using quillon::SettingsStore;
using quillon::Table;

// Field indices in the options schema for the style name, the first start page, the sender address
// and the site toolbar flag.
constexpr int kStyleField = 1;
constexpr int kStartPage1Field = 3;
constexpr int kFromEMailField = 8;
constexpr int kToolbarField = 21;

class SettingsStoreTest : public quillon::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The store is given this styles folder. The three files differ in extension case and in
        // whether the known list holds them, as the style test shows.
        ASSERT_TRUE(QDir(folder.path()).mkpath("styles"));
        writeStyle("Dark.style", "QWidget { background: black; }");
        writeStyle("Light.Style", "QWidget { background: white; }");
        writeStyle("Mine.style", "QWidget { background: red; }");
    }
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    void writeStyle(const QString& name, const QByteArray& text) const {
        QFile file(folder.filePath("styles/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }

    QString optionsPath() const { return folder.filePath("Options.cds"); }

    // Options.cds holding one record with these fields set.
    void writeRecord(const QList<std::pair<int, QVariant>>& fields) const {
        Table record(quillon::schemas::options());
        record.setFileName(optionsPath());
        record.createDataSet();
        record.append();
        for (const auto& [field, value] : fields) record.setField(field, value);
        record.post();
        record.close();
    }

    // Returns the single record's fields in schema order, or an empty list when the file has no
    // record.
    QVariantList storedRecord() const {
        Table record(quillon::schemas::options());
        record.setFileName(optionsPath());
        record.open();
        QVariantList values;
        record.first();
        for (int i = 0; !record.isEmpty() && i < record.schema().fields.size(); ++i)
            values << record.field(i);
        record.close();
        return values;
    }

    SettingsStore& open() {
        // The store gets the scratch folder, its styles and help subfolders, and the scratch
        // folder again. Each call replaces the previous store.
        store = std::make_unique<SettingsStore>(quillon::ProgramFolders{
            folder.path(), folder.filePath("styles"), folder.filePath("help"), folder.path()});
        return *store;
    }

    std::unique_ptr<SettingsStore> store;
};

TEST_F(SettingsStoreTest, ADamagedFileIsReportedLeftUntouchedAndTheDefaultsHold) {
    quillon::testing::writeNotATable(optionsPath());
    SettingsStore& settings = open();
    // A damaged file gives one failure and the defaults built from the folders, with the download
    // folder under the scratch folder and no style worn.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(settings.settings(), Settings::defaults(settings.folders()));
    EXPECT_EQ(settings.settings().downloadFolder, folder.path() + "/Downloads");
    EXPECT_EQ(settings.wornStyle(), "") << "the windows are plain";
    // Even a window-bounds save must leave the damaged file alone, so it still holds its original
    // bytes after the store is gone.
    settings.saveWindowBounds(QRect(1, 2, 300, 400));
    store.reset();
    EXPECT_EQ(quillon::testing::bytesOf(optionsPath()), quillon::testing::kNotATable);
}

TEST_F(SettingsStoreTest, TheStoredStyleIsWornAndItsGridColourFollowsItsPlaceInTheList) {
    struct Case {
        QString stored;
        QString worn;  // empty: plain
        quint32 colour;
    };
    // Dark gets a white grid colour and Light a black one. A style that exists but is not listed
    // gets no colour, and a missing style leaves the windows plain, although its name stays in the
    // settings.
    for (const Case& c : {Case{"Dark.style", "Dark.style", 0xFFFFFFFF},
                          Case{"Light.Style", "Light.Style", 0xFF000000},
                          Case{"Mine.style", "Mine.style", 0u},  // not in the list: no colour
                          Case{"Missing.style", "", 0u}}) {
        SCOPED_TRACE(c.stored.toStdString());
        // The previous store is destroyed before the file is rewritten and a new store opened.
        store.reset();
        writeRecord({{kStyleField, c.stored}});
        SettingsStore& settings = open();
        EXPECT_EQ(settings.settings().styleName, c.stored);
        EXPECT_EQ(settings.wornStyle(), c.worn);
        EXPECT_EQ(settings.gridColour(), c.colour);
        // A style sheet is present exactly when a style is worn.
        EXPECT_EQ(settings.styleSheet().isEmpty(), c.worn.isEmpty());
    }
}

TEST_F(SettingsStoreTest, AStyleThatCannotBeReadKeepsTheOneWorn) {
    writeRecord({{kStyleField, "Light.Style"}});
    SettingsStore& settings = open();
    QSignalSpy restyled(&settings, &SettingsStore::styleChanged);
    // A missing style returns false, keeps the worn name and its sheet, and emits no styleChanged.
    EXPECT_FALSE(settings.wearStyle("Missing.style"));
    EXPECT_EQ(settings.wornStyle(), "Light.Style");
    EXPECT_EQ(settings.styleSheet(), "QWidget { background: white; }");
    EXPECT_EQ(restyled.count(), 0);
    // Wearing an unlisted style succeeds and emits once, but keeps the grid colour of the style
    // worn before, here Light's black.
    ASSERT_TRUE(settings.wearStyle("Mine.style"));
    EXPECT_EQ(settings.gridColour(), 0xFF000000u) << "a style outside the list keeps the colour";
    EXPECT_EQ(restyled.count(), 1);
}

TEST_F(SettingsStoreTest, SaveWritesAtOnceAndTheHeldChangesWaitForTheirTurn) {
    SettingsStore& settings = open();
    QSignalSpy changed(&settings, &SettingsStore::changed);
    // Each held change emits changed and shows in settings at once, yet nothing is written until a
    // save.
    settings.showSiteToolbar();
    settings.useSenderAddress("me@127.0.0.1");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(settings.settings().showSiteToolbar);
    EXPECT_FALSE(QFile::exists(optionsPath())) << "nothing written before a save";

    Settings edited = settings.settings();
    edited.startPages[0] = "http://127.0.0.1:9/ ";
    edited.windowBounds = QRect(5, 5, 50, 50);  // the window's place is not the dialog's
    // The save writes the dialog's values together with the held changes, storing the start page
    // with its trailing blank. The dialog's window bounds are not taken, so the defaults remain.
    settings.save(edited);
    EXPECT_EQ(changed.count(), 3);
    QVariantList stored = storedRecord();
    EXPECT_EQ(stored.value(kStartPage1Field).toString(), "http://127.0.0.1:9/ ");
    EXPECT_EQ(stored.value(kFromEMailField).toString(), "me@127.0.0.1");
    EXPECT_TRUE(stored.value(kToolbarField).toBool());
    EXPECT_EQ(settings.settings().windowBounds, quillon::kDefaultWindowBounds);
}

TEST_F(SettingsStoreTest, ReloadTakesARestoredRecordAndWearsItsStyle) {
    SettingsStore& settings = open();
    // Bounds are written into the store's file first. Then the table is closed and the file is
    // replaced by a record holding only a style and a padded start page.
    settings.saveWindowBounds(QRect(40, 50, 600, 500));
    settings.table().close();  // as a restore releases it
    writeRecord({{kStyleField, "Dark.style"}, {kStartPage1Field, " http://127.0.0.1:9/r "}});
    QSignalSpy changed(&settings, &SettingsStore::changed);
    QSignalSpy restyled(&settings, &SettingsStore::styleChanged);
    // reload emits changed and styleChanged once each, wears Dark, trims the start page's blanks
    // and falls back to the default bounds.
    settings.reload();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(restyled.count(), 1);
    EXPECT_EQ(settings.wornStyle(), "Dark.style");
    EXPECT_EQ(settings.settings().startPages[0], "http://127.0.0.1:9/r");
    EXPECT_EQ(settings.settings().windowBounds, quillon::kDefaultWindowBounds)
        << "the restored record holds no bounds";
}

}  // namespace
