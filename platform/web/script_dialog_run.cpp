/*
 * Decides for each dialog whether it is shown, shown with a stop choice, or refused.
 */
#include "platform/web/script_dialog_run.h"

namespace quillon {

ScriptDialogRun::Verdict ScriptDialogRun::next(const QUrl& asking) {
    // A new origin resets the count and the stop, so the fourth dialog in a row shows the stop
    // choice.
    if (asking != origin_) {
        origin_ = asking;
        inRow_ = 0;
        stopped_ = false;
    }
    if (stopped_) return Verdict::Refuse;
    ++inRow_;
    return inRow_ > kShownBeforeStop ? Verdict::ShowWithStop : Verdict::Show;
}

void ScriptDialogRun::stop() { stopped_ = true; }

}  // namespace quillon
