#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "mail/accounts_dialog.h"
#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}

namespace quillon::testing {

// Types into a box key by key, as the user does, and ends its editing with Return; a refusal
// is reported once the handler has returned, so pending events are run afterwards.
void typeAndReturn(QLineEdit* box, const QString& text);

// Does to the mail setup dialog what a user does. Its boxes are named as the account fields
// ("Email", "AccountName", "POPServer", "POPPort", "POPAccount", "POPPassword", "SMTPServer",
// "SMTPPort", "SMTPAccount", "SMTPPassword"), its buttons "AddBtn", "SaveBtn", "OKBtn"…
class AccountsDialogDriver : public WindowDriver {
public:
    explicit AccountsDialogDriver(Application& app);

    AccountsDialog& dialog() const { return static_cast<AccountsDialog&>(window()); }
    // Shows the dialog as the mail window's SetUp does, without blocking the test.
    void show() const;
    bool isShown() const { return window().isVisible(); }

    QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
    // Types into the box named `name` and presses Return.
    void enter(const QString& name, const QString& text) const { typeAndReturn(box(name), text); }
    QCheckBox* secureCheck() const { return find<QCheckBox>("CHKSECURE"); }
    QComboBox* loginKindBox() const { return find<QComboBox>("cboAuthType"); }
    QTabWidget* tabs() const { return find<QTabWidget>("TabControl1"); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
};

}  // namespace quillon::testing
