#pragma once

#include <QVector>
#include <QWidget>
#include <functional>

#include "passwords/password_store.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TMaskPicture;

namespace quillon {
class TableGridModel;
}

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The password list: one row per web site with its name, address, user ID and scrambled
// password, shown from the password store.
class PasswordsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PasswordsWindow(quillon::PasswordStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~PasswordsWindow() override;

    // Controls, named as the rest of the program knows them.
    QLineEdit* Edit1 = nullptr;  // site name, bound to URLName
    QLineEdit* Edit2 = nullptr;  // site address, bound to URL
    QLineEdit* Edit3 = nullptr;  // user ID, bound to UserID
    QLineEdit* Edit4 = nullptr;  // the plain password, not bound
    QLineEdit* Edit5 = nullptr;  // hidden, bound to ID: tells that the current row changed
    TMaskPicture* Image2 = nullptr;
    QLabel* Label5 = nullptr;  // bound to DateCreated
    QTableView* Grid1 = nullptr;
    QPushButton* AddPassBtn = nullptr;
    QPushButton* SavePassBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* EditListBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* GoBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void AddPassBtnClick();
    void SavePassBtnClick();
    void DeleteBtnClick();
    void EditListBtnClick();
    void NextBtnClick();
    void PriorBtnClick();
    void GoBtnClick();
    void HelpBtnClick();
    void Image2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormShow();
    // Takes the worn style of the settings (and the grid colour that goes with it).
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    // The store read its table (again): the grid and the boxes start on its first site.
    void showOpenedTable();
    void Edit5Change();
    void Grid1RowChosen(int gridRow);

    // Data binding: boxes show the current row; a box the user typed into writes its text
    // into the row when its editing ends, or before any command of the window runs.
    QLineEdit* boundBox(int field) const;
    void commitBox(int field);
    void commitBoundBoxes();
    // Runs a command after committing the boxes, reports table errors and shows the result.
    void runCommand(const std::function<void()>& command);
    // Posts or drops the pending row by the browse rule, staying on that row.
    void settlePendingRow();
    // Re-reads the rows when none is pending, then shows the grid and the bound boxes.
    void showTable();
    void showGrid();
    void showBoundFields();
    // The creation date as the grid and its label show it.
    static QString dateText(const QVariant& value);

    quillon::PasswordStore& passwordStore;
    quillon::Table& sites;
    quillon::TableGridModel* gridModel = nullptr;
    QVector<bool> typedInto;
    bool showingRow = false;
};

extern PasswordsWindow* Passwords1;
