// What the main window asks of the other windows.
#include "app/application.h"
#include "app/show_in_front.h"
#include "collections/add_to_dialog.h"
#include "collections/bookmarks_window.h"
#include "collections/favorite_deletion.h"
#include "collections/list_editor.h"
#include "collections/tile_edit_dialog.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "tables/opener.h"

namespace quillon {

void Application::wireMainWindow() {
    MainWindow& main = mainWindow();
    QObject::connect(&main, &MainWindow::addToRequested, &main,
                     [this] { showInFront(addToDialog()); });
    // The windows made after the first painting are reached only once they exist.
    QObject::connect(&main, &MainWindow::mailRequested, &main, [this] {
        if (otherWindowsMade()) showInFront(mailWindow());
    });
    QObject::connect(&main, &MainWindow::optionsRequested, &main, [this] {
        if (otherWindowsMade()) showInFront(optionsDialog());
    });
    QObject::connect(&main, &MainWindow::helpRequested, &main,
                     [this](const QString& page) { showHelp(page); });
    QObject::connect(&main, &MainWindow::bookmarksRequested, &main, [this] {
        // A modeless showing (from the tile menu) turns into a modal one.
        bookmarksWindow().hide();
        bookmarksWindow().exec();
    });
    QObject::connect(&main, &MainWindow::tileEditRequested, &main, [this] {
        // The rename dialog is made just after the main window's first painting.
        if (!otherWindowsMade()) return;
        // Already open behind the main window, the bookmarks window comes forward to show what
        // the dialog changes.
        bookmarksWindow().show();
        bookmarksWindow().raise();
        tileEditDialog().exec();
    });
    QObject::connect(&main, &MainWindow::favoriteDeleteRequested, &main,
                     [this, &main](const Favorite& favorite) {
                         guarded([&] { askToDeleteFavorite(*bookmarkStore_, favorite, &main); });
                     });
}

}  // namespace quillon
