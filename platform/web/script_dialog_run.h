#pragma once

#include <QUrl>

namespace quillon {

// Counts the script dialogs (alert, confirm, prompt) of one tab's page, so that a page showing
// one after another cannot hold the user: from the fourth dialog in a row from one origin on,
// each offers to stop them, and once stopped that origin's dialogs are refused unseen. A dialog
// from another origin starts a new row.
class ScriptDialogRun {
public:
    enum class Verdict { Show, ShowWithStop, Refuse };

    // A dialog from `origin` asks to be shown.
    Verdict next(const QUrl& origin);
    // The user chose to stop the dialogs of the origin that asked last.
    void stop();

    static constexpr int kShownBeforeStop = 3;

private:
    QUrl origin_;
    int inRow_ = 0;
    bool stopped_ = false;
};

}  // namespace quillon
