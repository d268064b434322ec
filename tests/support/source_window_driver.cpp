/*
 * Drives the page-source window: fetch shows it, starts a fetch and waits for the fetchFinished
 * signal, while the readers look up the source view and busy indicator by name.
 */
#include "tests/support/source_window_driver.h"

#include <QSignalSpy>
#include <QWindow>

#include "platform/text/source_view.h"

namespace quillon::testing {

bool SourceWindowDriver::fetch(const QString& address, int timeoutMs) const {
    QSignalSpy finished(&source_, &SourceWindow::fetchFinished);
    source_.show();
    source_.fetchSource(address, "View Web Page Source for - ");
    // The spy exists before the fetch starts, so a signal emitted during fetchSource itself is
    // already counted and no wait is needed.
    return finished.count() > 0 || finished.wait(timeoutMs);
}

QString SourceWindowDriver::shownSource() const {
    const auto* view = find<text::SourceView>("Memo1");
    return view ? view->toPlainText() : QString();
}

int SourceWindowDriver::shownRows() const {
    const auto* view = find<text::SourceView>("Memo1");
    return view ? view->lines().rowCount() : -1;
}

bool SourceWindowDriver::busyShown() const { return find("Busy")->isVisibleTo(&source_); }

QString SourceWindowDriver::caption() const {
    return source_.windowHandle() ? source_.windowHandle()->title() : QString();
}

}  // namespace quillon::testing
