#pragma once

#include <QDialog>

#include "collections/bookmark_view.h"
#include "tables/table.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace quillon {
class TileList;
}

// The bookmark store's own window: holds the two bookmark tables, creates folders and
// bookmarks the current page into the folder it shows.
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
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormShow();
    // Takes the main window's style (and the grid colour that goes with it).
    void wearMainStyle();
    void refillFolderList();
};

extern TBookMarks1* BookMarks1;
