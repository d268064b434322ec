/*
 * Sends resources between two paired nodes, browser and phone, through the profile API, and checks
 * what the receiving profile's resourceReceived signal carries. The tests cover byte-exact
 * delivery of streams from empty up to kMaxResourceBytes, refusal on the sending side of over-long
 * descriptions and oversized data, one connection per send, refusal towards unknown or disabled
 * profiles, and delivery in arrival order without re-entering a handler that is still running.
 * SetUp pairs the nodes first, so each node sees the other's single profile at index 0 of its
 * remote profiles.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QRandomGenerator>

#include "tests/link/link_fixture.h"

namespace quillon::link::testing {
namespace {

class LinkTransfer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pair(browser, phone)); }

    ProfileInfo phoneProfile() const { return browser.manager.remoteProfiles().value(0); }
    ProfileInfo browserProfile() const { return phone.manager.remoteProfiles().value(0); }

    Node browser{"Quillon", "QuillonApp1:7"};
    Node phone{"Quillon", "QuillonApp1:phone"};
};

// Every byte is drawn uniformly from 0 to 255, so the payload covers arbitrary binary data.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

TEST_F(LinkTransfer, ConnectSendDisconnectDeliversTheStreamByteForByte) {
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value) everyByte.append(char(value));
    // Payloads checked: empty, a text line with a blank, every byte value once, 200 KiB plus 7
    // bytes, and the largest allowed size.
    const QList<QByteArray> payloads{QByteArray(), QByteArray("http://example.com/a b\n"),
                                     everyByte, randomBytes(200 * 1024 + 7),
                                     randomBytes(kMaxResourceBytes)};
    QSignalSpy received(&phone.profile, &AppProfile::resourceReceived);
    for (const QByteArray& payload : payloads) {
        // A stream left at its end, as a freshly written memory stream is, is sent whole.
        QBuffer stream;
        stream.setData(payload);
        stream.open(QIODevice::ReadOnly);
        // The read position is at the end, so the send has to take the stream from its start to
        // deliver it whole.
        stream.seek(stream.size());
        EXPECT_TRUE(browser.profile.connectProfile(phoneProfile()));
        EXPECT_TRUE(browser.profile.sendStream(phoneProfile(), "TextURL", stream));
        EXPECT_TRUE(browser.profile.disconnectProfile(phoneProfile()));
    }
    ASSERT_TRUE(waitUntil([&] { return received.count() == payloads.size(); }));
    // The signals are compared by index, which also checks that the resources arrive in the order
    // they were sent.
    for (qsizetype i = 0; i < payloads.size(); ++i) {
        const auto resource = received.at(i).first().value<ReceivedResource>();
        EXPECT_EQ(resource.hint, "TextURL");
        EXPECT_EQ(resource.data, payloads[i]) << "payload " << i;
        EXPECT_EQ(resource.senderProfileId, browser.profile.identifier());
        EXPECT_EQ(resource.senderManagerId, browser.manager.identifier());
    }
}

TEST_F(LinkTransfer, SenderRefusesOversizedDescriptionsAndResources) {
    QSignalSpy received(&phone.profile, &AppProfile::resourceReceived);
    // U+00E9 takes 2 bytes in UTF-8, so 127 of them plus "xx" make 254 + 2 = 256 bytes; one more
    // character gives 257 and is refused.
    const QString longest = QString(127, QChar(0xe9)) + "xx";  // 256 bytes of UTF-8
    EXPECT_TRUE(browser.profile.sendStream(phoneProfile(), longest, QByteArray("a")));
    EXPECT_FALSE(browser.profile.sendStream(phoneProfile(), longest + "x", QByteArray("b")));
    EXPECT_FALSE(
        browser.profile.sendStream(phoneProfile(), "File", QByteArray(kMaxResourceBytes + 1, 'c')));
    // Only the first send may arrive; processEvents gives any stray delivery the chance to show up
    // in the count.
    ASSERT_TRUE(received.wait(3000));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().value<ReceivedResource>().hint, longest);
}

TEST_F(LinkTransfer, EachSendStandsOnItsOwnConnection) {
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    // Connected once, two sends: the second opens a connection of its own.
    EXPECT_TRUE(phone.profile.connectProfile(browserProfile()));
    EXPECT_TRUE(phone.profile.sendStream(browserProfile(), "EMail", QByteArray("one\n")));
    EXPECT_TRUE(phone.profile.sendStream(browserProfile(), "EMail", QByteArray("two\n")));
    EXPECT_TRUE(phone.profile.disconnectProfile(browserProfile()));
    // The second disconnect fails, because the first one already closed the only connection.
    EXPECT_FALSE(phone.profile.disconnectProfile(browserProfile()));
    ASSERT_TRUE(waitUntil([&] { return received.count() == 2; }));
    EXPECT_EQ(received.at(1).first().value<ReceivedResource>().data, "two\n");
}

TEST_F(LinkTransfer, NothingGoesToProfilesThatAreNotReachable) {
    Node stranger("Quillon", "QuillonApp1:stranger");
    // A profile built by hand for a node that was never paired with the browser.
    const ProfileInfo unknown{stranger.profile.identifier(), "QuillonApp1:stranger",
                              stranger.manager.identifier()};
    EXPECT_FALSE(browser.profile.connectProfile(unknown));
    EXPECT_FALSE(browser.profile.sendStream(unknown, "TextURL", QByteArray("x\n")));

    // A disabled profile refuses, and so does a disabled sender.
    phone.profile.setEnabled(false);
    EXPECT_FALSE(browser.profile.sendStream(phoneProfile(), "TextURL", QByteArray("x\n")));
    phone.profile.setEnabled(true);
    browser.profile.setEnabled(false);
    EXPECT_FALSE(browser.profile.connectProfile(phoneProfile()));
}

TEST_F(LinkTransfer, DeliversInArrivalOrderWithoutReenteringABusyHandler) {
    QStringList delivered;
    int depth = 0;
    int deepest = 0;
    // The handler counts how deeply it is nested, so any delivery while it is still running would
    // show up in deepest.
    QObject::connect(&browser.profile, &AppProfile::resourceReceived, &browser.profile,
                     [&](const ReceivedResource& resource) {
                         ++depth;
                         deepest = std::max(deepest, depth);
                         delivered.append(QString::fromUtf8(resource.data));
                         if (delivered.size() == 1) {
                             // As a modal question would: more arrives while this handler waits in
                             // an event loop of its own.
                             for (int i = 1; i < 5; ++i)
                                 EXPECT_TRUE(phone.profile.sendStream(browserProfile(), "File",
                                                                      QByteArray::number(i)));
                             // Runs the event loop twice while the handler is still busy; the
                             // queued resources must not be delivered inside it.
                             QCoreApplication::processEvents();
                             QCoreApplication::processEvents();
                             EXPECT_EQ(delivered.size(), 1);
                         }
                         --depth;
                     });

    ASSERT_TRUE(phone.profile.sendStream(browserProfile(), "File", QByteArray("0")));

    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 5; }));
    // The four sent from inside the handler arrive after it returns, in the order they were sent.
    EXPECT_EQ(delivered, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace quillon::link::testing
