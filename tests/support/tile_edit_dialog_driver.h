#pragma once

#include <functional>

#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}  // namespace quillon

namespace quillon::testing {

// The rename and delete dialog of the main window's tile menu, which shows modally: each step
// is given before the dialog opens.
class TileEditDialogDriver : public WindowDriver {
public:
    explicit TileEditDialogDriver(Application& app);

    // Runs `step` as soon as the dialog shows; a dialog left open is closed.
    void whenShown(std::function<void()> step) const;
    // Types `name` and presses OK.
    void rename(const QString& name) const;
    QString name() const { return text("Edit1"); }
    QString status() const { return text("StatusLabel"); }
};

}  // namespace quillon::testing
