#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "mail/engine/mail_window.h"
#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}

namespace quillon::testing {

// Does to the mail window what a user does, and reads what it shows. Controls are found by
// their object names.
class MailWindowDriver : public WindowDriver {
public:
    explicit MailWindowDriver(Application& app);

    MailWindow& mailWindow() const { return static_cast<MailWindow&>(window()); }
    // Shows the window as the main window's button does and waits until it is on screen.
    void show() const;

    QComboBox* accountsBox() const { return find<QComboBox>("CMBACCOUNTS"); }
    QStringList accounts() const;
    QLineEdit* fromBox() const { return find<QLineEdit>("Edit1"); }
    QLineEdit* toBox() const { return find<QLineEdit>("Edit2"); }
    QLineEdit* ccBox() const { return find<QLineEdit>("Edit3"); }
    QLineEdit* subjectBox() const { return find<QLineEdit>("Edit4"); }
    QPlainTextEdit* messageBox() const { return find<QPlainTextEdit>("Memo1"); }
    QLineEdit* zipPathBox() const { return find<QLineEdit>("Edit5"); }
    QCheckBox* zipCheck() const { return find<QCheckBox>("CHKZIP"); }
    QListWidget* attachmentList() const { return find<QListWidget>("ListBox1"); }
    QStringList attachments() const;
    QTableView* messagesGrid() const { return find<QTableView>("StringGrid1"); }
    QWidget* composePanel() const { return find("ComposePanel"); }
    QLabel* modeLabel() const { return find<QLabel>("Label9"); }
    QLabel* dateLabel() const { return find<QLabel>("Label10"); }
    QLabel* statusLabel() const { return find<QLabel>("Label1"); }
    QProgressBar* busyIndicator() const { return find<QProgressBar>("AniIndicator1"); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }

    // Clicks a row of the received-messages grid.
    void clickMessage(int row) const;
    // Double-clicks an entry of the attachment list.
    void doubleClickAttachment(int row) const;
};

}  // namespace quillon::testing
