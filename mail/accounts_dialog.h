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
    ~AccountsDialog() override;

    // (Re)opens the table on its file and shows its first row (or none).
    void openAccounts();
    // Send sends the account to the first device of the link's list, and is enabled while the
    // link has one.
    void setDeviceLink(quillon::link::DeviceLink& link);

    // Controls, named as the rest of the program knows them.
    QTabWidget* TabControl1 = nullptr;
    QWidget* TabItem1 = nullptr;  // "POP 3 Settings"
    QWidget* TabItem2 = nullptr;  // "SMTP 3 Settings"
    QLineEdit* Email = nullptr;   // bound to EMailAddress
    QPushButton* EMailBtn = nullptr;
    QLineEdit* AccountName = nullptr;  // bound to AccountName
    QLineEdit* POPServer = nullptr;    // bound to POPServer
    QLabel* Label12 = nullptr;         // the mail-server list page
    QPushButton* GoBtn = nullptr;
    QLineEdit* POPPort = nullptr;  // bound to POPPort
    QCheckBox* CHKSECURE = nullptr;
    QLineEdit* POPAccount = nullptr;   // not bound
    QLineEdit* POPPassword = nullptr;  // not bound, masked
    QPushButton* PasswordBtn = nullptr;
    QLineEdit* SMTPServer = nullptr;    // bound to SMTPServer
    QLabel* Label13 = nullptr;          // the mail-server list page
    QLineEdit* SMTPPort = nullptr;      // bound to SMTPPort
    QComboBox* cboAuthType = nullptr;   // bound to SMTPType: "None", "Simple Login"
    QLineEdit* SMTPAccount = nullptr;   // not bound
    QLineEdit* SMTPPassword = nullptr;  // not bound, masked
    QPushButton* PasswordBtn2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* SendBtn = nullptr;  // sends the account to the paired device
    QPushButton* NextBtn = nullptr;
    QPushButton* PriorBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // hidden: the account record last sent

    void AddBtnClick();
    void EditBtnClick();
    void SaveBtnClick();
    void DeleteBtnClick();
    void NextBtnClick();
    void PriorBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void GoBtnClick();
    void EMailBtnClick();
    void PasswordBtnClick();
    void PasswordBtn2Click();
    void SendBtnClick();
    void SendRecordRemote();
    // The user ticked or unticked "Use SSL Connection".
    void CHKSECUREChange();
    void POPServerExit();
    void POPPasswordExit();

    // The public page that lists the servers of common mail providers.
    static QString mailServerListAddress();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    quillon::link::DeviceLink* deviceLink_ = nullptr;
    void buildControls();
    void wireControls();
    void FormShow();
    void FormClose();
    void wearMainStyle();
    void startNewAccount(quillon::Table& table);
    void SetCHKSecure();
    bool ValidateEntry();
    void GoToWebPOP3Page();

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

    quillon::mail::MailAccounts& mailAccounts;
    quillon::Table& accountTable;
    QVector<bool> typedInto;
};

extern AccountsDialog* EMailSet1;
