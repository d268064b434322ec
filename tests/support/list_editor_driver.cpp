/*
 * Drives the list editor: presses toolbar buttons, types into boxes with key clicks, double-clicks
 * the icon box, and makes a grid row current by list name.
 */
#include "tests/support/list_editor_driver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "collections/list_editor.h"

namespace quillon::testing {

ListEditorDriver::ListEditorDriver(ListEditor& editor) : WindowDriver(editor) {}

// Shows the window without waiting for it to be exposed.
void ListEditorDriver::show() const { window().show(); }

void ListEditorDriver::chooseIcon() const {
    if (auto* box = find<QLineEdit>("Edit3")) QTest::mouseDClick(box, Qt::LeftButton);
}

QTableView* ListEditorDriver::grid() const { return find<QTableView>("Grid1"); }

bool ListEditorDriver::pickList(const QString& name) const {
    QTableView* view = grid();
    if (!view) return false;
    const QAbstractItemModel* model = view->model();
    // Names are read from column 1, and the first row whose text equals name is made current.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() != name) continue;
        view->setCurrentIndex(model->index(row, 1));
        // Runs events so the editor reacts to the new current row before the caller reads its
        // boxes.
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

void ListEditorDriver::typeKeys(const QString& name, const QString& text) const {
    auto* box = find<QLineEdit>(name);
    if (!box) return;
    box->setFocus();
    box->selectAll();
    // Backspace deletes the selected text, so an empty text clears the box. Otherwise keyClicks
    // types over the selection.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

}  // namespace quillon::testing
