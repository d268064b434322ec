#pragma once

#include <QVector>
#include <QWidget>
#include <functional>

#include "mail/contact_store.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace quillon {
class TableGridModel;
}

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The address book over EMailAddr.cds: names and mail addresses. "Select" hands the address
// shown to the mail window's To box (mail/address_handover.h) and closes the window. The
// contacts store reads its table on every showing and writes it back when the window closes.
class AddressBook : public QWidget {
    Q_OBJECT

public:
    explicit AddressBook(quillon::mail::ContactStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~AddressBook() override;

    // Controls, named as the rest of the program knows them.
    QLineEdit* Edit1 = nullptr;  // the name, bound to EMailName
    QLineEdit* Edit2 = nullptr;  // the address, bound to DateCreated
    QTableView* Grid1 = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void SelectBtnClick();
    void AddBtnClick();
    void SaveBtnClick();
    void DelBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 420;

    void buildControls();
    void FormShow();
    void FormClose();
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void Grid1RowChosen(int gridRow);

    // Data binding, as in the other windows: a box the user typed into writes its text into
    // the row when its editing ends, or before any command of the window runs.
    QLineEdit* boundBox(quillon::mail::ContactStore::Field field) const;
    void commitBox(quillon::mail::ContactStore::Field field);
    void commitBoundBoxes();
    void runCommand(const std::function<void()>& command);
    void showTable();

    quillon::mail::ContactStore& contactStore;
    quillon::Table& contacts;
    quillon::TableGridModel* gridModel = nullptr;
    QVector<bool> typedInto;
    bool showingRow = false;
    bool runningCommand = false;
};

extern AddressBook* EMailAddr1;
