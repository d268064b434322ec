// Send on the General tab: the bookmarks of the ticked folders and the entries of the ticked
// lists go to the selected device as the two transfer files, one connection each.
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "collections/bookmark_levels.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/transfer_files.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "platform/link/service/device_link.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

QList<QListWidgetItem*> tickedItems(const QListWidget* list) {
    QList<QListWidgetItem*> ticked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked) ticked << list->item(row);
    return ticked;
}

}  // namespace

void OptionsDialog::sendToDevice() {
    // No device selected: there is nobody to send to.
    if (!deviceLink_ || !deviceLink_->target()) return;
    setCursor(Qt::WaitCursor);
    sendButton_->setCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([this] {
        sendButton_->unsetCursor();
        unsetCursor();
    });
    // A transfer file that cannot be built is reported, and nothing is sent.
    if (!quillon::guarded([this] {
            writeBookmarksTransfer();
            writeListsTransfer();
        }))
        return;
    sendTransferFiles();
}

void OptionsDialog::writeBookmarksTransfer() {
    QList<quillon::transfer::FolderKey> folders;
    // Each item carries its folder row's exact names, so a "/" in a name misleads nothing.
    for (const QListWidgetItem* item : tickedItems(folderChecks_))
        folders.append({item->data(quillon::kFolderParentRole).toString(),
                        item->data(quillon::kFolderNameRole).toString()});
    quillon::transfer::writeBookmarks(
        settings_.folders().dataFile(quillon::transfer::kBookmarksFile),
        bookmarkStore_->bookmarksOfFolders(folders));
}

void OptionsDialog::writeListsTransfer() {
    QStringList names;
    for (const QListWidgetItem* item : tickedItems(listChecks_)) names << item->text();
    listStore_->openOnce();
    quillon::transfer::writeLists(settings_.folders().dataFile(quillon::transfer::kListsFile),
                                  listStore_->entriesOfLists(names));
}

void OptionsDialog::sendTransferFiles() {
    for (const QString& name : {quillon::transfer::kBookmarksFile, quillon::transfer::kListsFile}) {
        // The target is the device selected at each step.
        QFile file(settings_.folders().dataFile(name));
        if (file.open(QIODevice::ReadOnly)) deviceLink_->send("File" + name, file);
    }
}
