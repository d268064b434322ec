#pragma once

#include <QStringList>

#include "collections/current_page.h"
#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}  // namespace quillon

namespace quillon::testing {

// The add-to dialog as a user works it. Its combos are "CMBLIST" (lists) and "CMBBOOKMARKS"
// (bookmark folders), its destinations the radios "RDLIST", "RDBOOKMARK" and "RDTOOLBAR".
class AddToDialogDriver : public WindowDriver {
public:
    explicit AddToDialogDriver(Application& app);

    // Picks the item `item` of a combo (it must be there).
    void choose(const QString& combo, const QString& item) const;
    QStringList items(const QString& combo) const;
    // Which destinations are on, as "L", "B", "T"; empty when none.
    QString destinationsOn() const;
    QString status() const { return text("Label1"); }
    // Makes `page` the page the current browser tab shows, as far as this dialog asks.
    void showPage(const CurrentPage& page) const;
};

}  // namespace quillon::testing
