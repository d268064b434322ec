#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>

#include "mainwindow/main_window.h"
#include "tests/support/window_driver.h"

class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace quillon {
class BrowserTab;
class TileList;
class WebView;
}  // namespace quillon

namespace quillon::testing {

// Does to the main window what a user does: types an address and presses Go, presses the other
// buttons, switches tabs, reads the status line, the history and lists trees, the tiles, the
// site toolbar and the thumbnails. Controls are found by their object names.
class MainWindowDriver : public WindowDriver {
public:
    explicit MainWindowDriver(MainWindow& window) : WindowDriver(window), main_(window) {}
    // The main window of the program running in this process (it must be running).
    static MainWindowDriver running();

    MainWindow& window() const { return main_; }

    // Types the text into the address box and presses Go.
    void go(const QString& text) const;
    // Presses one of the toolbar buttons by its object name ("GoBtn", "DeleteBtn"…).
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QComboBox* addressBox() const;
    QStringList addressList() const;

    // Browser tabs.
    QTabWidget* browserTabs() const;
    int tabCount() const;
    BrowserTab* tab(int index) const;
    BrowserTab* activeTab() const { return main_.activeBrowserTab(); }
    QStringList tabTexts() const;
    // The view of the active tab; nullptr when none is open.
    WebView* activeView() const;
    int lastSlot() const { return main_.lastTabSlot(); }
    int activeSlot() const { return main_.activeTabSlot(); }
    WebView* viewInSlot(int slot) const { return main_.viewInSlot(slot); }
    // The view of the tab opened last.
    WebView* newestView() const { return viewInSlot(lastSlot()); }

    // Status line and clock.
    QLabel* statusLine() const;
    QString status() const { return text("Label2"); }
    QLabel* clock() const;
    QTimer* clockTimer() const;
    QLabel* backgroundPicture() const;

    // The left panel and what its pages show.
    QTabWidget* leftPanel() const;
    QWidget* leftPage(const QString& name) const { return find(name); }
    TileList* tiles() const;
    QMenu* tileMenu() const;
    // Chooses an item of the tile menu by its object name ("mnuRenameFav", "mnuDelFav").
    void chooseTileMenuItem(const QString& name) const;
    QTreeView* listsTree() const;
    QTreeView* historyTree() const;
    QListView* thumbnails() const;

    // A frame has arrived from the camera the window opened for thumbnails.
    bool cameraDelivered() const;

    // The site toolbar.
    QToolBar* siteToolBar() const;
    QListWidget* siteButtons() const;

private:
    MainWindow& main_;
};

}  // namespace quillon::testing
