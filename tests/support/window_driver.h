#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace quillon::testing {

// Does to a window what a user does: types into a box, presses a button, presses a key, reads
// what a control shows. Controls are found by their object name or, failing that, by their
// accessible name; a control that is not there fails the test.
class WindowDriver {
public:
    explicit WindowDriver(QWidget& window) : window_(window) {}

    QWidget& window() const { return window_; }

    // The control named `name` (object name first, then accessible name), or nullptr with a
    // test failure.
    template <class Control = QWidget>
    Control* find(const QString& name) const {
        Control* control = window_.findChild<Control*>(name);
        if (!control) {
            for (Control* candidate : window_.findChildren<Control*>()) {
                if (candidate->accessibleName() == name) return candidate;
            }
        }
        if (!control) ADD_FAILURE() << "no control " << name.toStdString();
        return control;
    }

    // Replaces the text of a line edit, editable combo box or plain text box the way an input
    // method commits typed text.
    void type(const QString& name, const QString& text) const;
    // Clicks a button (it must be enabled and shown) as the mouse would.
    void press(const QString& name) const;
    // Presses one key (with modifiers) on the control.
    void key(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // What the control shows: a label's, button's, line edit's or plain text box's text, or a
    // combo box's current text.
    QString text(const QString& name) const;

private:
    QWidget& window_;
};

}  // namespace quillon::testing
