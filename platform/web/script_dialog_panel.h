#pragma once

#include <QFrame>

class QCheckBox;
class QEventLoop;
class QLineEdit;

namespace quillon {

// A page's script dialog (alert, confirm or prompt), shown as a panel at the top of the page's
// own view rather than as a window of its own: it holds only that view, and the rest of the
// program keeps working while it waits.
class ScriptDialogPanel : public QFrame {
    Q_OBJECT

public:
    enum class Kind { Alert, Confirm, Prompt };

    // `origin` names who asks (empty for a local page); `offerStop` adds the choice to stop
    // the page's dialogs.
    ScriptDialogPanel(Kind kind, const QString& origin, const QString& message,
                      const QString& defaultText, bool offerStop, QWidget* over);

    // Shows the panel and handles events until it is answered or abandoned; true for OK.
    bool waitForAnswer();
    // Ends the wait as if cancelled (the page's tab closed).
    void abandon();

    QString text() const;
    bool stopChosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(bool ok);
    void placeOverParent();

    QLineEdit* input_ = nullptr;
    QCheckBox* stopBox_ = nullptr;
    QEventLoop* waiting_ = nullptr;
    bool answered_ = false;
    bool accepted_ = false;
};

}  // namespace quillon
