/*
 * Reads a tile list tile by tile and acts on tiles found by their notes text, reporting a test
 * failure when no tile carries that text.
 */
#include "tests/support/tile_driving.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/tiles/tile_list.h"

namespace quillon::testing {

namespace {

int rowOf(const TileList& tiles, const QString& notes) {
    // indexOf gives the first match, so with duplicate notes only the earliest tile can be
    // reached.
    const int row = int(notesOf(tiles).indexOf(notes));
    if (row < 0) ADD_FAILURE() << "no tile " << notes.toStdString();
    return row;
}

}  // namespace

QStringList notesOf(const TileList& tiles) {
    QStringList notes;
    for (int i = 0; i < tiles.count(); ++i) notes << tiles.tile(i).notes;
    return notes;
}

QVector<Tile> tilesOf(const TileList& tiles) {
    QVector<Tile> all;
    for (int i = 0; i < tiles.count(); ++i) all << tiles.tile(i);
    return all;
}

void clickTile(TileList& tiles, const QString& notes) {
    const int row = rowOf(tiles, notes);
    if (row < 0) return;
    const QModelIndex index = tiles.model()->index(row, 0);
    // Scrolled into view first so its visual rectangle lies in the viewport and the click lands on
    // it.
    tiles.scrollTo(index);
    QTest::mouseClick(tiles.viewport(), Qt::LeftButton, {}, tiles.visualRect(index).center());
}

void selectTile(TileList& tiles, const QString& notes) {
    const int row = rowOf(tiles, notes);
    // Selects by index, with no mouse event.
    if (row >= 0) tiles.setSelectedIndex(row);
}

}  // namespace quillon::testing
