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

#include "app/forms.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/net/cookie_jar.h"
#include "platform/text/source_view.h"
#include "platform/web/address_rules.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"

namespace {

struct Fetched {
    quillon::pagesource::FetchResult result;
    std::shared_ptr<quillon::text::SourceLines> lines;
};

}  // namespace

SourceWindow::SourceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), cookies_(std::make_unique<quillon::net::CookieJar>()) {
    HTMLView1 = this;
    setObjectName("HTMLView1");
    setWindowTitle("View Web Page Source");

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

SourceWindow::~SourceWindow() {
    cancel_.cancel();
    pool_.waitForDone();
}

void SourceWindow::FetchSource(const QString& address, const QString& captionPrefix) {
    const Request request{address, captionPrefix};
    if (fetching()) {
        cancel_.cancel();
        waiting_ = std::make_unique<Request>(request);
        return;
    }
    start(request);
}

void SourceWindow::start(const Request& request) {
    cancel_ = quillon::jobs::CancelToken();
    fetching_ = true;
    setBusy(true);
    quillon::jobs::runThenFinish(
        pool_, this, cancel_,
        [request, limits = Limits,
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
    fetching_ = false;
    if (waiting_) {
        // What was asked for last is what the user waits for.
        const Request next = *waiting_;
        waiting_.reset();
        start(next);
        return;
    }
    setBusy(false);
    if (lines) {
        source_ = lines->text();
        Memo1->setLines(*lines);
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
    if (event->spontaneous() || !fetching()) return;
    cancel_.cancel();
    waiting_.reset();
}

void SourceWindow::setBusy(bool busy) {
    Busy->setVisible(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// While the mail window sends or receives it refuses the forward and says so; it comes to the
// front either way.
void SourceWindow::EMailBtnClick() {
    const bool taken = EMail1->composeForward(source_);
    EMail1->show();
    EMail1->raise();
    EMail1->activateWindow();
    if (taken) EMail1->Edit2->setFocus();
}

void SourceWindow::HelpBtnClick() { HelpWindow::ShowHelp("viewing_web_page_source_code.htm"); }
