/*
 * Drives the application's new-folder dialog through the shared window driver: a step is queued
 * with whenShown before the modal dialog opens, and enterName fills the name box and confirms.
 */
#include "tests/support/new_folder_dialog_driver.h"

#include "app/application.h"
#include "collections/new_folder_dialog.h"
#include "tests/support/modal_step.h"

namespace quillon::testing {

NewFolderDialogDriver::NewFolderDialogDriver(Application& app)
    : WindowDriver(app.newFolderDialog()) {}

void NewFolderDialogDriver::whenShown(std::function<void()> step) const {
    testing::whenShown(window(), std::move(step));
}

void NewFolderDialogDriver::enterName(const QString& name) const {
    type("Edit1", name);
    press("OKBtn");
}

}  // namespace quillon::testing
