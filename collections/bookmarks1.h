#pragma once

#include <QDialog>
#include <functional>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_view.h"
#include "tables/table.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace quillon {
class TileList;
}

// The bookmark store's own window: holds the two bookmark tables, creates, renames and deletes
// folders and bookmarks, and bookmarks the current page into the folder it shows.
class TBookMarks1 : public QDialog {
    Q_OBJECT

public:
    // Whether the bookmarks table opens with the folders table or later, by OpenDataFile8.
    enum class Bookmarks { OpenNow, OpenLater };
    explicit TBookMarks1(QWidget* parent = nullptr, Bookmarks bookmarks = Bookmarks::OpenNow);
    ~TBookMarks1() override;

    // The key orders of the folders and bookmarks tables.
    static constexpr const char* FolderOrder = "ParentFldr;Folder";
    static constexpr const char* BookmarkOrder = "ParentFldr;Folder;URL";
    // The fields a bookmark outside every folder leaves empty.
    static constexpr const char* TopLevelFields = "ParentFldr;Folder";

    QToolBar* ToolBar1 = nullptr;
    QPushButton* AddFolderBtn = nullptr;
    QPushButton* AddURLBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Label1 = nullptr;

    quillon::Table ClientDataSet7;  // FavFolders.cds
    quillon::Table ClientDataSet8;  // FavDetl.cds
    quillon::TileList* TileList1;
    // Reopen the tables (also after their files were replaced) and reload the shown level;
    // OpenDataFile7 also refills the add-to dialog's folder list.
    void OpenDataFile7();
    void OpenDataFile8();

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
    // question naming how much that is), removes it from the tables and shows the change in
    // every view. True when removed.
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
    // Takes the main window's style (and the grid colour that goes with it).
    void wearMainStyle();
    void refillFolderList();
    bool deleteFolder(const quillon::Favorite& folder, QWidget* asker);
    RenameResult renameFolder(const quillon::Favorite& folder, const QString& newName);
    // Moves both views where `follow` puts them and shows the tables as they are now.
    void showStoreChange(const std::function<void(quillon::FolderStack&)>& follow);
};

extern TBookMarks1* BookMarks1;
