#include "platform/web/script_dialog_run.h"

namespace quillon {

ScriptDialogRun::Verdict ScriptDialogRun::next(const QUrl& asking) {
    if (asking != origin) {
        origin = asking;
        inRow = 0;
        stopped = false;
    }
    if (stopped) return Verdict::Refuse;
    ++inRow;
    return inRow > kShownBeforeStop ? Verdict::ShowWithStop : Verdict::Show;
}

void ScriptDialogRun::stop() { stopped = true; }

}  // namespace quillon
