/*
 * Builds the add-to window's folder and list combo boxes, makes itself the global AddFav1, and
 * fills the list combo from the list editor's table. LoadCMBLIST can run again whenever the lists
 * change, and it keeps the current position where it still fits.
 */
#include "collections/addfav1.h"

#include <QComboBox>

#include "collections/addlist1.h"
#include "collections/list_fields.h"
#include "tables/opener.h"

TAddFav1* AddFav1 = nullptr;

TAddFav1::TAddFav1(QWidget* parent) : QWidget(parent, Qt::Window) {
    AddFav1 = this;
    setObjectName("AddFav1");
    setWindowTitle("Add to Favorites or List");

    CMBBOOKMARKS = new QComboBox(this);
    CMBBOOKMARKS->setObjectName("CMBBOOKMARKS");
    CMBBOOKMARKS->setAccessibleName("Bookmark folder");

    CMBLIST = new QComboBox(this);
    CMBLIST->setObjectName("CMBLIST");
    CMBLIST->setAccessibleName("URL list");
    quillon::guarded([this] { LoadCMBLIST(); });
}

void TAddFav1::LoadCMBLIST() {
    // With no list editor or a closed table this returns at once, so the combo keeps the items it
    // already had.
    if (!AddList1 || !AddList1->ClientDataSet1.active()) return;
    quillon::Table& lists = AddList1->ClientDataSet1;
    const int selected = CMBLIST->currentIndex();
    // The blocker stops clear() and addItem() from reporting selection changes while the combo is
    // refilled.
    const QSignalBlocker quiet(CMBLIST);
    CMBLIST->clear();
    for (lists.first(); !lists.eof(); lists.next())
        CMBLIST->addItem(lists.field(quillon::lists::DefListName).toString());
    // With position 3 selected and 2 lists read, nothing is selected (-1). A previous -1 stays -1
    // because -1 is always below the count.
    CMBLIST->setCurrentIndex(selected < CMBLIST->count() ? selected : -1);
}
