#pragma once

#include <QString>
#include <QStringList>

#include "tests/support/window_driver.h"

class ListEditor;
class QTableView;

namespace quillon::testing {

// Does to the list editor what a user does: presses its toolbar buttons, types into its boxes,
// picks a list in its grid and reads what it shows.
class ListEditorDriver : public WindowDriver {
public:
    explicit ListEditorDriver(ListEditor& editor);

    void show() const;
    // The toolbar's buttons, by their captions.
    void addList() const { press("AddListBtn"); }
    void saveList() const { press("SaveListBtn"); }
    void deleteList() const { press("DeleteBtn"); }
    void editList() const { press("EditListBtn"); }
    void next() const { press("NextBtn"); }
    void prior() const { press("PriorBtn"); }
    void runList() const { press("RunListBtn"); }

    // Replaces a box's text key by key, as the keyboard does (an empty text by Backspace).
    void typeName(const QString& text) const { typeKeys("Edit1", text); }
    void typeDescription(const QString& text) const { typeKeys("Edit2", text); }
    // Return in the name box: editing the name ends.
    void endNameEditing() const { key("Edit1", Qt::Key_Return); }
    // Double-clicks the icon box, which asks for a picture.
    void chooseIcon() const;

    QString name() const { return text("Edit1"); }
    QString description() const { return text("Edit2"); }
    QString iconPath() const { return text("Edit3"); }
    QString dateCreated() const { return text("Label5"); }

    QTableView* grid() const;
    // Makes the grid row of the list named `name` current, as a click would, and lets the move
    // happen; false when the grid shows no such list.
    bool pickList(const QString& name) const;

private:
    void typeKeys(const QString& box, const QString& text) const;
};

}  // namespace quillon::testing
