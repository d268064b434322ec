// The Backup tab: copies the eight tables into a chosen folder or back from it.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/forms.h"
#include "backup/backup_run.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "mail/mail_accounts.h"
#include "mainwindow/thumb_store.h"
#include "passwords/password_store.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

namespace {

using quillon::Table;
using quillon::backup::BackupSlot;
using quillon::backup::heldTable;
using quillon::backup::TableHolder;

// The accounts are open only while a mail window needs them; they are read again only then.
TableHolder mailAccountsHolder(quillon::mail::MailAccounts& accounts) {
    auto wasOpen = std::make_shared<bool>(false);
    return {nullptr,
            [wasOpen, &accounts] {
                *wasOpen = accounts.isOpen();
                accounts.table().close();
            },
            [wasOpen, &accounts] {
                if (*wasOpen) accounts.open();
            }};
}

// The table objects the windows keep open, in the order the backup handles them.
struct HeldStores {
    quillon::ListStore& lists;
    quillon::BookmarkStore& bookmarks;
    quillon::thumbs::ThumbStore& thumbs;
    quillon::mail::MailAccounts& accounts;
    quillon::PasswordStore& passwords;
};

std::vector<BackupSlot> backupSlots(const HeldStores& stores) {
    quillon::ListStore& lists = stores.lists;
    quillon::BookmarkStore& bookmarks = stores.bookmarks;
    quillon::thumbs::ThumbStore& thumbs = stores.thumbs;
    quillon::PasswordStore& passwords = stores.passwords;
    MainWindow& main = *Quillon1;
    const std::vector<TableHolder> holders{
        heldTable(lists.definitionsTable(), [&lists] { lists.reopenDefinitions(); }),
        heldTable(lists.entriesTable(), [&lists] { lists.reopenEntries(); }),
        heldTable(bookmarks.foldersTable(), [&bookmarks] { bookmarks.openFolders(); }),
        heldTable(bookmarks.bookmarksTable(), [&bookmarks] { bookmarks.openBookmarks(); }),
        heldTable(passwords.table(), [&passwords] { passwords.open(); }),
        TableHolder{[&thumbs] { thumbs.flush(); }, [&thumbs] { thumbs.release(); },
                    [&thumbs] { thumbs.reload(); }},
        heldTable(main.ClientDataSet6, [] { SetOptn1->showRestoredOptions(); }),
        mailAccountsHolder(stores.accounts),
    };
    std::vector<BackupSlot> tableSlots;
    const auto& tables = quillon::backup::backupTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString folder = tables[i].inBookmarksFolder ? main.BOOKMARKS_PATH : main.ROOTPATH;
        tableSlots.push_back({&tables[i], folder, holders[i]});
    }
    return tableSlots;
}

quillon::backup::BackupRun makeRun(QWidget* parent, const HeldStores& stores) {
    return {backupSlots(stores), Quillon1->FILE_DELIM, [parent](const QString& question) {
                return quillon::DialogService::instance().askWarning(parent, question) ==
                       quillon::DialogService::Answer::Yes;
            }};
}

// Runs a backup or restore, reporting its failure once; false when it failed.
bool reported(QWidget* parent, const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const std::exception& failure) {
        const auto* tableError = dynamic_cast<const quillon::TableError*>(&failure);
        quillon::DialogService::instance().showError(
            parent, tableError ? tableError->message() : QString::fromLocal8Bit(failure.what()));
        return false;
    }
}

}  // namespace

void OptionsDialog::wireBackupTab() {
    connect(RDBACKREST1, &QRadioButton::clicked, this, [this] { RDBACKREST1Click(); });
    connect(RDBACKREST2, &QRadioButton::clicked, this, [this] { RDBACKREST2Click(); });
    connect(BackRestBtn, &QPushButton::clicked, this, [this] { BackRestBtnClick(); });
}

void OptionsDialog::RDBACKREST1Click() { BackRestBtn->setText("Backup"); }

void OptionsDialog::RDBACKREST2Click() { BackRestBtn->setText("Restore"); }

void OptionsDialog::BackRestBtnClick() {
    const bool backingUp = RDBACKREST1->isChecked();
    if (!backingUp && !RDBACKREST2->isChecked()) return;
    const QString chosen = quillon::DialogService::instance().chooseFolder(
        this, backingUp ? "Backup Folder" : "Restore Folder",
        WKFOLDER.isEmpty() ? Quillon1->ROOTPATH : WKFOLDER);
    if (chosen.isEmpty()) return;
    WKFOLDER = quillon::backup::folderWithoutSeparator(chosen);
    Label10->setText("Copying Files");
    Panel1->show();
    Panel1->repaint();
    if (backingUp ? BackupDatabase() : RestoreDatabase())
        Label10->setText(backingUp ? " Files Copied." : " Files Restored.");
}

bool OptionsDialog::BackupDatabase() {
    return reported(this, [this] {
        makeRun(this, {*listStore, *bookmarkStore, thumbStore, *mailAccounts, *passwordStore})
            .backup(WKFOLDER);
    });
}

bool OptionsDialog::RestoreDatabase() {
    int restored = 0;
    const bool completed = reported(this, [this, &restored] {
        restored =
            makeRun(this, {*listStore, *bookmarkStore, thumbStore, *mailAccounts, *passwordStore})
                .restore(WKFOLDER);
    });
    return completed;
}

// The restored record replaces the options the program holds, so that the next save of the
// options keeps it.
void OptionsDialog::showRestoredOptions() {
    Quillon1->InitOptions();
    Quillon1->OpenDataFile6();
    FormCreate();
    LoadData();
    if (!previewStyle(Quillon1->STYLE_PATH + Quillon1->FILE_DELIM + Quillon1->STYLE_NAME))
        previewNoStyle();
}
