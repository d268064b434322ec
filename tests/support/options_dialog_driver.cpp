/*
 * Acts on the options dialog by widget object names looked up through the window driver. It opens
 * the dialog from the main window's Options button, switches tabs by caption, and clicks styles
 * and check boxes with real mouse events where they are on screen. The check-list helpers read
 * item texts and set or read tick states directly on the list items. Tab and check-box lookups
 * that find nothing add a test failure or return an empty or false result.
 */
#include "tests/support/options_dialog_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include "mainwindow/main_window.h"
#include "collections/bookmark_levels.h"
#include "options/options_dialog.h"

namespace quillon::testing {

OptionsDialogDriver::OptionsDialogDriver(Application& app)
    : WindowDriver(app.optionsDialog()), app_(app) {}

void OptionsDialogDriver::open() const {
    // A temporary driver on the main window presses its button; this driver's own window is only
    // waited on afterwards.
    WindowDriver(app_.mainWindow()).press("OptnBtn");
    // EXPECT rather than ASSERT, so a dialog that never shows records a failure but the test goes
    // on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window())) << "the options dialog shows";
}

void OptionsDialogDriver::showTab(const QString& caption) const {
    auto* tabs = find<QTabWidget>("TabControl1");
    // With no tab widget the loop does not run, so the failure below is still reported.
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

QString OptionsDialogDriver::shownTab() const {
    auto* tabs = find<QTabWidget>("TabControl1");
    return tabs ? tabs->tabText(tabs->currentIndex()) : QString();
}

QStringList OptionsDialogDriver::tabCaptions() const {
    QStringList captions;
    auto* tabs = find<QTabWidget>("TabControl1");
    for (int i = 0; tabs && i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions;
}

void OptionsDialogDriver::clickStyle(int row) const {
    showTab("Styles");
    auto* list = find<QListWidget>("ListBox1");
    if (!list) return;
    // Scrolled first so the item's rectangle lies inside the viewport; the click goes to the
    // viewport, where the list view takes mouse input.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

int OptionsDialogDriver::selectedStyle() const {
    auto* list = find<QListWidget>("ListBox1");
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

int OptionsDialogDriver::currentStyle() const {
    return find<QListWidget>("ListBox1")->currentRow();
}

QString OptionsDialogDriver::styleName(int row) const {
    return find<QListWidget>("ListBox1")->item(row)->text();
}

int OptionsDialogDriver::styleCount() const { return find<QListWidget>("ListBox1")->count(); }

void OptionsDialogDriver::setChecked(const QString& name, bool checked) const {
    auto* check = find<QCheckBox>(name);
    // Already in the wanted state: nothing is clicked, since a click would flip it away.
    if (!check || check->isChecked() == checked) return;
    // Off screen (another tab) a click cannot reach it; the toggle is what a click does.
    if (check->isVisible()) {
        // The click aims at the indicator square computed by the widget's own style, the spot a
        // user would hit.
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect box =
            check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        QTest::mouseClick(check, Qt::LeftButton, {}, box.center());
    } else {
        check->click();
    }
    // Checked after either path, so a box that did not toggle is reported by its name.
    EXPECT_EQ(check->isChecked(), checked) << name.toStdString();
}

bool OptionsDialogDriver::isChecked(const QString& name) const {
    auto* check = find<QCheckBox>(name);
    return check && check->isChecked();
}

void OptionsDialogDriver::doubleClick(const QString& name) const {
    if (auto* box = find<QLineEdit>(name))
        QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
}

QStringList OptionsDialogDriver::items(const QString& list) const {
    QStringList texts;
    auto* widget = find<QListWidget>(list);
    for (int i = 0; widget && i < widget->count(); ++i) texts << widget->item(i)->text();
    return texts;
}

void OptionsDialogDriver::tick(const QString& list, int row, bool ticked) const {
    // Sets the item's check state directly rather than by a click; the list and row must exist.
    find<QListWidget>(list)->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool OptionsDialogDriver::isTicked(const QString& list, int row) const {
    return find<QListWidget>(list)->item(row)->checkState() == Qt::Checked;
}

int OptionsDialogDriver::tickedCount(const QString& list) const {
    int ticked = 0;
    // A missing list gives no rows from items(), so the count is 0 and isTicked is never reached.
    for (int row = 0; row < items(list).size(); ++row) ticked += isTicked(list, row) ? 1 : 0;
    return ticked;
}

QStringList OptionsDialogDriver::folderOf(int row) const {
    const QListWidgetItem* item = find<QListWidget>("ListBox2")->item(row);
    // Returned as {parent, name}, the two values the item stores under the folder roles.
    return {item->data(quillon::kFolderParentRole).toString(),
            item->data(quillon::kFolderNameRole).toString()};
}

}  // namespace quillon::testing
