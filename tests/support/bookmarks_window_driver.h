#pragma once

#include <QStringList>

#include "collections/current_page.h"
#include "tests/support/window_driver.h"

namespace quillon {
class Application;
class TileList;
}  // namespace quillon

namespace quillon::testing {

// The bookmarks window as a user works it: its buttons, its tiles and its status line.
class BookmarksWindowDriver : public WindowDriver {
public:
    explicit BookmarksWindowDriver(Application& app);

    // Shows the window modelessly, as the tile menu does, and waits until it is drawn.
    void open() const;
    TileList& tiles() const;
    QStringList tileNotes() const;
    void clickTile(const QString& notes) const;
    void selectTile(const QString& notes) const;
    QString status() const { return text("Label1"); }
    // Makes `page` the page the current browser tab shows, as far as this window asks.
    void showPage(const CurrentPage& page) const;
};

}  // namespace quillon::testing
