#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "mail/address_book.h"
#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}

namespace quillon::testing {

// Does to the address book what a user does: the name box "Edit1", the address box "Edit2",
// the contacts grid "Grid1" and the buttons "SelectBtn", "AddBtn", "SaveBtn", "DelBtn",
// "CancelBtn", "HelpBtn".
class AddressBookDriver : public WindowDriver {
public:
    explicit AddressBookDriver(Application& app);

    AddressBook& book() const { return static_cast<AddressBook&>(window()); }
    // Shows the window as the mail window's Contacts does and waits until it is on screen.
    void show() const;
    bool isShown() const { return window().isVisible(); }

    QLineEdit* nameBox() const { return find<QLineEdit>("Edit1"); }
    QLineEdit* addressBox() const { return find<QLineEdit>("Edit2"); }
    QTableView* contactsGrid() const { return find<QTableView>("Grid1"); }
    // Types into a box key by key and presses Return.
    void enter(QLineEdit* box, const QString& text) const;
    // Clicks a row of the contacts grid.
    void clickContact(int row) const;
};

}  // namespace quillon::testing
