// The list editor's toolbar commands; the toolbar runs each one through runCommand().
#include <QLineEdit>

#include "collections/list_editor.h"
#include "collections/list_fields.h"
#include "collections/list_store.h"
#include "platform/dialogs/dialog_service.h"

using namespace quillon::lists;
using State = quillon::Table::State;
using Answer = quillon::DialogService::Answer;

void ListEditor::addList() {
    // Settle a pending row first (as the append would) so the grid reads it as stored.
    if (listsTable_.state() != State::Browse) listsTable_.locate("ID", listsTable_.field(DefID));
    showTable();
    // append() starts a blank row in the grid; focusing the name box lets its name be typed at
    // once.
    listsTable_.append();
    nameBox_->setFocus();
}

void ListEditor::saveList() {
    store_.saveList(nameBox_->text(), descriptionBox_->text(), iconBox_->text());
}

void ListEditor::deleteList() {
    // An empty table in Browse has no current list, while a pending row counts as one even on an
    // empty table, so it goes on to the delete.
    const bool noRow = listsTable_.state() == State::Browse && listsTable_.isEmpty();
    if (!listsTable_.active() || noRow) return;
    auto& dialogs = quillon::DialogService::instance();
    // The list must lose its addresses before it can go, so no address rows are left naming a
    // deleted list.
    if (currentListHasAddresses()) {
        dialogs.showWarning(this, " URLs present for List - " + nameBox_->text() +
                                      ". Please Delete URLs from Lists Tab on Left using "
                                      "Delete Key");
        return;
    }
    if (dialogs.askWarning(this, "Do you want to Delete List - " + nameBox_->text() + " ?") ==
        Answer::No)
        return;
    // The store removes its current definition row, which is the row the editor shows.
    store_.deleteCurrentList();
}

void ListEditor::editList() {
    if (listsTable_.state() != State::Browse) return;  // a pending row stays as it is
    showTable();
    // Only a row in Browse reaches edit(), so a pending new row is never switched into an edit of
    // another row.
    listsTable_.edit();
}

void ListEditor::nextList() { listsTable_.next(); }

void ListEditor::priorList() { listsTable_.prior(); }

void ListEditor::chooseIcon() {
    const QString chosen = quillon::DialogService::instance().chooseOpenFile(
        this, "Open", QString(),
        "JPeg Files (*.jpg *.jpeg *.j2k);;Tiff Files (*.tiff *.tif);;Gif Files (*.Gif *.gif);;"
        "PNG Files (*.Png *.png);;Icon Files (*.Ico *.ico *.cur);;Bitmap (*.bmp)");
    // Cancelling the file dialog gives empty text, which keeps the icon path already in the box.
    if (!chosen.isEmpty()) iconBox_->setText(chosen);
}
