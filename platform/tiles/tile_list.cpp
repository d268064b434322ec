#include "platform/tiles/tile_list.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "platform/tiles/tile_delegate.h"
#include "platform/tiles/tile_model.h"

namespace quillon {

namespace {

constexpr int kSmallestCell = 48;

}  // namespace

TileList::TileList(QWidget* parent)
    : QListView(parent), tiles(new TileModel(this)), delegate(new TileDelegate(this)) {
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
    setModel(tiles);
    setItemDelegate(delegate);
    connect(this, &QListView::clicked, this, [this] { emit tileClicked(); });
    layoutCells();
}

void TileList::setRows(int rows) {
    if (rows < 1 || rows == rowCount) return;
    rowCount = rows;
    layoutCells();
}

void TileList::setColumns(int columns) {
    if (columns < 1 || columns == columnCount) return;
    columnCount = columns;
    layoutCells();
}

int TileList::count() const { return int(tiles->tiles().size()); }

const Tile& TileList::tile(int index) const { return tiles->tiles().at(index); }

int TileList::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TileList::setSelectedIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentIndex(tiles->index(index));
}

void TileList::beginUpdate() { tiles->beginUpdate(); }

void TileList::endUpdate() { tiles->endUpdate(); }

void TileList::clear() { tiles->clear(); }

void TileList::addTile(const Tile& tile) { tiles->append(tile); }

void TileList::setPageIndex(int page) {
    verticalScrollBar()->setValue(page * rowCount * gridSize().height());
}

void TileList::layoutCells() {
    // The view wraps a row once a cell would reach its last pixel column.
    const QSize area = viewport()->size();
    const QSize cell(qMax(kSmallestCell, (area.width() - 1) / columnCount),
                     qMax(kSmallestCell, area.height() / rowCount));
    delegate->setCellSize(cell);
    setGridSize(cell);
}

void TileList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    emit resized();
    layoutCells();
}

void TileList::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && selectedIndex() != -1) {
        emit tileClicked();
        return;
    }
    QListView::keyPressEvent(event);
}

void TileList::mouseReleaseEvent(QMouseEvent* event) {
    const bool onTile = indexAt(event->position().toPoint()).isValid();
    QListView::mouseReleaseEvent(event);
    if (onTile) emit tileMouseUp(event->button());
}

void TileList::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on a tile is answered by whoever listens to tileMouseUp.
    const bool onTile = indexAt(event->pos()).isValid();
    if (!popupMenu || (event->reason() == QContextMenuEvent::Mouse && onTile)) {
        event->ignore();
        return;
    }
    popupMenu->popup(event->globalPos());
    event->accept();
}

}  // namespace quillon
