#pragma once

#include <QListView>

#include "platform/tiles/tile.h"

class QMenu;

namespace quillon {

class TileDelegate;
class TileModel;

// A grid of tiles, `rows` by `columns` per page, that scrolls page after page. A tile is
// "clicked" by a left click or by Return on the selected tile.
class TileList : public QListView {
    Q_OBJECT

public:
    explicit TileList(QWidget* parent = nullptr);

    int rows() const { return rowCount_; }
    int columns() const { return columnCount_; }
    void setRows(int rows);
    void setColumns(int columns);

    int count() const;
    const Tile& tile(int index) const;
    // -1 when no tile is selected.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // Tiles added or removed between these calls are laid out once, at the end.
    void beginUpdate();
    void endUpdate();
    void clear();
    void addTile(const Tile& tile);

    void setPageIndex(int page);
    // Offered by the keyboard's menu key and by a right click beside the tiles.
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

signals:
    void tileClicked();
    void tileMouseUp(Qt::MouseButton button);
    void keyDown(int key);
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutCells();

    TileModel* tiles_;
    TileDelegate* delegate_;
    QMenu* popupMenu_ = nullptr;
    int rowCount_ = 6;
    int columnCount_ = 3;
};

}  // namespace quillon
