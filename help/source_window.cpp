/*
 * Shows the HTML source of an address, fetched away from the window's thread. fetchSource either
 * starts a job at once or, while one runs, cancels it and keeps the newest request in waiting_.
 * start runs pagesource::fetch and the cutting into SourceLines on pool_; finish then either
 * starts the waiting request or shows the rows under a new caption and emits sourceShown, or
 * reports the failure. fetching_, waiting_ and cancel_ are shared by these steps. Hiding the
 * window cancels the fetch, and the destructor cancels and then waits for the pool.
 */
#include "help/source_window.h"

#include <QFontDatabase>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_service.h"
#include "platform/net/cookie_jar.h"
#include "platform/text/source_view.h"
#include "platform/web/address_rules.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"

namespace {

// What a job hands to finish: the fetch outcome and, only when it succeeded and was not cancelled
// by the job's end, the source already cut into rows; lines stays null otherwise.
struct Fetched {
    quillon::pagesource::FetchResult result;
    std::shared_ptr<quillon::text::SourceLines> lines;
};

}  // namespace

SourceWindow::SourceWindow(QWidget* parent)
    : AbstractSourceWindow(parent, Qt::Window),
      cookies_(std::make_unique<quillon::net::CookieJar>()) {
    setObjectName("HTMLView1");
    setWindowTitle("View Web Page Source");

    toolBar_ = new QToolBar("ToolBar1", this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    mailButton_ = new QPushButton("EMail");
    mailButton_->setObjectName("EMailBtn");
    helpButton_ = new QPushButton("Help");
    helpButton_->setObjectName("HelpBtn");
    busyBar_ = new QProgressBar;
    busyBar_->setObjectName("Busy");
    busyBar_->setAccessibleName("Fetching the page source");
    // A range of 0 to 0 turns the bar into an endless busy indicator, since no progress is known.
    busyBar_->setRange(0, 0);
    busyBar_->setMaximumWidth(120);
    busyBar_->hide();
    toolBar_->addWidget(mailButton_);
    // The expanding spacer keeps E-Mail at the left edge and pushes the busy bar and Help to the
    // right.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    toolBar_->addWidget(busyBar_);
    toolBar_->addWidget(helpButton_);

    sourceView_ = new quillon::text::SourceView;
    sourceView_->setObjectName("Memo1");
    sourceView_->setAccessibleName("Page source");
    sourceView_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar_);
    layout->addWidget(sourceView_, 1);
    resize(640, 480);

    // Forwards source_, the last source shown, not what a fetch under way will bring; it is empty
    // until a fetch has succeeded.
    connect(mailButton_, &QPushButton::clicked, this, [this] { emit forwardRequested(source_); });
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { emit helpRequested("viewing_web_page_source_code.htm"); });
}

SourceWindow::~SourceWindow() {
    // Cancel first so a running fetch can give up early, then wait: the job reads cookies_ through
    // a raw pointer, so it must end before the members go.
    cancel_.cancel();
    pool_.waitForDone();
}

void SourceWindow::fetchSource(const QString& address, const QString& captionPrefix) {
    const Request request{address, captionPrefix};
    // Of three quick calls, the first is cancelled, the second is replaced in waiting_ by the
    // third, and only the first and third are ever fetched.
    if (fetching()) {
        cancel_.cancel();
        waiting_ = std::make_unique<Request>(request);
        return;
    }
    start(request);
}

void SourceWindow::start(const Request& request) {
    // A fresh token for each fetch, so the cancel that ended the previous one does not carry over
    // into this one.
    cancel_ = quillon::jobs::CancelToken();
    fetching_ = true;
    setBusy(true);
    // The job captures the request and the limits by value, so later setFetchLimits or fetchSource
    // calls leave it unchanged; it captures the jar by raw pointer.
    quillon::jobs::runThenFinish(
        pool_, this, cancel_,
        [request, limits = limits_,
         cookies = cookies_.get()](const quillon::jobs::CancelToken& token) {
            Fetched fetched{
                quillon::pagesource::fetch(request.address, *cookies, limits, token.flagAddress()),
                nullptr};
            // Cutting a large page into rows takes a moment: done here, not on the window's
            // thread.
            if (fetched.result.ok && !token.cancelled())
                fetched.lines = std::make_shared<quillon::text::SourceLines>(fetched.result.text);
            return fetched;
        },
        [this, request](const Fetched& fetched) {
            finish(request, fetched.result, fetched.lines);
        });
}

void SourceWindow::finish(const Request& request, const quillon::pagesource::FetchResult& result,
                          const std::shared_ptr<quillon::text::SourceLines>& lines) {
    // Cleared before start(next) below, which sets it again for the waiting request.
    fetching_ = false;
    // The finished fetch's outcome is dropped here, even a success: the busy bar stays on and no
    // signal fires, so fetchFinished fires once, for the last request.
    if (waiting_) {
        // What was asked for last is what the user waits for.
        const Request next = *waiting_;
        waiting_.reset();
        start(next);
        return;
    }
    setBusy(false);
    // With no rows and an ok result (cancelled after fetching), or a failure after cancelling,
    // nothing is shown or reported; only fetchFinished is emitted.
    if (lines) {
        source_ = lines->text();
        sourceView_->setLines(*lines);
        setWindowTitle(quillon::address::plainWindowTitle(request.captionPrefix + request.address));
        emit sourceShown();
    } else if (!result.ok && !cancel_.cancelled()) {
        // A fetch given up because the window closed is no failure to report.
        quillon::DialogService::instance().showError(this, result.error);
    }
    emit fetchFinished();
}

void SourceWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring; the style is worn again
    // only when the program shows the window.
    if (!event->spontaneous()) wearMainStyle();
}

void SourceWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void SourceWindow::wearMainStyle() {
    if (settings_) setStyleSheet(settings_->styleSheet());
}

void SourceWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hide by the window system, such as minimising, lets the fetch run on; a hide by the
    // program cancels it and drops the waiting request, and finish then reports no error.
    if (event->spontaneous() || !fetching()) return;
    cancel_.cancel();
    waiting_.reset();
}

void SourceWindow::setBusy(bool busy) {
    busyBar_->setVisible(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}
