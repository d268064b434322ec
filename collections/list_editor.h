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
// the lists store's definitions, whose current row it shows. Running a list and the help page
// are asked for by signals.
class ListEditor : public QWidget {
    Q_OBJECT

public:
    explicit ListEditor(quillon::ListStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);

signals:
    // "Run List": the run list window is to be shown in front.
    void runListRequested();
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPanel();
    void buildGrid();
    QPushButton* addToolButton(const QString& name, const QString& caption);

    // The toolbar's commands.
    void addList();
    void saveList();
    void deleteList();
    void editList();
    void nextList();
    void priorList();
    void chooseIcon();

    void prepareToShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // Starts on the first list once the tables were read, or on a new "List 1" when none.
    void showOpenedLists();
    // True when an address row belongs to the current list.
    bool currentListHasAddresses();
    // The icon box shows the icon of the row that became current.
    void showIconOfCurrentRow();
    void fitBoxesToPanel();

    // Bound boxes: typed text reaches the current row when editing of a box ends.
    void commitBox(QLineEdit* box, int field);
    void commitBoundBoxes();
    // Commits the boxes, runs a toolbar command, reports table errors and shows the result.
    void runCommand(const std::function<void()>& command);
    // The grid and the boxes follow the table's current row.
    void showTable();
    void gridRowChosen(int gridRow);

    QToolBar* toolBar_ = nullptr;
    QWidget* boxesPanel_ = nullptr;
    QLineEdit* nameBox_ = nullptr;         // bound to ListName
    QLineEdit* descriptionBox_ = nullptr;  // bound to ListDesc
    QLineEdit* iconBox_ = nullptr;         // the icon path, not bound
    QLabel* dateCreatedLabel_ = nullptr;   // date of the row last started or opened
    QSplitter* splitter_ = nullptr;
    QTableView* listsGrid_ = nullptr;

    quillon::ListStore& store_;
    quillon::Table& listsTable_;  // the store's definitions
    quillon::TableGridModel* gridModel_ = nullptr;
    QVariant shownRowId_;  // the row whose icon path the icon box holds
    bool showingRow_ = false;
};
