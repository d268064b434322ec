#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "app/forms.h"
#include "tests/support/app_fixture.h"

using quillon::testing::AppFixture;

namespace {

// What assistive technology announces for a control: its accessible name, else its caption or
// the text of the label that names it.
QString announcedName(const QWidget* control) {
    if (!control->accessibleName().trimmed().isEmpty()) return control->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control) return label->text();
    }
    return {};
}

bool isUserControl(const QWidget* widget) {
    // Controls kept hidden for good (line buffers) are never met.
    if (widget->isHidden()) return false;
    // Parts of composite controls (the line edit and pop-up list of a combo box, scroll bars,
    // headers and corner buttons of grids, the tab bar of a tab widget) are announced through
    // the control that holds them.
    for (const QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
        if (qobject_cast<const QComboBox*>(holder) ||
            qobject_cast<const QAbstractItemView*>(holder) ||
            QByteArray(holder->metaObject()->className()) == "QComboBoxPrivateContainer") {
            return false;
        }
    }
    if (qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget)) {
        return false;
    }
    if (widget->objectName().startsWith("qt_")) return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Every control of every window can be found by a screen reader: by its caption when it has
// one, else by a short human name.
TEST_F(AppFixture, EveryControlOfEveryWindowHasANameToAnnounce) {
    startApp();
    QStringList unnamed;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (isUserControl(control) && announcedName(control).trimmed().isEmpty()) {
                unnamed << window->objectName() + "." + control->objectName() + " (" +
                               control->metaObject()->className() + ")";
            }
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
}

}  // namespace
