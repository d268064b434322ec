/*
 * Implements the WindowDriver actions on top of find(). Each action returns quietly when the
 * control is missing, because find() has already failed the test.
 */
#include "tests/support/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace quillon::testing {

void WindowDriver::type(const QString& name, const QString& text) const {
    QWidget* box = find(name);
    if (!box) return;
    // An editable combo box is typed into through its line edit. A non-editable one yields
    // nullptr, which every cast below rejects, so it is reported as taking no typing.
    if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // Selecting everything first makes the committed text replace the contents instead of
        // being inserted at the cursor.
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->selectAll();
    } else {
        ADD_FAILURE() << name.toStdString() << " takes no typing";
        return;
    }
    box->setFocus();
    // The whole string arrives in one commit event, as text from an input method would, rather
    // than key by key.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

void WindowDriver::press(const QString& name) const {
    auto* button = find<QAbstractButton>(name);
    if (!button) return;
    // A disabled button records only a non-fatal failure; the click is still sent.
    EXPECT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowDriver::key(const QString& name, int key, Qt::KeyboardModifiers modifiers) const {
    if (QWidget* control = find(name)) QTest::keyClick(control, Qt::Key(key), modifiers);
}

QString WindowDriver::text(const QString& name) const {
    QWidget* control = find(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control)) return rich->toPlainText();
    // A missing control was already reported by find(), so only a widget of an unsupported type
    // adds a failure here.
    if (control) ADD_FAILURE() << name.toStdString() << " shows no text";
    return {};
}

}  // namespace quillon::testing
