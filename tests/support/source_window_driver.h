#pragma once

#include <QString>

#include "help/source_window.h"
#include "tests/support/window_driver.h"

namespace quillon::testing {

// The page-source window as a user meets it: its caption, the source it shows, the busy bar,
// and E-Mail and Help. Fetches are started on the window itself, as the Source button does.
class SourceWindowDriver : public WindowDriver {
public:
    explicit SourceWindowDriver(SourceWindow& window) : WindowDriver(window), source_(window) {}

    SourceWindow& sourceWindow() const { return source_; }
    // Fetches address as the Source button does and waits for the fetch to end; false when it
    // did not end in time.
    bool fetch(const QString& address, int timeoutMs = 15000) const;
    // The text the source view shows, and its number of rows.
    QString shownSource() const;
    int shownRows() const;
    bool busyShown() const;
    // The caption the window system shows.
    QString caption() const;

private:
    SourceWindow& source_;
};

}  // namespace quillon::testing
