// The add-to dialog's buttons: the current page goes into a list, a bookmark folder or the
// site toolbar.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/site_store.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"

// The missing-page check runs only when some choice is checked. With nothing checked, no status is
// set. Each checked choice then runs its own add, in the order list, bookmark, toolbar.
void AddToDialog::OKBtnClick() {
    const bool chosen = RDLIST->isChecked() || RDBOOKMARK->isChecked() || RDTOOLBAR->isChecked();
    if (chosen && Quillon1->shownPage().address.trimmed().isEmpty()) {
        setStatus(quillon::kNoPageToAdd, nullptr);
        return;
    }
    // An empty list combo skips the list add without a status.
    if (RDLIST->isChecked() && CMBLIST->count() > 0) AddURLToList();
    if (RDBOOKMARK->isChecked()) AddURLToBookMarks();
    if (RDTOOLBAR->isChecked()) AddURLToToolBar();
}

void AddToDialog::AddURLToList() {
    // With no list selected nothing is stored and no status is shown.
    if (CMBLIST->currentIndex() < 0) return;
    const QString list = CMBLIST->currentText();
    listStore->addEntry(list, Quillon1->shownPage().address);
    setStatus("Added to List - " + list, CMBLIST);
}

void AddToDialog::AddURLToBookMarks() {
    const int index = CMBBOOKMARKS->currentIndex();
    if (index < 0) return;
    // The parent and folder names come from the item's data roles, not its text, so a name holding
    // the delimiter is passed whole.
    const bool added =
        bookmarkStore->addBookmark(CMBBOOKMARKS->itemData(index, ParentFldrRole).toString(),
                                   CMBBOOKMARKS->itemData(index, FolderRole).toString(),
                                   Quillon1->shownPage().name, Quillon1->shownPage().address);
    // addBookmark gives false when the table is closed or (parent, folder, url) is already stored;
    // then no status is shown.
    if (added) setStatus("Added to BookMarks - " + CMBBOOKMARKS->itemText(index), CMBBOOKMARKS);
}

void AddToDialog::AddURLToToolBar() {
    siteStore.addSite(Quillon1->shownPage().name, Quillon1->shownPage().address);
    setStatus("Added to ToolBar " + Quillon1->shownPage().name, nullptr);
    // The option box is checked before it is read, so DISPTOOLBAR2_FLG ends up true, matching the
    // shown toolbar.
    SetOptn1->CHKTOOLBAR->setChecked(true);
    Quillon1->showSiteToolbar(true);
    Quillon1->DISPTOOLBAR2_FLG = SetOptn1->CHKTOOLBAR->isChecked();
}

void AddToDialog::CancelBtnClick() { close(); }

void AddToDialog::HelpBtnClick() { HelpWindow::ShowHelp("creating_and_using_favorites.htm"); }
