/*
 * Runs the POP3 side of the mail window. receive() opens the session, takes the message count and
 * reads each message's headers into rows, which reach the list model in timed batches. The account
 * and count of the last receive are kept, so fetch() can reopen a closed session and compare the
 * fetched message with the row shown for it before returning it. Every list change goes through
 * showOnList, so the model is only changed on its own thread while the session calls run on the
 * caller's thread.
 */
#include "mail/engine/mail_receiver.h"

#include <QElapsedTimer>

namespace quillon {

Pop3Account pop3Account(const QString& server, int port, const QString& user,
                        const QString& password) {
    // Implicit TLS is chosen from the port alone: any port but pop3ImplicitTlsPort gets false,
    // whatever the server.
    return {server, port, user, password, port == pop3ImplicitTlsPort};
}

namespace {

ReceivedListRow rowFor(const ReceivedMessage& message) {
    return {mailDateText(message.date), message.from, message.subject};
}

// All three shown fields must match. The date is compared as mailDateText formats it, so two dates
// that format alike count as equal.
bool sameRow(const ReceivedListRow& fetched, const ReceivedListRow& shown) {
    return fetched.date == shown.date && fetched.from == shown.from &&
           fetched.subject == shown.subject;
}

}  // namespace

MailReceiver::MailReceiver(ReceivedListModel& rows) : list_(rows) {}

void MailReceiver::showOnList(const std::function<void()>& change) {
    // Queued when the receive runs on a worker: the list belongs to the window's thread.
    QMetaObject::invokeMethod(&list_, change, Qt::AutoConnection);
}

bool MailReceiver::receive(const Pop3Account& server, QString* error) {
    // Reset before the open, so messageCount() reads 0 until this receive's server gives a count.
    count_ = 0;
    // Stored before the open, so even a failed receive leaves fetch() an account to reopen with.
    account_ = server;
    const auto fail = [&] {
        *error = session_.error();
        return false;
    };
    if (!session_.open(server)) return fail();
    const auto counted = session_.messageCount();
    if (!counted) return fail();
    count_ = *counted;
    // An empty mailbox returns before startListing, so the list keeps the rows it already had.
    if (count_ == 0) return true;

    // Rows reach the list in batches: a repaint per row would cost more than the listing.
    showOnList([this] { list_.startListing(); });
    QVector<ReceivedListRow> batch;
    QElapsedTimer sinceShown;
    sinceShown.start();
    // POP3 numbers start at 1. listedCount() caps the loop at kMaxListed.
    for (int number = 1; number <= listedCount(); ++number) {
        const auto headers = session_.headers(number);
        if (!headers) {
            // The rows read before the failure are still delivered. The lambda holds its own copy
            // of batch, so a queued call does not depend on this frame.
            showOnList([this, batch] { list_.addListed(batch); });
            return fail();
        }
        listed_ = parseReceivedMessage(*headers);
        batch.append(rowFor(listed_));
        // With headers taking 30 ms each, the seventh row reaches 210 ms, so seven rows go in the
        // first batch.
        if (sinceShown.elapsed() >= kShowEveryMs) {
            showOnList([this, batch] { list_.addListed(batch); });
            batch.clear();
            sinceShown.restart();
        }
    }
    // The rest of the batch goes out even when it is empty.
    showOnList([this, batch] { list_.addListed(batch); });
    return true;
}

QString MailReceiver::listingNote() const {
    if (count_ <= kMaxListed) return {};
    return QStringLiteral("The mailbox holds %1 messages; only the first %2 are listed.")
        .arg(count_)
        .arg(kMaxListed);
}

// Reads the list model directly, so it suits only the list's own thread.
std::optional<ReceivedMessage> MailReceiver::fetch(int row, QString* error) {
    return fetch(row, list_.rowAt(row), error);
}

std::optional<ReceivedMessage> MailReceiver::fetch(int row, const ReceivedListRow& shown,
                                                   QString* error) {
    if (!account_) {
        *error = QStringLiteral("Press Receive to list the mailbox first.");
        return std::nullopt;
    }
    if (!session_.isOpen() && !session_.open(*account_)) {
        *error = session_.error();
        return std::nullopt;
    }
    // List rows count from 0 and POP3 numbers from 1: row 0 is message 1.
    const auto bytes = session_.message(row + 1);
    if (!bytes) {
        *error = session_.error();
        return std::nullopt;
    }
    ReceivedMessage message = parseReceivedMessage(*bytes);
    // After a reopen, a number may name another message. Comparing with the shown row catches a
    // mailbox that changed since it was listed.
    if (!sameRow(rowFor(message), shown)) {
        *error = QStringLiteral(
            "The mailbox changed since it was listed: press Receive to list it again.");
        return std::nullopt;
    }
    return message;
}

}  // namespace quillon
