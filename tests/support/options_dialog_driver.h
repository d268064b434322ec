#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include "app/application.h"
#include "tests/support/window_driver.h"

namespace quillon::testing {

// Does to the options dialog what a user does: opens it from the main window, picks a tab
// and a style, types into boxes, ticks check lists, presses Save or Backup.
class OptionsDialogDriver : public WindowDriver {
public:
    explicit OptionsDialogDriver(Application& app);

    // Presses Options on the main window; the dialog must show.
    void open() const;
    bool isShown() const { return window().isVisible(); }
    void close() const { window().close(); }

    // Tabs by caption: "Styles", "General", "EMail", "Backup".
    void showTab(const QString& caption) const;
    QString shownTab() const;
    QStringList tabCaptions() const;

    // A click on a style of the Styles tab (shown first), as the mouse makes it.
    void clickStyle(int row) const;
    // The row of the selected style, -1 when none is; and the current row.
    int selectedStyle() const;
    int currentStyle() const;
    QString styleName(int row) const;
    int styleCount() const;

    // Ticks or unticks a check box by clicking it when it shows the other state.
    void setChecked(const QString& name, bool checked) const;
    bool isChecked(const QString& name) const;
    // A double-click on a box, as the mouse makes it.
    void doubleClick(const QString& name) const;

    // The check lists "ListBox2" (bookmark folders) and "ListBox3" (URL lists).
    QStringList items(const QString& list) const;
    void tick(const QString& list, int row, bool ticked = true) const;
    bool isTicked(const QString& list, int row) const;
    int tickedCount(const QString& list) const;
    // The parent and folder names a bookmark folder item carries.
    QStringList folderOf(int row) const;

    // Save closes the dialog.
    void save() const { press("SaveBtn"); }

private:
    Application& app_;
};

}  // namespace quillon::testing
