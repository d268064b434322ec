#pragma once

#include <QDialog>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_view.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace quillon {
class BookmarkStore;
class TileList;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The bookmark store's own window: creates, renames and deletes folders and bookmarks, and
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

    QToolBar* ToolBar1 = nullptr;
    QPushButton* AddFolderBtn = nullptr;
    QPushButton* AddURLBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Label1 = nullptr;

    quillon::TileList* TileList1;

    quillon::BookmarkView BookMarkView;
    void LoadBookMarks();
    void LoadBookMarkURLs();
    void BookMarkSelected();

    void TileList1TileClick();
    void AddFolderBtnClick();
    void AddFoldertoBookMarks();
    void AddURLBtnClick();
    void AddURLtoBookMarks();
    void DeleteBtnClick();
    void HelpBtnClick();

    // Asks whether to delete what a tile stands for (a folder with all it holds after a second
    // question naming how much that is) and removes it from the store. True when removed.
    bool DeleteFavorite(const quillon::Favorite& favorite, QWidget* asker);
    struct RenameResult {
        bool renamed = false;
        QString status;
    };
    // Renames the stored folder (which carries what it holds) or bookmark; a name that is
    // blank or taken is refused, and the status says so.
    RenameResult RenameFavorite(const quillon::Favorite& favorite, const QString& newName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    bool deleteFolder(const quillon::Favorite& folder, QWidget* asker);

    quillon::BookmarkStore& store;
};

extern BookmarksWindow* BookMarks1;
