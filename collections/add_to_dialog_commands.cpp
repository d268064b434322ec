// The add-to dialog's OK: the current page goes into a list, a bookmark folder or the site
// toolbar.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/site_store.h"
#include "settings/settings_store.h"

void AddToDialog::addCurrentPage() {
    const bool chosen =
        listChoice_->isChecked() || folderChoice_->isChecked() || toolbarChoice_->isChecked();
    const quillon::CurrentPage page = currentPage();
    if (chosen && page.address.trimmed().isEmpty()) {
        setStatus(quillon::kNoPageToAdd, nullptr);
        return;
    }
    if (listChoice_->isChecked() && listCombo_->count() > 0) addToList(page);
    if (folderChoice_->isChecked()) addToFolder(page);
    if (toolbarChoice_->isChecked()) addToToolbar(page);
}

void AddToDialog::addToList(const quillon::CurrentPage& page) {
    if (listCombo_->currentIndex() < 0) return;
    const QString list = listCombo_->currentText();
    listStore_->addEntry(list, page.address);
    setStatus("Added to List - " + list, listCombo_);
}

void AddToDialog::addToFolder(const quillon::CurrentPage& page) {
    const int index = folderCombo_->currentIndex();
    if (index < 0) return;
    const bool added = bookmarkStore_->addBookmark(
        folderCombo_->itemData(index, quillon::kFolderParentRole).toString(),
        folderCombo_->itemData(index, quillon::kFolderNameRole).toString(), page.name,
        page.address);
    if (added) setStatus("Added to BookMarks - " + folderCombo_->itemText(index), folderCombo_);
}

void AddToDialog::addToToolbar(const quillon::CurrentPage& page) {
    siteStore_.addSite(page.name, page.address);
    setStatus("Added to ToolBar " + page.name, nullptr);
    if (settings_) settings_->showSiteToolbar();
}
