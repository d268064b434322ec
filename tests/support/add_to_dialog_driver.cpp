/*
 * Works the add-to dialog's combos and destination radios by object name, and gives the dialog a
 * fixed page in place of the browser's current one.
 */
#include "tests/support/add_to_dialog_driver.h"

#include <QComboBox>
#include <QRadioButton>

#include "app/application.h"
#include "collections/add_to_dialog.h"

namespace quillon::testing {

AddToDialogDriver::AddToDialogDriver(Application& app) : WindowDriver(app.addToDialog()) {}

void AddToDialogDriver::choose(const QString& combo, const QString& item) const {
    auto* box = find<QComboBox>(combo);
    // If the combo is missing, the method returns without failing the test itself. A missing item
    // fails the test and leaves the current index unchanged.
    if (!box) return;
    const int index = box->findText(item);
    if (index < 0) {
        ADD_FAILURE() << combo.toStdString() << " has no item " << item.toStdString();
        return;
    }
    box->setCurrentIndex(index);
}

QStringList AddToDialogDriver::items(const QString& combo) const {
    QStringList texts;
    if (const auto* box = find<QComboBox>(combo)) {
        // Gives an empty list when the combo is not found.
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
    return texts;
}

QString AddToDialogDriver::destinationsOn() const {
    QString on;
    // Each checked radio adds its letter in the fixed order L, B, T, so two checked radios give,
    // for example, "LB".
    if (find<QRadioButton>("RDLIST")->isChecked()) on += "L";
    if (find<QRadioButton>("RDBOOKMARK")->isChecked()) on += "B";
    if (find<QRadioButton>("RDTOOLBAR")->isChecked()) on += "T";
    return on;
}

void AddToDialogDriver::showPage(const CurrentPage& page) const {
    // The lambda captures page by value, so the dialog gets the same page on every ask, whatever
    // later happens to the caller's object.
    static_cast<AddToDialog&>(window()).setCurrentPageSource([page] { return page; });
}

}  // namespace quillon::testing
