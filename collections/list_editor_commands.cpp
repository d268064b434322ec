// The list editor's toolbar commands.
#include <QLineEdit>

#include "collections/list_editor.h"
#include "collections/list_fields.h"
#include "collections/list_runner.h"
#include "collections/list_store.h"
#include "help/help_window.h"
#include "platform/dialogs/dialog_service.h"

using namespace quillon::lists;
using State = quillon::Table::State;
using Answer = quillon::DialogService::Answer;

void ListEditor::AddListBtnClick() {
    runCommand([this] {
        // Settle a pending row first (as the append would) so the grid reads it as stored.
        if (listsTable.state() != State::Browse) listsTable.locate("ID", listsTable.field(DefID));
        showTable();
        listsTable.append();
        Edit1->setFocus();
    });
}

void ListEditor::SaveListBtnClick() {
    runCommand([this] { store.saveList(Edit1->text(), Edit2->text(), Edit3->text()); });
}

void ListEditor::DeleteBtnClick() {
    runCommand([this] {
        const bool noRow = listsTable.state() == State::Browse && listsTable.isEmpty();
        if (!listsTable.active() || noRow) return;
        auto& dialogs = quillon::DialogService::instance();
        if (ChkforDetail()) {
            dialogs.showWarning(this, " URLs present for List - " + Edit1->text() +
                                          ". Please Delete URLs from Lists Tab on Left using "
                                          "Delete Key");
            return;
        }
        if (dialogs.askWarning(this, "Do you want to Delete List - " + Edit1->text() + " ?") ==
            Answer::No)
            return;
        listsTable.remove();
    });
}

void ListEditor::EditListBtnClick() {
    runCommand([this] {
        if (listsTable.state() != State::Browse) return;  // a pending row stays as it is
        showTable();
        listsTable.edit();
    });
}

void ListEditor::NextBtnClick() {
    runCommand([this] { listsTable.next(); });
}

void ListEditor::PriorBtnClick() {
    runCommand([this] { listsTable.prior(); });
}

void ListEditor::RunListBtnClick() {
    runCommand([] {
        RunList1->show();
        RunList1->raise();
        RunList1->activateWindow();
    });
}

void ListEditor::HelpBtnClick() {
    runCommand([] { HelpWindow::ShowHelp("creating_and_using_favorite_list.htm"); });
}

void ListEditor::Edit3DblClick() {
    const QString chosen = quillon::DialogService::instance().chooseOpenFile(
        this, "Open", QString(),
        "JPeg Files (*.jpg *.jpeg *.j2k);;Tiff Files (*.tiff *.tif);;Gif Files (*.Gif *.gif);;"
        "PNG Files (*.Png *.png);;Icon Files (*.Ico *.ico *.cur);;Bitmap (*.bmp)");
    if (!chosen.isEmpty()) Edit3->setText(chosen);
}
