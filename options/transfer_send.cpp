// Send on the General tab: the bookmarks of the ticked folders and the entries of the ticked
// lists go to the selected device as the two transfer files, one connection each.
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "collections/add_to_dialog.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/transfer_files.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "platform/link/service/device_link.h"
#include "tables/opener.h"

namespace {

QList<QListWidgetItem*> tickedItems(const QListWidget* list) {
    QList<QListWidgetItem*> ticked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked) ticked << list->item(row);
    return ticked;
}

QString transferPath(const QString& name) {
    return Quillon1->ROOTPATH + Quillon1->FILE_DELIM + name;
}

}  // namespace

void OptionsDialog::SendBtnClick() {
    // No device selected: there is nobody to send to.
    if (!deviceLink_ || !deviceLink_->target()) return;
    setCursor(Qt::WaitCursor);
    SendBtn->setCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([this] {
        SendBtn->unsetCursor();
        unsetCursor();
    });
    // A transfer file that cannot be built is reported, and nothing is sent.
    if (!quillon::guarded([this] {
            PrePareTransferBookMarks();
            PrePareTransferList();
        }))
        return;
    SendFiles();
}

void OptionsDialog::PrePareTransferBookMarks() {
    QList<quillon::transfer::FolderKey> folders;
    // Each item carries its folder row's exact names, so a "/" in a name misleads nothing.
    for (const QListWidgetItem* item : tickedItems(ListBox2))
        folders.append({item->data(AddToDialog::ParentFldrRole).toString(),
                        item->data(AddToDialog::FolderRole).toString()});
    quillon::transfer::writeBookmarks(transferPath(quillon::transfer::kBookmarksFile),
                                      bookmarkStore->bookmarksOfFolders(folders));
}

void OptionsDialog::PrePareTransferList() {
    QStringList names;
    for (const QListWidgetItem* item : tickedItems(ListBox3)) names << item->text();
    listStore->openOnce();
    quillon::transfer::writeLists(transferPath(quillon::transfer::kListsFile),
                                  listStore->entriesOfLists(names));
}

void OptionsDialog::SendFiles() {
    for (const QString& name : {quillon::transfer::kBookmarksFile, quillon::transfer::kListsFile}) {
        // The target is the device selected at each step.
        QFile file(transferPath(name));
        if (file.open(QIODevice::ReadOnly)) deviceLink_->send("File" + name, file);
    }
}
