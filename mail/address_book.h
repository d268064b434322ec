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
// shown on (addressChosen, which the Application gives the mail window's To box) and closes the
// window. The contacts store reads its table on every showing and writes it back when the
// window closes.
class AddressBook : public QWidget {
    Q_OBJECT

public:
    explicit AddressBook(quillon::mail::ContactStore& store, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~AddressBook() override;

signals:
    // "Select": the address box's text, saved or not.
    void addressChosen(const QString& address);
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 420;

    void buildControls();
    void prepareShowing();
    void closeContacts();
    void wearMainStyle();
    void gridRowChosen(int gridRow);

    void selectAddress();
    void newContact();
    void saveShownContact();
    void deleteShownContact();
    quillon::SettingsStore* settings_ = nullptr;

    // Data binding, as in the other windows: a box the user typed into writes its text into
    // the row when its editing ends, or before any command of the window runs.
    QLineEdit* boundBox(quillon::mail::ContactStore::Field field) const;
    void commitBox(quillon::mail::ContactStore::Field field);
    void commitBoundBoxes();
    void runCommand(const std::function<void()>& command);
    void showTable();

    quillon::mail::ContactStore& contactStore_;
    quillon::Table& contacts_;
    quillon::TableGridModel* gridModel_ = nullptr;
    QVector<bool> typedInto_;
    bool showingRow_ = false;
    bool runningCommand_ = false;

    QLineEdit* nameBox_ = nullptr;     // bound to EMailName
    QLineEdit* addressBox_ = nullptr;  // bound to DateCreated
    QTableView* contactsGrid_ = nullptr;
    QPushButton* selectButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};
