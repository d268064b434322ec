// The hand-overs of the bookmark windows: the page they add, the addresses their tiles open,
// the folder name they ask for, the tile the edit dialog acts on and the help they show.
#include <QLabel>

#include "app/application.h"
#include "collections/add_to_dialog.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmarks_window.h"
#include "collections/new_folder_dialog.h"
#include "collections/tile_edit_dialog.h"
#include "mainwindow/main_window.h"

namespace quillon {

void Application::wireBookmarks() {
    MainWindow& main = mainWindow();
    const CurrentPageSource currentPage = [&main] {
        const MainWindow::ShownPage shown = main.shownPage();
        return CurrentPage{shown.address, shown.name};
    };

    BookmarksWindow& bookmarks = bookmarksWindow();
    bookmarks.setCurrentPageSource(currentPage);
    bookmarks.setAddressOpener([&main](const QString& address, QLabel* status) {
        main.openStoredAddress(address, std::nullopt, status);
    });
    bookmarks.setFolderNameAsker(
        [this](const QString& parentFolder) { return newFolderDialog().askName(parentFolder); });

    AddToDialog& addTo = addToDialog();
    addTo.setCurrentPageSource(currentPage);

    tileEditDialog().setSelectedTileSource([&main] { return main.selectedTile(); });

    const auto showHelp = [this](const QString& page) { this->showHelp(page); };
    QObject::connect(&bookmarks, &BookmarksWindow::helpRequested, &bookmarks, showHelp);
    QObject::connect(&newFolderDialog(), &NewFolderDialog::helpRequested, &newFolderDialog(),
                     showHelp);
    QObject::connect(&tileEditDialog(), &TileEditDialog::helpRequested, &tileEditDialog(),
                     showHelp);
    QObject::connect(&addTo, &AddToDialog::helpRequested, &addTo, showHelp);
}

}  // namespace quillon
