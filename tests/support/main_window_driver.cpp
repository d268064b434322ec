/*
 * Wraps the main window's controls, found by object name, in user actions and readings. running
 * finds the program's main window among the top-level widgets, so a test gets a driver without
 * holding the Application. Tab and slot queries go through MainWindow itself. The clock timer, the
 * tile menu and the camera are found as children, and the timer and menu lookups fail the test
 * when nothing is found.
 */
#include "tests/support/main_window_driver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include "mainwindow/browser_tab.h"
#include "platform/camera/camera_source.h"
#include "platform/tiles/tile_list.h"

namespace quillon::testing {

MainWindowDriver MainWindowDriver::running() {
    MainWindow* found = nullptr;
    // If several top-level widgets are MainWindows, the last one in the list is used.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainWindow*>(window)) found = main;
    if (!found) {
        ADD_FAILURE() << "the program is not running";
        // There is no window to bind the returned reference to, so the whole test binary stops
        // here.
        std::abort();
    }
    return MainWindowDriver(*found);
}

void MainWindowDriver::go(const QString& text) const {
    // setEditText puts the text in the box without adding it as an item. Clicking Go then acts on
    // that text.
    addressBox()->setEditText(text);
    button("GoBtn")->click();
}

QComboBox* MainWindowDriver::addressBox() const { return find<QComboBox>("Edit1"); }

QStringList MainWindowDriver::addressList() const {
    QStringList items;
    for (int i = 0; i < addressBox()->count(); ++i) items << addressBox()->itemText(i);
    return items;
}

QTabWidget* MainWindowDriver::browserTabs() const { return find<QTabWidget>("TabControl2"); }

int MainWindowDriver::tabCount() const { return browserTabs()->count(); }

BrowserTab* MainWindowDriver::tab(int index) const {
    // Gives nullptr when the index is out of range or the page is not a BrowserTab.
    return qobject_cast<BrowserTab*>(browserTabs()->widget(index));
}

QStringList MainWindowDriver::tabTexts() const {
    QStringList texts;
    for (int index = 0; index < tabCount(); ++index) texts << browserTabs()->tabText(index);
    return texts;
}

WebView* MainWindowDriver::activeView() const {
    const BrowserTab* active = activeTab();
    // Gives nullptr when no tab is active.
    return active ? active->view() : nullptr;
}

QLabel* MainWindowDriver::statusLine() const { return find<QLabel>("Label2"); }
QLabel* MainWindowDriver::clock() const { return find<QLabel>("Label1"); }
QLabel* MainWindowDriver::backgroundPicture() const { return find<QLabel>("Image3"); }

QTimer* MainWindowDriver::clockTimer() const {
    auto* timer = main_.findChild<QTimer*>("Timer1");
    // If no child is named Timer1, the test fails and nullptr is returned.
    if (!timer) ADD_FAILURE() << "no clock timer";
    return timer;
}

QTabWidget* MainWindowDriver::leftPanel() const { return find<QTabWidget>("TabControl1"); }
TileList* MainWindowDriver::tiles() const { return find<TileList>("TileList1"); }

QMenu* MainWindowDriver::tileMenu() const {
    auto* menu = main_.findChild<QMenu*>("PopupMenu1");
    if (!menu) ADD_FAILURE() << "no tile menu";
    return menu;
}

void MainWindowDriver::chooseTileMenuItem(const QString& name) const {
    // Items are matched by object name, not caption. trigger runs the action as a menu click
    // would.
    auto* item = tileMenu()->findChild<QAction*>(name);
    if (!item) {
        ADD_FAILURE() << "no tile menu item " << name.toStdString();
        return;
    }
    item->trigger();
}

bool MainWindowDriver::cameraDelivered() const {
    const auto* camera = main_.findChild<CameraSource*>();
    // True only once a camera child exists and its latest frame is not null.
    return camera && !camera->latestFrame().isNull();
}

QTreeView* MainWindowDriver::listsTree() const { return find<QTreeView>("TreeView1"); }
QTreeView* MainWindowDriver::historyTree() const { return find<QTreeView>("TreeView2"); }
QListView* MainWindowDriver::thumbnails() const { return find<QListView>("ListBox1"); }
QToolBar* MainWindowDriver::siteToolBar() const { return find<QToolBar>("ToolBar2"); }
QListWidget* MainWindowDriver::siteButtons() const { return find<QListWidget>("ListBox2"); }

}  // namespace quillon::testing
