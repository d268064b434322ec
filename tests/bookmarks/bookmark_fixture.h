#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

#include "app/forms.h"
#include "platform/tiles/tile.h"
#include "platform/tiles/tile_list.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_printers.h"

namespace quillon {
inline void PrintTo(const Tile& tile, std::ostream* out) {
    *out << "{caption \"" << tile.caption.toStdString() << "\", detail \""
         << tile.detailCaption.toStdString() << "\", notes \"" << tile.notes.toStdString()
         << "\", badge \"" << tile.badge.toStdString() << "\"}";
}
}  // namespace quillon

namespace quillon::testing {

// A data folder with bookmark tables written before the program starts, and the means to
// walk the tiles and answer the modal dialogs as a user would.
class BookmarkFixture : public AppFixture {
protected:
    // Rows as ParentFldr, Folder (folders) or ParentFldr, Folder, URLName, URL (bookmarks),
    // written in the order given.
    void writeFolders(const QList<QStringList>& rows);
    void writeBookmarks(const QList<QStringList>& rows);
    // The rows the files hold now, in stored order, in the same shape.
    QList<QStringList> storedFolders() const;
    QList<QStringList> storedBookmarks() const;
    // Every file of the data folder with its bytes.
    QMap<QString, QByteArray> dataFolderFiles() const;

    static QStringList notesOf(const TileList* list);
    static QVector<Tile> tilesOf(const TileList* list);
    static int indexOf(const TileList* list, const QString& notes);
    // A left click on the first tile showing `notes`.
    static void clickTile(TileList* list, const QString& notes);
    static void selectTile(TileList* list, const QString& notes);

    // Runs `step` as soon as `dialog` shows (the caller then opens it modally); a dialog the
    // step leaves open is closed so that the test never hangs.
    void whenShown(QWidget* dialog, std::function<void()> step);
    // Add Folder in the bookmarks window, typing `name` and pressing OK.
    void addFolder(const QString& name);
};

}  // namespace quillon::testing
