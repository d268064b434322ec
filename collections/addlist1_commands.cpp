// The list editor's toolbar commands.
#include <QLineEdit>

#include "collections/addfav1.h"
#include "collections/addlist1.h"
#include "collections/list_fields.h"
#include "collections/runlist1.h"
#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"

using namespace quillon::lists;
using State = quillon::Table::State;
using Answer = quillon::DialogService::Answer;

void TAddList1::AddListBtnClick() {
    runCommand([this] {
        // Settle a pending row first (as the append would) so the grid reads it as stored.
        if (ClientDataSet1.state() != State::Browse)
            ClientDataSet1.locate("ID", ClientDataSet1.field(DefID));
        showTable();
        ClientDataSet1.append();
        Edit1->setFocus();
    });
}

void TAddList1::SaveListBtnClick() {
    runCommand([this] {
        const QString name = Edit1->text();
        const QString description = Edit2->text();
        const QString iconPath = Edit3->text();
        // The boxes' texts are written below, so a pending row is dropped rather than posted:
        // posting it could leave a second row of a list stored under the same name.
        const bool editing = ClientDataSet1.state() == State::Edit;
        const QVariant editedRow = ClientDataSet1.field(DefID);
        if (ClientDataSet1.state() != State::Browse) ClientDataSet1.cancel();
        // The list of the trimmed name exactly, else one stored as typed, else the row whose
        // name was being edited.
        if (ClientDataSet1.locate("ListName", name.trimmed()) ||
            ClientDataSet1.locate("ListName", name) ||
            (editing && ClientDataSet1.locate("ID", editedRow)))
            ClientDataSet1.edit();
        else
            ClientDataSet1.append();
        ClientDataSet1.setField(DefListName, name);
        ClientDataSet1.setField(DefListDesc, description);
        ClientDataSet1.setField(DefIconPath, iconPath);
        ClientDataSet1.post();
        ClientDataSet1.saveToFile();
        Quillon1->LoadTreeView1();
        AddFav1->LoadCMBLIST();
    });
}

void TAddList1::DeleteBtnClick() {
    runCommand([this] {
        const bool noRow = ClientDataSet1.state() == State::Browse && ClientDataSet1.isEmpty();
        if (!ClientDataSet1.active() || noRow) return;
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
        ClientDataSet1.remove();
    });
}

void TAddList1::EditListBtnClick() {
    runCommand([this] {
        if (ClientDataSet1.state() != State::Browse) return;  // a pending row stays as it is
        showTable();
        ClientDataSet1.edit();
    });
}

void TAddList1::NextBtnClick() {
    runCommand([this] { ClientDataSet1.next(); });
}

void TAddList1::PriorBtnClick() {
    runCommand([this] { ClientDataSet1.prior(); });
}

void TAddList1::RunListBtnClick() {
    runCommand([] {
        RunList1->show();
        RunList1->raise();
        RunList1->activateWindow();
    });
}

void TAddList1::HelpBtnClick() {
    runCommand([] { THelpWin1::ShowHelp("creating_and_using_favorite_list.htm"); });
}

void TAddList1::Edit3DblClick() {
    const QString chosen = quillon::DialogService::instance().chooseOpenFile(
        this, "Open", QString(),
        "JPeg Files (*.jpg *.jpeg *.j2k);;Tiff Files (*.tiff *.tif);;Gif Files (*.Gif *.gif);;"
        "PNG Files (*.Png *.png);;Icon Files (*.Ico *.ico *.cur);;Bitmap (*.bmp)");
    if (!chosen.isEmpty()) Edit3->setText(chosen);
}

void TAddList1::OpenListsOnce() {
    if (listsOpened) return;
    OpenDataFile1();
    OpenDataFile2();
    if (AddFav1) AddFav1->LoadCMBLIST();
}
