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
#include "settings/settings_store.h"

void AddToDialog::OKBtnClick() {
    const bool chosen = RDLIST->isChecked() || RDBOOKMARK->isChecked() || RDTOOLBAR->isChecked();
    if (chosen && Quillon1->CURWIN_URL.trimmed().isEmpty()) {
        setStatus(quillon::kNoPageToAdd, nullptr);
        return;
    }
    if (RDLIST->isChecked() && CMBLIST->count() > 0) AddURLToList();
    if (RDBOOKMARK->isChecked()) AddURLToBookMarks();
    if (RDTOOLBAR->isChecked()) AddURLToToolBar();
}

void AddToDialog::AddURLToList() {
    if (CMBLIST->currentIndex() < 0) return;
    const QString list = CMBLIST->currentText();
    listStore->addEntry(list, Quillon1->CURWIN_URL);
    setStatus("Added to List - " + list, CMBLIST);
}

void AddToDialog::AddURLToBookMarks() {
    const int index = CMBBOOKMARKS->currentIndex();
    if (index < 0) return;
    const bool added =
        bookmarkStore->addBookmark(CMBBOOKMARKS->itemData(index, ParentFldrRole).toString(),
                                   CMBBOOKMARKS->itemData(index, FolderRole).toString(),
                                   Quillon1->CURWIN_URLNAME, Quillon1->CURWIN_URL);
    if (added) setStatus("Added to BookMarks - " + CMBBOOKMARKS->itemText(index), CMBBOOKMARKS);
}

void AddToDialog::AddURLToToolBar() {
    siteStore.addSite(Quillon1->CURWIN_URLNAME, Quillon1->CURWIN_URL);
    setStatus("Added to ToolBar " + Quillon1->CURWIN_URLNAME, nullptr);
    if (settings_) settings_->showSiteToolbar();
}

void AddToDialog::CancelBtnClick() { close(); }

void AddToDialog::HelpBtnClick() { HelpWindow::ShowHelp("creating_and_using_favorites.htm"); }
