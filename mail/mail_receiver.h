#pragma once

#include <optional>

#include "mail/received_list_model.h"
#include "mail/received_message.h"
#include "platform/mail/pop3_client.h"

namespace quillon {

// The POP3 account of the current mail account: TLS from the first byte on port 995 only.
Pop3Account pop3Account(const QString& server, int port, const QString& user,
                        const QString& password);

// The receive side of the mail window without its widgets: one POP3 session from a Receive
// until a send, a failure or the next Receive, and the message list it fills.
//
// Message numbers belong to the session that listed them: once the session is closed (by a
// send, by a failed fetch, or by the server) every fetch fails until the next Receive.
class MailReceiver {
public:
    explicit MailReceiver(ReceivedListModel& list);

    // Closes an open session, connects, logs in and counts; with at least one message, lists
    // every message's date, sender and subject. With none the list keeps its rows. False with
    // the reason in `error` when a step failed; the rows listed so far stay.
    bool receive(const Pop3Account& account, QString* error);
    // The count of the last Receive; 0 from the start of a Receive until the server tells it.
    int messageCount() const { return count; }
    // The headers of the last message listed.
    const ReceivedMessage& lastListed() const { return listed; }

    // The whole message shown on list row `row`, which is message row + 1. Nothing when the
    // fetch failed; the session is then closed.
    std::optional<ReceivedMessage> fetch(int row);

    bool isConnected() const { return session.isOpen(); }
    void closeConnection() { session.close(); }
    Pop3Session& pop3() { return session; }

private:
    static constexpr int showEveryMs = 200;

    ReceivedListModel& list;
    Pop3Session session;
    ReceivedMessage listed;
    int count = 0;
};

}  // namespace quillon
