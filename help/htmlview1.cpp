/*
 * Runs the page-source window. FetchSource() hands a request to a single worker thread, which
 * fetches the page, cuts it into lines and posts the result back to finish() on the window's
 * thread. While a worker runs, a new request sets the shared cancelled_ flag and waits in
 * waiting_; finish() joins the worker and starts that request instead of showing the stale result.
 * Hiding the window by program cancels the fetch, and the destructor cancels and joins.
 */
#include "help/htmlview1.h"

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

#include "app/forms.h"
#include "mainwindow/address_rules.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/net/cookie_jar.h"
#include "platform/text/source_view.h"

THTMLView1::THTMLView1(QWidget* parent)
    : QWidget(parent, Qt::Window), cookies_(std::make_unique<quillon::net::CookieJar>()) {
    // Points the global declared in the header at this window.
    HTMLView1 = this;
    setObjectName("HTMLView1");
    setWindowTitle("View Web Page Source");
    if (Quillon1) Quillon1->FollowStyle(this, [this] { wearMainStyle(); });

    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    EMailBtn = new QPushButton("EMail");
    EMailBtn->setObjectName("EMailBtn");
    HelpBtn = new QPushButton("Help");
    HelpBtn->setObjectName("HelpBtn");
    Busy = new QProgressBar;
    Busy->setObjectName("Busy");
    Busy->setAccessibleName("Fetching the page source");
    // A range of 0 to 0 makes the bar an endless busy indicator, not a percentage.
    Busy->setRange(0, 0);
    Busy->setMaximumWidth(120);
    Busy->hide();
    ToolBar1->addWidget(EMailBtn);
    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    ToolBar1->addWidget(Busy);
    ToolBar1->addWidget(HelpBtn);

    Memo1 = new quillon::text::SourceView;
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Page source");
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Memo1, 1);
    resize(640, 480);

    connect(EMailBtn, &QPushButton::clicked, this, [this] { EMailBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

THTMLView1::~THTMLView1() {
    // Cancel first so a running fetch gives up sooner, then wait for the worker, which reads
    // members through this.
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

void THTMLView1::FetchSource(const QString& address, const QString& captionPrefix) {
    const Request request{address, captionPrefix};
    // No second thread is started: the running fetch is cancelled and any earlier waiting request
    // is replaced, so only the last one asked for is started.
    if (fetching()) {
        cancelled_ = true;
        waiting_ = std::make_unique<Request>(request);
        return;
    }
    start(request);
}

void THTMLView1::start(const Request& request) {
    // Reset before the thread starts, or a cancel left from the previous fetch would stop this one
    // at once.
    cancelled_ = false;
    setBusy(true);
    // Limits is copied into the lambda; cookies_ and cancelled_ are read through this while the
    // thread runs.
    worker_ = std::thread([this, request, limits = Limits] {
        const quillon::pagesource::FetchResult result =
            quillon::pagesource::fetch(request.address, *cookies_, limits, &cancelled_);
        // Cutting a large page into rows takes a moment: done here, not on the window's thread.
        std::shared_ptr<quillon::text::SourceLines> lines;
        if (result.ok && !cancelled_)
            lines = std::make_shared<quillon::text::SourceLines>(result.text);
        // Queued on this object, so finish runs on the window's thread and the worker never
        // touches widgets.
        QMetaObject::invokeMethod(
            this, [this, request, result, lines] { finish(request, result, lines); },
            Qt::QueuedConnection);
    });
}

void THTMLView1::finish(const Request& request, const quillon::pagesource::FetchResult& result,
                        const std::shared_ptr<quillon::text::SourceLines>& lines) {
    // Posting this call is the worker's last step, so the join waits at most for the thread to end
    // and frees worker_ for the next start.
    worker_.join();
    if (waiting_) {
        // What was asked for last is what the user waits for.
        const Request next = *waiting_;
        waiting_.reset();
        start(next);
        return;
    }
    setBusy(false);
    // lines is null when the fetch failed or was cancelled, so a cancelled fetch shows nothing.
    if (lines) {
        source_ = lines->text();
        Memo1->setLines(*lines);
        setWindowTitle(quillon::address::plainWindowTitle(request.captionPrefix + request.address));
        emit sourceShown();
    } else if (!result.ok && !cancelled_) {
        // A fetch given up because the window closed is no failure to report.
        quillon::DialogService::instance().showError(this, result.error);
    }
    // Emitted for every fetch not replaced by a waiting request, whether it succeeded or not.
    emit fetchFinished();
}

void THTMLView1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) wearMainStyle();
}

void THTMLView1::wearMainStyle() {
    if (Quillon1) setStyleSheet(Quillon1->styleSheet());
}

void THTMLView1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hides coming from the window system leave the fetch running; a hide by the program cancels
    // it and drops any waiting request.
    if (event->spontaneous() || !fetching()) return;
    cancelled_ = true;
    waiting_.reset();
}

void THTMLView1::setBusy(bool busy) {
    Busy->setVisible(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Replaces only the first line of the mail text with the source shown, keeping the rest, then sets
// the mail window to forward and brings it up; source_ stays empty until a fetch has succeeded.
void THTMLView1::EMailBtnClick() {
    EMail1->Memo1->setPlainText(
        quillon::pagesource::withSourceAsFirstLine(EMail1->Memo1->toPlainText(), source_));
    EMail1->SendBtn->setText("Send");
    EMail1->EMAIL_MODE = "N";
    EMail1->Label9->setText(" - Forward Message - ");
    EMail1->REPLYFORWRD_FLG = "F";
    EMail1->Edit2->setFocus();
    EMail1->Msg.body.clear();
    EMail1->show();
    EMail1->raise();
    EMail1->activateWindow();
    EMail1->Edit2->setFocus();
}

void THTMLView1::HelpBtnClick() { THelpWin1::ShowHelp("viewing_web_page_source_code.htm"); }
