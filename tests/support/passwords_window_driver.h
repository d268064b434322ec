#pragma once

#include <QString>
#include <QStringList>

#include "passwords/passwords_window.h"
#include "tests/support/window_driver.h"

class QTableView;
class MaskPicture;

namespace quillon::testing {

// The password window as a user meets it: the boxes "Edit1" (site name), "Edit2" (address),
// "Edit3" (user ID) and "Edit4" (password), the buttons "AddPassBtn", "SavePassBtn", "DeleteBtn",
// "EditListBtn", "NextBtn", "PriorBtn", "GoBtn" and "HelpBtn", the date label "Label5", the grid
// and the eye picture.
class PasswordsWindowDriver : public WindowDriver {
public:
    explicit PasswordsWindowDriver(PasswordsWindow& window) : WindowDriver(window) {}

    // Presses a button as a program does, shown or not: the window need not be on screen.
    void click(const QString& button) const;
    // Types a site's name, address, user ID and password into the four boxes.
    void fillBoxes(const QString& name, const QString& address, const QString& userId,
                   const QString& password) const;
    // What the four boxes show: name, address, user ID, password.
    QStringList shownSite() const;
    QTableView* grid() const;
    MaskPicture* maskPicture() const;
};

}  // namespace quillon::testing
