#pragma once

#include <functional>
#include <optional>

#include "mail/engine/received_list_model.h"
#include "mail/engine/received_message.h"
#include "platform/mail/pop3_client.h"

namespace quillon {

// The POP3 account of the current mail account: TLS from the first byte on port 995 only.
Pop3Account pop3Account(const QString& server, int port, const QString& user,
                        const QString& password);

// The receive side of the mail window without its widgets: one POP3 session from a Receive
// until a send, a failure or the next Receive, and the message list it fills.
//
// Its calls block (see Pop3Session) and may run on a worker thread, the same one for a whole
// session; rows then reach the list on the list's own thread.
//
// Message numbers belong to the session that listed them. A fetch on a closed session (closed
// by a send, by a failed fetch, or by the server) opens a new one with the account of the last
// Receive, and every fetched message is shown only when it is the one its row lists: a mailbox
// that changed meanwhile asks for a new Receive instead of showing another message.
class MailReceiver {
public:
    // A mailbox may claim any count: beyond this many, only the first ones are listed.
    static constexpr int kMaxListed = 100'000;

    explicit MailReceiver(ReceivedListModel& rows);

    // Closes an open session, connects, logs in and counts; with at least one message, lists
    // the date, sender and subject of each message up to kMaxListed. With none the list keeps
    // its rows. False with the reason in `error` when a step failed; the rows listed so far
    // stay.
    bool receive(const Pop3Account& server, QString* error);
    // The count the server gave at the last Receive; 0 from the start of a Receive until the
    // server tells it.
    qint64 messageCount() const { return count_; }
    int listedCount() const { return int(qMin<qint64>(count_, kMaxListed)); }
    // Says that only the first kMaxListed messages are listed; empty when all of them are.
    QString listingNote() const;
    // The headers of the last message listed.
    const ReceivedMessage& lastListed() const { return listed_; }

    // The whole message shown on list row `row`, which is message row + 1. Nothing, with the
    // reason in `error`, when it cannot be fetched or is not the message the row lists.
    std::optional<ReceivedMessage> fetch(int row, QString* error);
    // The same with the row as the list showed it when the fetch was asked for: for a fetch on
    // a worker thread, which never reads the list.
    std::optional<ReceivedMessage> fetch(int row, const ReceivedListRow& shown, QString* error);

    bool isConnected() const { return session_.isOpen(); }
    void closeConnection() { session_.close(); }
    Pop3Session& pop3() { return session_; }

private:
    static constexpr int kShowEveryMs = 200;

    void showOnList(const std::function<void()>& change);

    ReceivedListModel& list_;
    Pop3Session session_;
    std::optional<Pop3Account> account_;  // of the last Receive
    ReceivedMessage listed_;
    qint64 count_ = 0;
};

}  // namespace quillon
