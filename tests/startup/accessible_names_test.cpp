#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "app/windows.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mail_window_driver.h"

using quillon::testing::AppFixture;

namespace {

// What assistive technology announces for a control, as Qt's accessibility layer hands it
// over: its accessible name, else its caption or the label that names it where Qt reads one
// (line edits and combo boxes read their label; lists, grids and trees do not).
QString announcedName(QWidget* control) {
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(control);
    return announced ? announced->text(QAccessible::Name) : QString();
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

// Every control of every window, lists, grids and trees included, can be found by a screen
// reader: by its caption when it has one, else by a short human name.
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
    EXPECT_EQ(announcedName(quillon::testing::MailWindowDriver(*app).attachmentList()),
              "Attachments");
}

}  // namespace
