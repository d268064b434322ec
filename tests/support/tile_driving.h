#pragma once

#include <QStringList>
#include <QVector>

#include "platform/tiles/tile.h"

namespace quillon {
class TileList;
}  // namespace quillon

namespace quillon::testing {

// What a tile list shows, and a user's clicks on it; a tile is named by its notes (the text
// under it).
QStringList notesOf(const TileList& tiles);
QVector<Tile> tilesOf(const TileList& tiles);
// A left click on the first tile showing `notes`; a tile that is not there fails the test.
void clickTile(TileList& tiles, const QString& notes);
void selectTile(TileList& tiles, const QString& notes);

}  // namespace quillon::testing
