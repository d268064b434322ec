#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "collections/bookmark_view.h"
#include "collections/current_page.h"

class QLabel;
class QPushButton;
class QShowEvent;

namespace quillon {
class BookmarkStore;
class TileList;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The bookmark store's own window: creates, deletes and walks folders and bookmarks, and
// bookmarks the current page into the folder it shows.
class BookmarksWindow : public QDialog {
    Q_OBJECT

public:
    // Whether the bookmarks table opens with the folders table or later, by the application.
    enum class Bookmarks { OpenNow, OpenLater };
    explicit BookmarksWindow(quillon::BookmarkStore& shownStore, QWidget* parent = nullptr,
                             Bookmarks bookmarks = Bookmarks::OpenNow);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // Asks for the name of a new folder inside `parentFolder` (empty: the top level); nothing
    // when the user cancelled.
    using FolderNameAsker = std::function<std::optional<QString>(const QString& parentFolder)>;
    void setFolderNameAsker(FolderNameAsker asker) { askFolderName_ = std::move(asker); }
    // Add URL bookmarks the page this gives.
    void setCurrentPageSource(quillon::CurrentPageSource source) {
        currentPage_ = std::move(source);
    }
    // A bookmark tile opens its address through this.
    void setAddressOpener(quillon::BookmarkView::AddressOpener opener);

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;

    void tileClicked();
    void addFolder();
    void addCurrentPage();
    void deleteSelected();

    quillon::BookmarkStore& store_;
    quillon::TileList* tiles_;
    quillon::BookmarkView view_;
    QPushButton* addFolderButton_ = nullptr;
    QPushButton* addPageButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    FolderNameAsker askFolderName_;
    quillon::CurrentPageSource currentPage_;
};
