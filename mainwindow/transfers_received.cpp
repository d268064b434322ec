// What the paired device sends to the main window: an address to open, the two transfer files
// with bookmarks and lists (merged after a question), a mail account.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "collections/bookmark_store.h"
#include "collections/list_store.h"
#include "collections/received_transfer.h"
#include "collections/transfer_merge.h"
#include "mail/account_fields.h"
#include "mail/account_record.h"
#include "mail/mail_accounts.h"
#include "mainwindow/main_window.h"
#include "mainwindow/paired_devices.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/link/types.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

const QString kMergeQuestion = "Do You want to Repace all Data with Data just Sent ?";

}  // namespace

void MainWindow::TetheringAppProfile1ResourceReceived(
    const quillon::link::ReceivedResource& resource) {
    using quillon::transfer::ReceivedKind;
    switch (quillon::transfer::kindOf(resource.hint)) {
        case ReceivedKind::Text: {
            const std::optional<QString> address =
                quillon::transfer::receivedAddress(resource.data);
            if (!address) {
                qWarning("device link: a received address was not opened");
                return;
            }
            Memo1->setPlainText(*address);
            Edit1->setEditText(*address);
            GoBtnClick();
            return;
        }
        case ReceivedKind::File: {
            const std::optional<QString> name = quillon::transfer::transferFileName(resource.hint);
            QString why = QStringLiteral("not a transfer file name");
            if (!name || !quillon::transfer::storeTransferFile(settings_.folders().data, *name,
                                                               resource.data, why)) {
                qWarning("device link: received \"%s\" dropped: %s", qPrintable(resource.hint),
                         qPrintable(why));
                return;
            }
            if (++WKRECV_COUNT < 2) return;
            // Whatever happens from here on, the next transfer is counted from nothing.
            const auto resetCount = qScopeGuard([this] { WKRECV_COUNT = 0; });
            if (quillon::DialogService::instance().askWarning(
                    this, kMergeQuestion + '\n' + quillon::devicelink::fromLine(resourceSender)) !=
                quillon::DialogService::Answer::Yes)
                return;
            if (quillon::guarded([this] { AddTranBookMarks(); }))
                quillon::guarded([this] { AddListURLs(); });
            return;
        }
        case ReceivedKind::EMail:
            if (resource.data.size() > quillon::mail::kMaxAccountRecordBytes) {
                qWarning("device link: a received account record is too large");
                return;
            }
            Memo1->setPlainText(quillon::transfer::textLines(resource.data).join('\n'));
            AddTransferToDataBase();
            return;
        case ReceivedKind::Other:
            return;
    }
}

void MainWindow::AddTranBookMarks() {
    const QList<quillon::transfer::BookmarkRow> received = quillon::transfer::readBookmarks(
        settings_.folders().dataFile(quillon::transfer::kBookmarksFile));
    const QDateTime now = QDateTime::currentDateTime();
    receivedRowsRefused = bookmarkStore->mergeReceived(received, FlopDate(now), now).refused;
    if (receivedRowsRefused > 0)
        Label2->setText(quillon::transfer::refusedRowsText(receivedRowsRefused));
}

void MainWindow::AddListURLs() {
    const QList<quillon::transfer::ListRow> received =
        quillon::transfer::readLists(settings_.folders().dataFile(quillon::transfer::kListsFile));
    listStore->openOnce();
    receivedRowsRefused += listStore->mergeReceived(received, QDateTime::currentDateTime()).refused;
    if (receivedRowsRefused > 0)
        Label2->setText(quillon::transfer::refusedRowsText(receivedRowsRefused));
}

void MainWindow::AddTransferToDataBase() {
    QString why;
    const std::optional<quillon::mail::AccountRecord> record =
        quillon::mail::parseAccountRecord(Memo1->toPlainText().toUtf8() + '\n', &why);
    if (!record) {
        qWarning("device link: received account record refused: %s", qPrintable(why));
        return;
    }
    if (!mailAccounts) return;
    // A table kept open (the setup dialog is shown) stays open; else it is opened for this one
    // account.
    const bool wasOpen = mailAccounts->isOpen();
    if (!wasOpen) quillon::guarded([this] { mailAccounts->open(); });
    const auto closeUnlessKept = qScopeGuard([this, wasOpen] {
        if (!wasOpen) quillon::guarded([this] { mailAccounts->close(); });
    });
    if (!mailAccounts->isOpen()) return;
    const QString name = record->fields.value(quillon::accountfields::AccountName).trimmed();
    if (mailAccounts->account(name) &&
        quillon::DialogService::instance().askWarning(
            this, "Do You want to Replace EMail Account - " + name +
                      " with the Account just Sent ?\n" +
                      quillon::devicelink::fromLine(resourceSender)) !=
            quillon::DialogService::Answer::Yes)
        return;
    // A record that cannot be stored whole is refused before anything is posted.
    if (!quillon::guarded([&] { mailAccounts->storeReceived(*record); })) return;
    Label2->setText("EMail Account - " + name + " Added to Quillon");
}
