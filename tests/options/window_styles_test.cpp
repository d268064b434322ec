/*
 * Checks the look of every window by grabbing what Qt actually draws, not just the style-sheet
 * strings. everyWindow lists the fourteen windows the app owns, and styledSurface narrows the help
 * window to its topic list. commonestColour finds the dominant drawn colour, and iconPixels
 * measures how much a tool button's icon changes its drawing. OptionsDialogDriver clicks and saves
 * styles, while SettingsStore supplies sheet files and worn sheets.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "collections/add_to_dialog.h"
#include "collections/bookmarks_window.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "collections/new_folder_dialog.h"
#include "collections/tile_edit_dialog.h"
#include "help/help_window.h"
#include "help/source_window.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "passwords/passwords_window.h"
#include "settings/settings_store.h"
#include "tables/schemas.h"
#include "tables/table.h"
#include "tests/support/app_fixture.h"
#include "tests/support/help_window_driver.h"
#include "tests/support/options_dialog_driver.h"

using quillon::testing::AppFixture;
using quillon::testing::HelpWindowDriver;
using quillon::testing::OptionsDialogDriver;

namespace {

// Position of the style field in the options schema. Row 11 is the list row the test saves and
// then confirms as "Light.Style".
constexpr int kStyleField = 1;
constexpr int kLightStyleRow = 11;

class WindowStylesTest : public AppFixture {
protected:
    // Options.cds as an earlier run left it, with only the style set.
    void writeStoredStyle(const QString& style) {
        quillon::Table options(quillon::schemas::options());
        options.setFileName(dataPath("Options.cds"));
        options.createDataSet();
        options.append();
        options.setField(kStyleField, style);
        options.post();
        options.saveToFile();
        options.close();
    }

    QList<QWidget*> everyWindow() const {
        return {&app->mainWindow(),   &app->optionsDialog(),   &app->listEditor(),
                &app->addToDialog(),  &app->newFolderDialog(), &app->bookmarksWindow(),
                &app->listRunner(),   &app->passwordsWindow(), &app->tileEditDialog(),
                &app->sourceWindow(), &app->mailWindow(),      &app->accountsDialog(),
                &app->addressBook(),  &app->helpWindow()};
    }

    // What of a window the style draws: all of it, but for the help window, whose page is the
    // web engine's own drawing, its list of topics.
    QWidget* styledSurface(QWidget* window) const {
        if (window != &app->helpWindow()) return window;
        return HelpWindowDriver(app->helpWindow()).topicList();
    }

    // The colour that covers most of the window as drawn: its background, whatever lies on it.
    static QColor commonestColour(QWidget* window) {
        // Every pixel is counted with its alpha forced opaque, so colours that differ only in
        // alpha are counted together.
        const QImage drawn = window->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) ++counts[drawn.pixel(x, y) | 0xFF000000];
        }
        QRgb commonest = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            // A strict greater-than keeps the first colour reached when counts tie, and QHash
            // iteration order is unspecified.
            if (it.value() > most) std::tie(commonest, most) = std::pair(it.key(), it.value());
        }
        return QColor::fromRgb(commonest);
    }

    // How many pixels of the button the icon changes: few when it is squeezed into a dot.
    static int iconPixels(QToolButton* button) {
        // Grabs the button with and without its icon, restoring the icon afterwards. Both grabs
        // are the same size, so comparing them pixel by pixel counts exactly what the icon draws.
        const QImage withIcon = button->grab().toImage();
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        const QImage without = button->grab().toImage();
        button->setIcon(icon);
        int changed = 0;
        for (int y = 0; y < withIcon.height(); ++y) {
            for (int x = 0; x < withIcon.width(); ++x)
                changed += withIcon.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
        return changed;
    }
};

TEST_F(WindowStylesTest, EveryWindowWearsTheStoredStyleAndFollowsANewOneWhileOpen) {
    writeStoredStyle("Dark.style");
    startApp();
    for (QWidget* window : everyWindow()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Lightness runs from 0 to 255. Below 64 counts as dark and above 192 as light.
        EXPECT_LT(commonestColour(styledSurface(window)).lightness(), 64)
            << "dark from the first showing";
    }

    const OptionsDialogDriver options(*app);
    options.clickStyle(kLightStyleRow);
    options.save();
    ASSERT_EQ(app->settingsStore().settings().styleName, "Light.Style");
    for (QWidget* window : everyWindow()) {
        if (window == &app->optionsDialog()) continue;  // Save closed it
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_GT(commonestColour(styledSurface(window)).lightness(), 192)
            << "light as soon as it is saved";
    }
}

TEST_F(WindowStylesTest, ChooserToolButtonsShowTheirIconsUnderEveryStyle) {
    startApp();
    const OptionsDialogDriver options(*app);
    // Skips the last row, "None", which has no sheet file.
    for (int row = 0; row < options.styleCount() - 1; ++row) {  // the last is "None"
        const QString name = options.styleName(row);
        SCOPED_TRACE(name.toStdString());
        QFile sheet(app->settingsStore().folders().styleFile(name));
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly | QIODevice::Text));
        options.window().setStyleSheet(QString::fromUtf8(sheet.readAll()));
        // A non-native chooser is built from Qt widgets parented to the dialog, so the dialog's
        // sheet reaches its tool buttons.
        QFileDialog chooser(&options.window(), "DownLoad Folder", dataFolder.path());
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        int buttons = 0;
        for (QToolButton* button : chooser.findChildren<QToolButton*>()) {
            if (!button->isVisible() || button->icon().isNull()) continue;
            ++buttons;
            // A 16-pixel icon drawn whole changes far more than a dot of a few pixels.
            EXPECT_GT(iconPixels(button), 60) << button->objectName().toStdString();
        }
        // At least four drawn buttons are required, so the icon check cannot pass with none found.
        EXPECT_GE(buttons, 4) << "the chooser's tool bar is there";
    }
}

TEST_F(WindowStylesTest, ButtonCaptionsAreWholeUnderEveryStyleWornWhileOpen) {
    startApp();
    for (QWidget* window : everyWindow()) window->show();
    const OptionsDialogDriver options(*app);
    quillon::SettingsStore& settings = app->settingsStore();
    QStringList cut;
    for (int row = 0; row < options.styleCount() - 1; ++row) {  // the last is "None"
        const QString name = options.styleName(row);
        // wearStyle fails the test at once for a style it cannot wear. Events are processed after
        // the preview sheet is set, so every layout has settled before widths are measured.
        ASSERT_TRUE(settings.wearStyle(name));
        options.window().setStyleSheet(settings.styleSheet());  // as its preview shows it
        QApplication::processEvents();
        for (QWidget* window : everyWindow()) {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(window) || button->text().isEmpty()) continue;
                // A button narrower than its size hint is taken to have a cut caption. Failures
                // are gathered across all styles and windows and reported together.
                if (button->width() >= button->sizeHint().width()) continue;
                cut << QString("%1: %2.%3 \"%4\" %5 wide, needs %6")
                           .arg(name, window->objectName(), button->objectName(), button->text())
                           .arg(button->width())
                           .arg(button->sizeHint().width());
            }
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

}  // namespace
