// The add-to dialog's buttons: the current page goes into a list, a bookmark folder or the
// site toolbar.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

#include "collections/addfav1.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "help/helpwin1.h"
#include "mainwindow/quillon1.h"
#include "mainwindow/site_store.h"
#include "options/setoptn1.h"

// The missing-page check runs only when some choice is checked. Each checked choice then adds the
// current URL in the order list, bookmark, toolbar.
void TAddFav1::OKBtnClick() {
    const bool chosen = RDLIST->isChecked() || RDBOOKMARK->isChecked() || RDTOOLBAR->isChecked();
    if (chosen && Quillon1->CURWIN_URL.trimmed().isEmpty()) {
        setStatus(quillon::kNoPageToAdd, nullptr);
        return;
    }
    // An empty list combo skips the list add silently.
    if (RDLIST->isChecked() && CMBLIST->count() > 0) AddURLToList();
    if (RDBOOKMARK->isChecked()) AddURLToBookMarks();
    if (RDTOOLBAR->isChecked()) AddURLToToolBar();
}

void TAddFav1::AddURLToList() {
    // No selected list means nothing is added and no status is set.
    if (CMBLIST->currentIndex() < 0) return;
    const QString list = CMBLIST->currentText();
    listStore->addEntry(list, Quillon1->CURWIN_URL);
    setStatus("Added to List - " + list, CMBLIST);
}

void TAddFav1::AddURLToBookMarks() {
    const int index = CMBBOOKMARKS->currentIndex();
    if (index < 0) return;
    // The item's parent and folder roles give the row's own names, so the combo text is never
    // split.
    const bool added =
        bookmarkStore->addBookmark(CMBBOOKMARKS->itemData(index, ParentFldrRole).toString(),
                                   CMBBOOKMARKS->itemData(index, FolderRole).toString(),
                                   Quillon1->CURWIN_URLNAME, Quillon1->CURWIN_URL);
    // A false result (table closed or key already stored) shows no status.
    if (added) setStatus("Added to BookMarks - " + CMBBOOKMARKS->itemText(index), CMBBOOKMARKS);
}

void TAddFav1::AddURLToToolBar() {
    siteStore.addSite(Quillon1->CURWIN_URLNAME, Quillon1->CURWIN_URL);
    setStatus("Added to ToolBar " + Quillon1->CURWIN_URLNAME, nullptr);
    // The box is checked first, so the flag read from it afterwards is true, in step with the
    // toolbar shown above.
    SetOptn1->CHKTOOLBAR->setChecked(true);
    Quillon1->ToolBar2->show();
    Quillon1->DISPTOOLBAR2_FLG = SetOptn1->CHKTOOLBAR->isChecked();
}

void TAddFav1::CancelBtnClick() { close(); }

void TAddFav1::HelpBtnClick() { THelpWin1::ShowHelp("creating_and_using_favorites.htm"); }
