// The Backup tab: copies the eight tables into a chosen folder or back from it.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "backup/backup_run.h"
#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "mail/mail_accounts.h"
#include "mainwindow/thumb_store.h"
#include "options/options_dialog.h"
#include "passwords/password_store.h"
#include "platform/dialogs/dialog_service.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

using quillon::Table;
using quillon::backup::BackupSlot;
using quillon::backup::heldTable;
using quillon::backup::TableHolder;

// The accounts are open only while a mail window needs them; they are read again only then.
TableHolder mailAccountsHolder(quillon::mail::MailAccounts& accounts) {
    // Shared by both lambdas, so the reopen step learns whether the close step found the accounts
    // open; the shared_ptr keeps the flag alive for every copy of the holder.
    auto wasOpen = std::make_shared<bool>(false);
    // Laid out like the thumbs holder below: nothing in the first place, then a closing step and a
    // reopening step.
    return {nullptr,
            [wasOpen, &accounts] {
                *wasOpen = accounts.isOpen();
                // Closes the table whether or not it was open; the remembered flag alone decides
                // the reopen.
                accounts.table().close();
            },
            [wasOpen, &accounts] {
                if (*wasOpen) accounts.open();
            }};
}

// The stores that keep the tables open, in the order the backup handles them.
struct HeldStores {
    // Held by reference: the stores must outlive any BackupRun made from this struct, since the
    // holders' lambdas reach them.
    quillon::ListStore& lists;
    quillon::BookmarkStore& bookmarks;
    quillon::thumbs::ThumbStore& thumbs;
    quillon::mail::MailAccounts& accounts;
    quillon::PasswordStore& passwords;
    quillon::SettingsStore& settings;
    // Shows the restored options once the store has read them.
    std::function<void()> showRestoredSettings;
};

// Pairs tables, folders and holders by position: holders[i] serves backupTables()[i]. The eight
// holders must therefore follow that table list in count and order, or a table gets another
// table's close and reopen steps.
std::vector<BackupSlot> backupSlots(const HeldStores& stores) {
    // Locals, so that each lambda below captures a store rather than the struct.
    quillon::ListStore& lists = stores.lists;
    quillon::BookmarkStore& bookmarks = stores.bookmarks;
    quillon::thumbs::ThumbStore& thumbs = stores.thumbs;
    quillon::PasswordStore& passwords = stores.passwords;
    quillon::SettingsStore& settings = stores.settings;
    const std::vector<TableHolder> holders{
        heldTable(lists.definitionsTable(), [&lists] { lists.reopenDefinitions(); }),
        heldTable(lists.entriesTable(), [&lists] { lists.reopenEntries(); }),
        heldTable(bookmarks.foldersTable(), [&bookmarks] { bookmarks.openFolders(); }),
        heldTable(bookmarks.bookmarksTable(), [&bookmarks] { bookmarks.openBookmarks(); }),
        heldTable(passwords.table(), [&passwords] { passwords.open(); }),
        TableHolder{[&thumbs] { thumbs.flush(); }, [&thumbs] { thumbs.release(); },
                    [&thumbs] { thumbs.reload(); }},
        heldTable(settings.table(),
                  [&settings, show = stores.showRestoredSettings] {
                      // Reloads before showing, so showRestoredSettings reads the restored record
                      // and not the one held before the restore.
                      settings.reload();
                      show();
                  }),
        mailAccountsHolder(stores.accounts),
    };
    std::vector<BackupSlot> tableSlots;
    const auto& tables = quillon::backup::backupTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        // Each table is copied to or from the bookmarks folder or the data folder, depending on
        // its flag; the folders are read when the run is built.
        const QString folder =
            tables[i].inBookmarksFolder ? settings.folders().bookmarks : settings.folders().data;
        tableSlots.push_back({&tables[i], folder, holders[i]});
    }
    return tableSlots;
}

