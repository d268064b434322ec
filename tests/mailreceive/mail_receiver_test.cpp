/*
 * Checks MailReceiver against the shared POP3 test server. receive lists one row per message plus
 * an empty last row. fetch takes a zero-based row and returns the parsed message without deleting
 * it. A closed connection is reopened on fetch, but a mailbox that changed since listing is
 * refused, and a failed login keeps the old rows. Each fixture test starts from emptied mailboxes
 * and calls receive before fetch.
 */
#include "mail/engine/mail_receiver.h"

#include <gtest/gtest.h>

#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/mail_server.h"
#include "tests/mailreceive/utc_zone.h"

namespace quillon::testing {
namespace {

class MailReceiverTest : public ::testing::Test {
protected:
    void SetUp() override { server.clear(); }

    void dropThree() {
        server.drop("alice",
                    simpleMail("first", "a@example.org", "Tue, 01 Dec 2026 13:05:09 +0000"));
        // The -0200 offset moves 23:30 on 02 Dec to 01:30 on 03 Dec in UTC, which is the date the
        // list shows for row 1.
        server.drop("alice",
                    simpleMail("=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=", "Bob Stone <bob@example.org>",
                               "Wed, 02 Dec 2026 23:30:00 -0200"));
        // An empty Date header gives an empty date cell in row 2.
        server.drop("alice", simpleMail("third", "c@example.org", ""));
    }

    // Puts the three display columns in date, from, subject order so that a row compares as one
    // vector.
    std::vector<QString> cells(int row) const {
        const ReceivedListRow shown = list.rowAt(row);
        return {shown.date, shown.from, shown.subject};
    }

    Pop3TestServer& server = pop3Server();
    ReceivedListModel list;
    // Members are built in declaration order, so list exists before receiver is given it.
    MailReceiver receiver{list};
    QString error;
    UtcZone utc;
};

TEST_F(MailReceiverTest, ListsEveryMessageWithAnEmptyLastRow) {
    dropThree();
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error)) << error.toStdString();
    EXPECT_EQ(receiver.messageCount(), 3);
    // Three messages plus the empty last row make four rows.
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(cells(0), (std::vector<QString>{"01 Dec 2026 13:05:09", "a@example.org", "first"}));
    EXPECT_EQ(cells(1), (std::vector<QString>{"03 Dec 2026 01:30:00", "Bob Stone <bob@example.org>",
                                              QString::fromUtf8("Grüße")}));
    EXPECT_EQ(cells(2), (std::vector<QString>{"", "c@example.org", "third"}));
    EXPECT_EQ(cells(3), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(receiver.lastListed().subject, "third");
    EXPECT_EQ(list.headerData(2, Qt::Horizontal, Qt::DisplayRole), "Subject");

    // Row 1 is the second mail, and the server still holds all three afterwards.
    const auto second = receiver.fetch(1, &error);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->subject, QString::fromUtf8("Grüße"));
    EXPECT_EQ(second->from, "Bob Stone <bob@example.org>");
    EXPECT_EQ(server.storedCount("alice"), 3);
}

TEST_F(MailReceiverTest, AnEmptyMailboxLeavesTheRows) {
    // With no messages the model keeps its kInitialRows rows before and after receive.
    EXPECT_EQ(list.rowCount(), ReceivedListModel::kInitialRows);
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error));
    EXPECT_EQ(receiver.messageCount(), 0);
    EXPECT_EQ(list.rowCount(), ReceivedListModel::kInitialRows);
}

TEST_F(MailReceiverTest, AClosedSessionIsOpenedAgainButAChangedMailboxIsNotShown) {
    dropThree();
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error));
    EXPECT_TRUE(list.holdsMessage(2));
    EXPECT_FALSE(list.holdsMessage(3));  // the empty last row

    receiver.closeConnection();  // what a send does
    const auto again = receiver.fetch(1, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->subject, QString::fromUtf8("Grüße"));
    EXPECT_TRUE(receiver.isConnected());

    // Another client emptied the mailbox and new mail came: the numbers now mean other mails.
    server.clear();
    for (const char* subject : {"new one", "new two"}) server.drop("alice", simpleMail(subject));
    receiver.closeConnection();
    // Row 0 still exists on the server but now holds another mail. Row 2 has no message among the
    // two new ones, so its error names LIST.
    const struct {
        int row;
        const char* inError;
    } refused[] = {{0, "changed since it was listed"}, {2, "LIST"}};
    for (const auto& fetch : refused) {
        error.clear();
        EXPECT_FALSE(receiver.fetch(fetch.row, &error));
        EXPECT_TRUE(error.contains(fetch.inError)) << error.toStdString();
    }

    // A new receive lists the current mailbox, and after it row 1 is the second new mail.
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error));
    EXPECT_EQ(receiver.fetch(1, &error)->subject, "new two");
    EXPECT_EQ(server.storedCount("alice"), 2);
}

TEST_F(MailReceiverTest, ALoginFailureKeepsTheRowsAndSaysWhy) {
    dropThree();
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error));
    Pop3Account wrong = aliceOn(server.plainPort());
    wrong.password = "wrong";
    // The failed receive reports why and sets the count to zero, but it leaves the four listed
    // rows in place.
    EXPECT_FALSE(receiver.receive(wrong, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.rowAt(0).subject, "first");
    EXPECT_EQ(receiver.messageCount(), 0);
}

TEST(Pop3AccountRule, OnlyPort995SpeaksTlsFromTheFirstByte) {
    // Pairs of port and expected implicitTls, where only 995 is true.
    const std::pair<int, bool> cases[] = {{995, true}, {110, false}, {993, false}, {0, false}};
    for (const auto& [port, tls] : cases) {
        EXPECT_EQ(pop3Account("mail.example.org", port, "u", "p").implicitTls, tls) << port;
    }
}

}  // namespace
}  // namespace quillon::testing
