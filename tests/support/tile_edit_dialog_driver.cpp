/*
 * Binds the generic window driver to the application's tile edit dialog. A rename fills Edit1
 * through one input-method commit and then clicks OKBtn.
 */
#include "tests/support/tile_edit_dialog_driver.h"

#include "app/application.h"
#include "collections/tile_edit_dialog.h"
#include "tests/support/modal_step.h"

namespace quillon::testing {

TileEditDialogDriver::TileEditDialogDriver(Application& app) : WindowDriver(app.tileEditDialog()) {}

void TileEditDialogDriver::whenShown(std::function<void()> step) const {
    testing::whenShown(window(), std::move(step));
}

void TileEditDialogDriver::rename(const QString& name) const {
    // The whole box is selected before the commit, so the new name replaces the old one instead of
    // being added to it.
    type("Edit1", name);
    press("OKBtn");
}

}  // namespace quillon::testing
