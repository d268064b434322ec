/*
 * Shows tiles in a wrapping icon-mode grid that holds `rows` × `columns` cells per page, over a
 * TileModel and a TileDelegate it owns as children. The cell size comes from the viewport size
 * divided by the rows and columns. It is worked out again whenever those counts or the size
 * change, and it feeds both the view's grid and the delegate's size hint. Paging scrolls by whole
 * pages of rows. Key, mouse and context-menu events are turned into the list's own signals.
 */
#include "platform/tiles/tile_list.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "platform/tiles/tile_delegate.h"
#include "platform/tiles/tile_model.h"

namespace quillon {

namespace {

// This is the floor on a cell's width and height, however small the viewport is.
constexpr int kSmallestCell = 48;

}  // namespace

TileList::TileList(QWidget* parent)
    : QListView(parent), tiles_(new TileModel(this)), delegate_(new TileDelegate(this)) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that came and went would change the width the cells share.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSpacing(0);
    setModel(tiles_);
    setItemDelegate(delegate_);
    connect(this, &QListView::clicked, this, [this] { emit tileClicked(); });
    layoutCells();
}

void TileList::setRows(int rows) {
    // A count below 1 would divide by zero in layoutCells, and an unchanged count needs no new
    // layout.
    if (rows < 1 || rows == rowCount_) return;
    rowCount_ = rows;
    layoutCells();
}

void TileList::setColumns(int columns) {
    if (columns < 1 || columns == columnCount_) return;
    columnCount_ = columns;
    layoutCells();
}

int TileList::count() const { return int(tiles_->tiles().size()); }

const Tile& TileList::tile(int index) const { return tiles_->tiles().at(index); }

int TileList::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With single selection at most one index is selected; its row is the tile index.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TileList::setSelectedIndex(int index) {
    // An index out of range clears the selection instead of failing.
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentIndex(tiles_->index(index));
}

void TileList::beginUpdate() { tiles_->beginUpdate(); }

void TileList::endUpdate() { tiles_->endUpdate(); }

void TileList::clear() { tiles_->clear(); }

void TileList::addTile(const Tile& tile) { tiles_->append(tile); }

void TileList::setPageIndex(int page) {
    // Scrolling is per pixel, so a page is rows × cell height pixels. Example: page 2 with 6 rows
    // of 96 px scrolls to 1152.
    verticalScrollBar()->setValue(page * rowCount_ * gridSize().height());
}

void TileList::layoutCells() {
    // The view wraps a row once a cell would reach its last pixel column.
    const QSize area = viewport()->size();
    // Example: a viewport 301 wide with 3 columns gives cells (301−1)/3 = 100 wide; 600 high with
    // 6 rows gives cells 100 high.
    const QSize cell(qMax(kSmallestCell, (area.width() - 1) / columnCount_),
                     qMax(kSmallestCell, area.height() / rowCount_));
    delegate_->setCellSize(cell);
    setGridSize(cell);
}

void TileList::resizeEvent(QResizeEvent* event) {
    // The base class updates the viewport first, so layoutCells reads the new size.
    QListView::resizeEvent(event);
    emit resized();
    layoutCells();
}

void TileList::keyPressEvent(QKeyEvent* event) {
    // Every key is reported, including a Return that is then taken as a click.
    emit keyDown(event->key());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return or Enter on a selected tile is consumed here and never reaches QListView.
    if (enter && selectedIndex() != -1) {
        emit tileClicked();
        return;
    }
    QListView::keyPressEvent(event);
}

void TileList::mouseReleaseEvent(QMouseEvent* event) {
    // The hit test runs before the base class handles the release, and the signal is sent after
    // it.
    const bool onTile = indexAt(event->position().toPoint()).isValid();
    QListView::mouseReleaseEvent(event);
    if (onTile) emit tileMouseUp(event->button());
}

void TileList::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on a tile is answered by whoever listens to tileMouseUp.
    const bool onTile = indexAt(event->pos()).isValid();
    // Ignoring the event passes it on to the parent. A menu asked for from the keyboard opens even
    // over a tile.
    if (!popupMenu_ || (event->reason() == QContextMenuEvent::Mouse && onTile)) {
        event->ignore();
        return;
    }
    popupMenu_->popup(event->globalPos());
    event->accept();
}

}  // namespace quillon
