#pragma once

#include <QList>
#include <QWidget>

namespace quillon {

// Creates the fourteen windows in their fixed order (each later window relies on the earlier
// ones), owns them until the end and destroys them in reverse order, which writes back every
// table that still holds changes.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void showMainWindow();

private:
    QList<QWidget*> windows;
};

}  // namespace quillon
