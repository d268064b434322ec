#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>

#include "tables/table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolBar;

namespace quillon {
class ListStore;
class TableGridModel;
}  // namespace quillon

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The list editor: URL lists are created, described, renamed and deleted here, row by row over
// the lists store's definitions, whose current row it shows.
class ListEditor : public QWidget {
    Q_OBJECT

public:
    explicit ListEditor(quillon::ListStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

    // True when an address row belongs to the current list.
    bool ChkforDetail();

    // Controls, named as the rest of the program knows them.
    QToolBar* ToolBar1 = nullptr;
    QPushButton* AddListBtn = nullptr;
    QPushButton* SaveListBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* EditListBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* RunListBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // list name, bound to ListName
    QLineEdit* Edit2 = nullptr;  // description, bound to ListDesc
    QLineEdit* Edit3 = nullptr;  // icon path, not bound
    QLabel* Label5 = nullptr;    // date of the row last started or opened
    QSplitter* Splitter1 = nullptr;
    QTableView* Grid1 = nullptr;

    void AddListBtnClick();
    void SaveListBtnClick();
    void DeleteBtnClick();
    void EditListBtnClick();
    void NextBtnClick();
    void PriorBtnClick();
    void RunListBtnClick();
    void HelpBtnClick();
    void Edit3DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPanel();
    void buildGrid();
    QPushButton* addToolButton(const QString& name, const QString& caption);

    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // Starts on the first list once the tables were read, or on a new "List 1" when none.
    void showOpenedLists();
    void Edit1Change();
    void Panel1Resize();

    // Bound boxes: typed text reaches the current row when editing of a box ends.
    void commitBox(QLineEdit* box, int field);
    void commitBoundBoxes();
    // Commits the boxes, runs a toolbar command, reports table errors and shows the result.
    void runCommand(const std::function<void()>& command);
    // The grid and the boxes follow the table's current row.
    void showTable();
    void Grid1RowChosen(int gridRow);

    quillon::ListStore& store;
    quillon::Table& listsTable;  // the store's definitions
    quillon::TableGridModel* gridModel = nullptr;
    QVariant shownRowId;  // the row whose icon path the icon box holds
    bool showingRow = false;
};

extern ListEditor* AddList1;
