#pragma once

#include <functional>

#include "tests/support/window_driver.h"

namespace quillon {
class Application;
}  // namespace quillon

namespace quillon::testing {

// The new-folder dialog, which shows modally: each step is given before the dialog opens.
class NewFolderDialogDriver : public WindowDriver {
public:
    explicit NewFolderDialogDriver(Application& app);

    // Runs `step` as soon as the dialog shows; a dialog left open is closed.
    void whenShown(std::function<void()> step) const;
    // Types `name` and presses OK.
    void enterName(const QString& name) const;
    // The line naming the folder the new one goes into.
    QString destination() const { return text("Label2"); }
};

}  // namespace quillon::testing
