// Labels that show a value (the page address, the clock, the add-to dialog's result, the date
// of a list or a password) hand that value to assistive technology.
#include <QAccessible>
#include <QLabel>

#include "app/windows.h"
#include "tests/support/passwords_window_driver.h"
#include "tests/support/window_driver.h"
#include "tests/tabs/tabs_fixture.h"

namespace quillon::testing {
namespace {

QString announced(QLabel* label) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

using ValueLabelsTest = TabsFixture;

TEST_F(ValueLabelsTest, AValueLabelAnnouncesItsValueAsItChanges) {
    const QList<QLabel*> labels = {
        mainWindow().statusLine(), mainWindow().clock(),
        quillon::testing::WindowDriver(app->addToDialog()).find<QLabel>("Label1"),
        app->listEditor().findChild<QLabel*>("Label5"),
        PasswordsWindowDriver(app->passwordsWindow()).find<QLabel>("Label5")};
    for (QLabel* label : labels) {
        SCOPED_TRACE(label->window()->objectName().toStdString() + "." +
                     label->objectName().toStdString());
        for (const QString value : {"first value", "12/12/2026 18:00"}) {
            label->setText(value);
            EXPECT_EQ(announced(label), value);
        }
    }

    go(server.host() + "/shown");
    EXPECT_EQ(announced(mainWindow().statusLine()), "http://" + server.host() + "/shown");
}

}  // namespace
}  // namespace quillon::testing