quillon::backup::BackupRun makeRun(QWidget* parent, const HeldStores& stores) {
    // The question callback answers yes only for Answer::Yes; any other answer counts as no.
    return {backupSlots(stores), "/", [parent](const QString& question) {
                return quillon::DialogService::instance().askWarning(parent, question) ==
                       quillon::DialogService::Answer::Yes;
            }};
}

// Runs a backup or restore, reporting its failure once; false when it failed.
bool reported(QWidget* parent, const std::function<void()>& run) {
    // Only std::exception and its subclasses are caught and reported; anything else propagates to
    // the caller.
    try {
        run();
        return true;
    } catch (const std::exception& failure) {
        // A TableError shows its own message; other exceptions show what(), decoded from the local
        // 8-bit encoding.
        const auto* tableError = dynamic_cast<const quillon::TableError*>(&failure);
        quillon::DialogService::instance().showError(
            parent, tableError ? tableError->message() : QString::fromLocal8Bit(failure.what()));
        return false;
    }
}

}  // namespace

void OptionsDialog::wireBackupTab() {
    // The button caption follows the radio button the user clicks; clicked is not emitted by
    // setChecked, so only user clicks relabel it.
    connect(backupChoice_, &QRadioButton::clicked, this,
            [this] { backupButton_->setText("Backup"); });
    connect(restoreChoice_, &QRadioButton::clicked, this,
            [this] { backupButton_->setText("Restore"); });
    connect(backupButton_, &QPushButton::clicked, this, [this] { runBackupOrRestore(); });
}

OptionsDialog::BackupMode OptionsDialog::backupMode() const {
    // Restore only when its radio button is checked; any other state counts as Backup.
    return restoreChoice_->isChecked() ? BackupMode::Restore : BackupMode::Backup;
}

void OptionsDialog::runBackupOrRestore() {
    // With neither choice checked nothing runs; buildBackupTab checks Backup from the start.
    if (!backupChoice_->isChecked() && !restoreChoice_->isChecked()) return;
    const bool backingUp = backupMode() == BackupMode::Backup;
    const QString chosen = quillon::DialogService::instance().chooseFolder(
        this, backingUp ? "Backup Folder" : "Restore Folder",
        chosenBackupFolder_.isEmpty() ? settings_.folders().data : chosenBackupFolder_);
    if (chosen.isEmpty()) return;
    // Stored in the form folderWithoutSeparator returns; both the run and the next dialog's start
    // folder use it.
    chosenBackupFolder_ = quillon::backup::folderWithoutSeparator(chosen);
    progressLabel_->setText("Copying Files");
    progressPanel_->show();
    // Painted at once, because the copy below runs on this thread before the event loop gets
    // another chance to paint.
    progressPanel_->repaint();
    // After a failure the label keeps "Copying Files"; the error has already been shown by
    // reported.
    if (backingUp ? backUp() : restore())
        progressLabel_->setText(backingUp ? " Files Copied." : " Files Restored.");
}

bool OptionsDialog::backUp() {
    return reported(this, [this] {
        // A fresh run is built for each click from the current stores. The store pointers are
        // dereferenced here, so setListStore, setBookmarkStore, setMailAccounts and
        // setPasswordStore must have been called before a run.
        makeRun(this, {*listStore_, *bookmarkStore_, thumbStore_, *mailAccounts_, *passwordStore_,
                       settings_, [this] { showRestoredSettings(); }})
            .backup(chosenBackupFolder_);
    });
}

bool OptionsDialog::restore() {
    return reported(this, [this] {
        makeRun(this, {*listStore_, *bookmarkStore_, thumbStore_, *mailAccounts_, *passwordStore_,
                       settings_, [this] { showRestoredSettings(); }})
            .restore(chosenBackupFolder_);
    });
}

// The restored record replaces the settings, so that the next save of the options keeps it.
void OptionsDialog::showRestoredSettings() {
    // Selects the style row first, then fills the boxes, then previews, all from the record the
    // store now holds.
    selectSavedStyle();
    showSettings(settings_.settings());
    // A style file that cannot be read leaves the dialog unstyled.
    if (!previewStyle(settings_.settings().styleName)) previewNoStyle();
}
