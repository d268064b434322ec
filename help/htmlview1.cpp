#include "help/htmlview1.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/forms.h"
#include "mainwindow/address_rules.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/net/cookie_jar.h"

THTMLView1* HTMLView1 = nullptr;

namespace {

// The memo shows this much of a page at once; the whole follows when it is laid out.
constexpr qsizetype kBeginningChars = 64 * 1024;

}  // namespace

THTMLView1::THTMLView1(QWidget* parent)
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

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Page source");
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Memo1, 1);
    resize(640, 480);

    connect(EMailBtn, &QPushButton::clicked, this, [this] { EMailBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

THTMLView1::~THTMLView1() {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

void THTMLView1::FetchSource(const QString& address, const QString& captionPrefix) {
    const Request request{address, captionPrefix};
    if (fetching()) {
        cancelled_ = true;
        waiting_ = std::make_unique<Request>(request);
        return;
    }
    start(request);
}

void THTMLView1::start(const Request& request) {
    cancelled_ = false;
    setBusy(true);
    QThread* uiThread = thread();
    worker_ = std::thread([this, request, limits = Limits, uiThread] {
        const quillon::pagesource::FetchResult result =
            quillon::pagesource::fetch(request.address, *cookies_, limits, &cancelled_);
        auto whole = std::make_shared<std::unique_ptr<QTextDocument>>();
        if (result.ok && !cancelled_) {
            QMetaObject::invokeMethod(
                this, [this, request, result] { showBeginning(request, result); },
                Qt::QueuedConnection);
            // Laying out a large page takes long: it is done here, while the memo already
            // shows the beginning.
            if (result.text.size() > kBeginningChars) {
                *whole = std::make_unique<QTextDocument>();
                (*whole)->setUndoRedoEnabled(false);
                (*whole)->setPlainText(result.text);
                (*whole)->moveToThread(uiThread);
            }
        }
        QMetaObject::invokeMethod(
            this, [this, result, whole] { finish(result, std::move(*whole)); },
            Qt::QueuedConnection);
    });
}

void THTMLView1::showBeginning(const Request& request,
                               const quillon::pagesource::FetchResult& result) {
    if (waiting_) return;  // another address is on its way
    source_ = result.text;
    const qsizetype lineEnd = source_.lastIndexOf('\n', kBeginningChars);
    auto beginning = std::make_unique<QTextDocument>();
    beginning->setUndoRedoEnabled(false);
    beginning->setPlainText(
        source_.size() <= kBeginningChars || lineEnd < 0 ? source_ : source_.left(lineEnd + 1));
    showDocument(std::move(beginning));
    setWindowTitle(quillon::address::plainWindowTitle(request.captionPrefix + request.address));
    emit sourceShown();
}

void THTMLView1::finish(const quillon::pagesource::FetchResult& result,
                        std::unique_ptr<QTextDocument> whole) {
    worker_.join();
    if (waiting_) {
        // What was asked for last is what the user waits for.
        const Request next = *waiting_;
        waiting_.reset();
        start(next);
        return;
    }
    setBusy(false);
    // A fetch given up because the window closed is no failure to report.
    if (!result.ok && !cancelled_) quillon::DialogService::instance().showError(this, result.error);
    if (whole) showDocument(std::move(whole));
    emit fetchFinished();
}

void THTMLView1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous() || !fetching()) return;
    cancelled_ = true;
    waiting_.reset();
}

void THTMLView1::showDocument(std::unique_ptr<QTextDocument> document) {
    document->setParent(Memo1);
    document->setDefaultFont(Memo1->font());
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    QTextDocument* previous = shownDocument_;
    shownDocument_ = document.release();
    // The beginning shown so far stays where the user scrolled it.
    const int top = Memo1->verticalScrollBar()->value();
    const int left = Memo1->horizontalScrollBar()->value();
    Memo1->setDocument(shownDocument_);
    Memo1->verticalScrollBar()->setValue(top);
    Memo1->horizontalScrollBar()->setValue(left);
    // A large page takes a while to free: after the new one is painted.
    if (previous) previous->deleteLater();
}

void THTMLView1::setBusy(bool busy) {
    Busy->setVisible(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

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
