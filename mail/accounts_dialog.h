#pragma once

#include <QDialog>
#include <functional>

#include "mail/account_record.h"
#include "mail/mail_accounts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quillon {
class SettingsStore;
}  // namespace quillon

// The mail account setup dialog over EMailCfg.cds: one row per account with its POP3 and SMTP
// settings, edited row by row in the accounts store's table. OK makes the boxes shown the current
// mail account (mail/account_current.h); closing writes the table and closes it, and the mail
// window follows the store. While shown, the dialog shows the row an account received from the
// paired device was stored in.
namespace quillon::link {
class DeviceLink;
}  // namespace quillon::link

class AccountsDialog : public QDialog {
    Q_OBJECT

public:
    explicit AccountsDialog(quillon::mail::MailAccounts& accounts, QWidget* parent = nullptr);
    // The window wears the style of these settings and follows it while shown.
    void setSettingsStore(quillon::SettingsStore& settings);
    ~AccountsDialog() override;

    // (Re)opens the table on its file and shows its first row (or none).
    void openAccounts();
    // Send sends the account to the first device of the link's list, and is enabled while the
    // link has one.
    void setDeviceLink(quillon::link::DeviceLink& link);

    // The public page that lists the servers of common mail providers.
    static QString mailServerListAddress();

    void done(int result) override;

signals:
    void helpRequested(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    quillon::link::DeviceLink* deviceLink_ = nullptr;
    void buildControls();
    void wireControls();
    void prepareShowing();
    void closeAccounts();
    void wearMainStyle();
    quillon::SettingsStore* settings_ = nullptr;
    void startNewAccount(quillon::Table& table);
    void showSecureTick();
    bool requiredBoxesFilled();

    // The buttons.
    void addAccount();
    void editAccount();
    void saveAccount();
    void deleteAccount();
    void nextAccount();
    void priorAccount();
    void confirm();
    void openServerList();
    void copyAddressToAccounts();
    void togglePopPasswordShown();
    void toggleSmtpPasswordShown();
    // The account shown goes to the first listed device.
    void sendAccount();
    void sendRecordToDevice();
    // The user ticked or unticked "Use SSL Connection".
    void secureTicked();
    void popServerLeft();
    void popPasswordLeft();

    // Data binding: a bound box the user typed into writes its text into the row when its
    // editing ends, or before any command of the dialog runs.
    QLineEdit* boundBox(int field) const;
    void commitBox(int field);
    void commitBoundBoxes();
    // Starts editing the current row, or a new row on an empty table.
    void editRow();
    bool hasRow() const;
    // Runs a command after committing the boxes and reports a failure once.
    void runCommand(const std::function<void()>& command);
    // Shows the current row in the bound boxes, and its user names and plain passwords in the
    // four unbound ones.
    void showRow();
    void showBoundFields();
    void showAccountBoxes();
    // A short reason why Save cannot store the boxes; empty when it can.
    QString saveProblem() const;

    quillon::mail::MailAccounts& mailAccounts_;
    quillon::Table& accountTable_;
    QVector<bool> typedInto_;

    QTabWidget* tabs_ = nullptr;
    QWidget* popPage_ = nullptr;     // "POP 3 Settings"
    QWidget* smtpPage_ = nullptr;    // "SMTP 3 Settings"
    QLineEdit* emailBox_ = nullptr;  // bound to EMailAddress
    QPushButton* copyAddressButton_ = nullptr;
    QLineEdit* accountNameBox_ = nullptr;  // bound to AccountName
    QLineEdit* popServerBox_ = nullptr;    // bound to POPServer
    QLabel* popServerList_ = nullptr;      // the mail-server list page
    QPushButton* goButton_ = nullptr;
    QLineEdit* popPortBox_ = nullptr;  // bound to POPPort
    QCheckBox* secureCheck_ = nullptr;
    QLineEdit* popAccountBox_ = nullptr;   // not bound
    QLineEdit* popPasswordBox_ = nullptr;  // not bound, masked
    QPushButton* popPasswordButton_ = nullptr;
    QLineEdit* smtpServerBox_ = nullptr;    // bound to SMTPServer
    QLabel* smtpServerList_ = nullptr;      // the mail-server list page
    QLineEdit* smtpPortBox_ = nullptr;      // bound to SMTPPort
    QComboBox* loginKindBox_ = nullptr;     // bound to SMTPType: "None", "Simple Login"
    QLineEdit* smtpAccountBox_ = nullptr;   // not bound
    QLineEdit* smtpPasswordBox_ = nullptr;  // not bound, masked
    QPushButton* smtpPasswordButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* sendButton_ = nullptr;  // sends the account to the paired device
    QPushButton* nextButton_ = nullptr;
    QPushButton* priorButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPlainTextEdit* sentRecordBox_ = nullptr;  // hidden: the account record last sent
};
