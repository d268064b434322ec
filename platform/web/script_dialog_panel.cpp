/*
 * Builds a page's script dialog as a frame laid over the top of its parent view, then runs a
 * nested event loop until it is answered. The constructor stacks an optional origin label, a
 * scrolling message, a line edit for prompts, an optional stop box and the buttons. Every way of
 * answering (buttons, Return in the line edit, Escape or Enter, abandon) goes through finish,
 * which keeps only the first answer and quits the loop. text and stopChosen are read after
 * waitForAnswer returns, and resizes of the parent, caught by an event filter, keep the panel
 * centred on it.
 */
#include "platform/web/script_dialog_panel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillon {

namespace {

// The widest the panel gets and the tallest the message area gets, in pixels.
constexpr int kWidestPanel = 480;
constexpr int kTallestMessage = 240;

// Plain text, so markup in a page's message shows as written; the label starts without a parent
// and setWidget gives it the scroll area.
QWidget* messageArea(const QString& message, QWidget* parent) {
    auto* label = new QLabel(message);
    label->setObjectName(QStringLiteral("ScriptDialogMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long message scrolls inside the panel instead of stretching it.
    auto* area = new QScrollArea(parent);
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // As tall as the message at the panel's width, up to a limit.
    const int textWidth = kWidestPanel - 48;
    // For example, a message needing 100 pixels at 432 wide gets 104, and one needing 600 is held
    // to 240 and scrolls.
    area->setFixedHeight(qMin(kTallestMessage, label->heightForWidth(textWidth) + 4));
    return area;
}

}  // namespace

// `over` becomes the parent and must not be null: its event filter is installed and
// placeOverParent measures it. An alert gets OK only, a confirm also gets Cancel, and a prompt
// also gets the line edit.
ScriptDialogPanel::ScriptDialogPanel(Kind kind, const QString& origin, const QString& message,
                                     const QString& defaultText, bool offerStop, QWidget* over)
    : QFrame(over) {
    setObjectName(QStringLiteral("ScriptDialog"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    if (!origin.isEmpty()) {
        auto* asker = new QLabel(origin, this);
        asker->setTextFormat(Qt::PlainText);
        QFont bold = asker->font();
        bold.setBold(true);
        asker->setFont(bold);
        layout->addWidget(asker);
    }
    layout->addWidget(messageArea(message, this));
    // input_ stays null unless this is a prompt, which text() and the focus proxy rely on.
    if (kind == Kind::Prompt) {
        input_ = new QLineEdit(defaultText, this);
        input_->setObjectName(QStringLiteral("ScriptDialogText"));
        layout->addWidget(input_);
    }
    if (offerStop) {
        stopBox_ = new QCheckBox(QStringLiteral("Stop dialogs from this page"), this);
        stopBox_->setObjectName(QStringLiteral("StopDialogsBox"));
        layout->addWidget(stopBox_);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ScriptDialogOk"));
    ok->setDefault(true);
    if (kind != Kind::Alert) {
        buttons->addButton(QDialogButtonBox::Cancel)
            ->setObjectName(QStringLiteral("ScriptDialogCancel"));
    }
    // Both buttons route through finish, so the first answer wins.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { finish(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { finish(false); });
    layout->addWidget(buttons);
    // Focus goes to the line edit of a prompt, else to OK, so the setFocus in waitForAnswer lands
    // there.
    setFocusProxy(input_ ? static_cast<QWidget*>(input_) : ok);
    if (input_) connect(input_, &QLineEdit::returnPressed, this, [this] { finish(true); });
    over->installEventFilter(this);
}

// A panel answered or abandoned before the wait skips the loop. The nested loop keeps the whole
// program's events running, and waiting_ points at it only while it runs, so that finish can quit
// it.
bool ScriptDialogPanel::waitForAnswer() {
    placeOverParent();
    show();
    raise();
    setFocus();
    if (!answered_) {
        QEventLoop loop;
        waiting_ = &loop;
        loop.exec();
        waiting_ = nullptr;
    }
    // Hidden only, not deleted.
    hide();
    return accepted_;
}

void ScriptDialogPanel::abandon() { finish(false); }

// Later calls are ignored, so an abandon after the user answered keeps the user's answer.
void ScriptDialogPanel::finish(bool ok) {
    if (answered_) return;
    answered_ = true;
    accepted_ = ok;
    if (waiting_) waiting_->quit();
}

QString ScriptDialogPanel::text() const { return input_ ? input_->text() : QString(); }

bool ScriptDialogPanel::stopChosen() const { return stopBox_ && stopBox_->isChecked(); }

// The event is passed on, so the parent still handles its own resize.
bool ScriptDialogPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) placeOverParent();
    return QFrame::eventFilter(watched, event);
}

// Width is up to 480 and 16 under the parent's width: a parent 1000 wide gives 480 at x 260, and a
// parent 300 wide gives 284 at x 8. The height is never taller than the parent, and the panel sits
// at the top edge.
void ScriptDialogPanel::placeOverParent() {
    const QWidget* over = parentWidget();
    const int width = qMin(kWidestPanel, over->width() - 16);
    const int height = qMin(heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height(),
                            over->height());
    setGeometry((over->width() - width) / 2, 0, width, height);
}

// Escape cancels, and Return or Enter accepts, even for an alert; any other key goes to QFrame.
void ScriptDialogPanel::keyPressEvent(QKeyEvent* event) {
    // Not a dialog window, so the keys a dialog knows are handled here.
    if (event->key() == Qt::Key_Escape) {
        finish(false);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finish(true);
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace quillon
