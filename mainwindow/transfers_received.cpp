// What the paired device sends to the main window: an address to open, the two transfer files
// with bookmarks and lists (merged after a question), a mail account.
#include <QLabel>
#include <QScopeGuard>

#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/received_transfer.h"
#include "collections/transfer_merge.h"
#include "mail/account_fields.h"
#include "mail/account_record.h"
#include "mail/mail_accounts.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/link/service/paired_devices.h"
#include "platform/link/types.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

const QString kMergeQuestion = "Do You want to Repace all Data with Data just Sent ?";

}  // namespace

// Dispatches one received resource by the kind its hint names: Text opens an address, File stores
// one transfer file and offers the merge once a second has arrived, EMail stores a mail account,
// and anything else is ignored.
void MainWindow::resourceReceived(const quillon::link::ReceivedResource& resource) {
    using quillon::transfer::ReceivedKind;
    switch (quillon::transfer::kindOf(resource.hint)) {
        case ReceivedKind::Text: {
            const std::optional<QString> address =
                quillon::transfer::receivedAddress(resource.data);
            // Text that yields no address is logged and dropped.
            if (!address) {
                qWarning("device link: a received address was not opened");
                return;
            }
            openAddress(*address);
            return;
        }
        case ReceivedKind::File: {
            const std::optional<QString> name = quillon::transfer::transferFileName(resource.hint);
            // why starts with the reason for a missing name, so the warning has a reason even when
            // storeTransferFile is never called.
            QString why = QStringLiteral("not a transfer file name");
            if (!name || !quillon::transfer::storeTransferFile(settings_.folders().data, *name,
                                                               resource.data, why)) {
                qWarning("device link: received \"%s\" dropped: %s", qPrintable(resource.hint),
                         qPrintable(why));
                return;
            }
            // Counts stored files: the first returns here, and the second (count 2) leads to the
            // question.
            if (++receivedFiles_ < 2) return;
            // Whatever happens from here on, the next transfer is counted from nothing.
            const auto resetCount = qScopeGuard([this] { receivedFiles_ = 0; });
            if (quillon::DialogService::instance().askWarning(
                    this, kMergeQuestion + '\n' + quillon::devicelink::fromLine(resourceSender_)) !=
                quillon::DialogService::Answer::Yes)
                return;
            // The lists are merged only when guarded reports that the bookmark merge went through.
            if (quillon::guarded([this] { mergeReceivedBookmarks(); }))
                quillon::guarded([this] { mergeReceivedLists(); });
            return;
        }
        case ReceivedKind::EMail:
            // The size is checked before the data is split into lines.
            if (resource.data.size() > quillon::mail::kMaxAccountRecordBytes) {
                qWarning("device link: a received account record is too large");
                return;
            }
            storeReceivedAccount(quillon::transfer::textLines(resource.data).join('\n'));
            return;
        case ReceivedKind::Other:
            return;
    }
}

void MainWindow::mergeReceivedBookmarks() {
    const QList<quillon::transfer::BookmarkRow> received = quillon::transfer::readBookmarks(
        settings_.folders().dataFile(quillon::transfer::kBookmarksFile));
    const QDateTime now = QDateTime::currentDateTime();
    // Assigned here and added to in mergeReceivedLists, so the status shows the total of both
    // merges: 2 bookmark rows and 3 list rows refused show 5.
    receivedRowsRefused_ = bookmarkStore_->mergeReceived(received, historyStamp(now), now).refused;
    if (receivedRowsRefused_ > 0)
        statusLabel_->setText(quillon::transfer::refusedRowsText(receivedRowsRefused_));
}

void MainWindow::mergeReceivedLists() {
    const QList<quillon::transfer::ListRow> received =
        quillon::transfer::readLists(settings_.folders().dataFile(quillon::transfer::kListsFile));
    // Opens the list store first when it is not yet open.
    listStore_->openOnce();
    receivedRowsRefused_ +=
        listStore_->mergeReceived(received, QDateTime::currentDateTime()).refused;
    if (receivedRowsRefused_ > 0)
        statusLabel_->setText(quillon::transfer::refusedRowsText(receivedRowsRefused_));
}

void MainWindow::storeReceivedAccount(const QString& lines) {
    QString why;
    const std::optional<quillon::mail::AccountRecord> record =
        quillon::mail::parseAccountRecord(lines.toUtf8() + '\n', &why);
    if (!record) {
        qWarning("device link: received account record refused: %s", qPrintable(why));
        return;
    }
    // Without an account table the parsed record is dropped.
    if (!mailAccounts_) return;
    // A table kept open (the setup dialog is shown) stays open; else it is opened for this one
    // account.
    const bool wasOpen = mailAccounts_->isOpen();
    if (!wasOpen) quillon::guarded([this] { mailAccounts_->open(); });
    // Closes on every return below, including a refused replacement or a failed store, but only a
    // table this call opened.
    const auto closeUnlessKept = qScopeGuard([this, wasOpen] {
        if (!wasOpen) quillon::guarded([this] { mailAccounts_->close(); });
    });
    // Nothing is stored when the open failed inside guarded.
    if (!mailAccounts_->isOpen()) return;
    const QString name = record->fields.value(quillon::accountfields::AccountName).trimmed();
    // Only an existing account with the same trimmed name leads to the question, and only Yes
    // replaces it; a new name is stored without asking.
    if (mailAccounts_->account(name) &&
        quillon::DialogService::instance().askWarning(
            this, "Do You want to Replace EMail Account - " + name +
                      " with the Account just Sent ?\n" +
                      quillon::devicelink::fromLine(resourceSender_)) !=
            quillon::DialogService::Answer::Yes)
        return;
    // A record that cannot be stored whole is refused before anything is posted.
    if (!quillon::guarded([&] { mailAccounts_->storeReceived(*record); })) return;
    // Reached only after the record was stored.
    statusLabel_->setText("EMail Account - " + name + " Added to Quillon");
}
