/*
 * Feeds the browser manager malformed datagrams, framing errors, unpaired or forged resource
 * requests and resources that break the limits. Each test checks that such traffic is dropped or
 * its connection closed, and that nothing is paired or delivered. Most tests then run
 * expectStillWorking, a real pairing and transfer with the scout node, to show the browser
 * survived. The fixture finds the browser's TCP port by discovery before any test runs.
 * LinkKeepAlive checks that a paired peer that stops answering is reported as shut down.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

#include "tests/link/link_fixture.h"
#include "tests/link/raw_client.h"

namespace quillon::link::testing {
namespace {

// testSettings with the keep-alive timeout raised to 5000 ms, so raw clients that never answer
// pings are not dropped by the keep-alive while a test still works with them.
LinkSettings patientSettings() {
    LinkSettings settings = testSettings();
    settings.keepAliveTimeout = std::chrono::milliseconds(5000);
    return settings;
}

// Builds the 5-byte frame header by hand: one kind byte, then the length as a big-endian 32-bit
// number. This lets tests announce lengths that do not match the bytes that follow.
QByteArray frameHeader(quint8 kind, quint32 length) {
    QByteArray header(5, Qt::Uninitialized);
    header[0] = char(kind);
    qToBigEndian(length, header.data() + 1);
    return header;
}

QByteArray controlFrame(const QByteArray& payload) {
    // Kind 1 is a control frame, so the payload here is sent as JSON in a correct frame.
    return frameHeader(1, quint32(payload.size())) + payload;
}

class LinkRobustness : public ::testing::Test {
protected:
    void SetUp() override {
        // The scout's discovery gives the port of every manager it finds; only the browser's entry
        // is kept.
        for (const ManagerInfo& found : discover(scout.manager))
            if (found.id == browser.manager.identifier()) browserPort = found.port;
        // A port of 0 means the browser was not found, and every test needs it.
        ASSERT_NE(browserPort, 0);
    }

    // The browser still pairs and takes a resource after whatever came before.
    void expectStillWorking() {
        QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
        ASSERT_TRUE(pair(scout, browser));
        // value(0) gives a default ProfileInfo if pairing brought no profile, and the send to it
        // is then expected to fail.
        const ProfileInfo target = scout.manager.remoteProfiles().value(0);
        EXPECT_TRUE(scout.profile.sendStream(target, "TextURL", QByteArray("http://ok/\n")));
        ASSERT_TRUE(waitUntil([&] { return received.count() == 1; }));
        EXPECT_EQ(received.first().first().value<ReceivedResource>().data, "http://ok/\n");
    }

    Node browser{"Quillon", "QuillonApp1:7", patientSettings()};
    Node scout{"Quillon", "QuillonApp1:scout", patientSettings()};
    quint16 browserPort = 0;
};

TEST_F(LinkRobustness, IgnoresMalformedDatagramsAndStillAnswersDiscovery) {
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    auto datagram = [](const QJsonObject& object) {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    // A well-formed discovery request; each variant below breaks exactly one of its fields.
    const QJsonObject discover{
        {"type", "discover"}, {"link", 1}, {"id", "raw"}, {"text", "Quillon"}, {"port", 1}};
    QJsonObject wrongVersion = discover;
    wrongVersion["link"] = 2;
    QJsonObject noId = discover;
    noId["id"] = "";
    QJsonObject ownId = discover;
    ownId["id"] = browser.manager.identifier();
    QJsonObject longText = discover;
    longText["text"] = QString(300, 'x');
    // A request smaller than its answer would make the browser an amplifier.
    const QByteArray small = datagram(discover);
    QJsonObject padded = discover;
    // Compact JSON adds 9 characters for the key, its quotes, the colon, the comma and the empty
    // string's quotes. A pad of 1024 - small.size() - 9 spaces therefore brings the padded request
    // to exactly 1024 bytes, as checked below.
    padded["pad"] = QString(1024 - small.size() - 9, ' ');
    // The unpadded request is itself junk here, because it is below the size the browser answers.
    // The padded request is junk too when 3000 bytes precede it.
    const QList<QByteArray> junk{"garbage",
                                 QByteArray(3000, '{'),
                                 "[]",
                                 QByteArray(),
                                 datagram(wrongVersion),
                                 datagram(noId),
                                 datagram(ownId),
                                 datagram(longText),
                                 QByteArray(3000, 'x') + datagram(padded),
                                 small};
    for (const QByteArray& bytes : junk)
        udp.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost),
                          browser.manager.discoveryPort());

    // Guards the size arithmetic above, so the one answer expected can only come from a request of
    // the required size.
    ASSERT_EQ(datagram(padded).size(), 1024);
    udp.writeDatagram(datagram(padded), QHostAddress(QHostAddress::LocalHost),
                      browser.manager.discoveryPort());
    ASSERT_TRUE(waitUntil([&] { return udp.hasPendingDatagrams(); }));
    const QJsonObject answer = QJsonDocument::fromJson(udp.receiveDatagram().data()).object();
    EXPECT_EQ(answer.value("type").toString(), "announce");
    EXPECT_EQ(answer.value("id").toString(), browser.manager.identifier());
    // Gives any late answer to the junk a chance to arrive before checking that none did.
    QCoreApplication::processEvents();
    EXPECT_FALSE(udp.hasPendingDatagrams()) << "only the valid request is answered";
    expectStillWorking();
}

TEST_F(LinkRobustness, ClosesConnectionsThatBreakTheFraming) {
    const QByteArray hello =
        QJsonDocument(
            QJsonObject{
                {"type", "hello"}, {"version", 1}, {"id", "raw"}, {"text", "Quillon"}, {"port", 1}})
            .toJson(QJsonDocument::Compact);
    QByteArray badVersion = hello;
    badVersion.replace("\"version\":1", "\"version\":9");
    QByteArray selfHello = hello;
    // A hello claiming the browser's own identifier.
    selfHello.replace("\"raw\"", ('"' + browser.manager.identifier() + '"').toUtf8());
    const QList<QByteArray> streams{
        frameHeader(9, 1) + "x",             // unknown kind
        frameHeader(1, 0x7fffffff),          // control frame over its limit
        frameHeader(2, kMaxChunkBytes + 1),  // data frame over its limit
        controlFrame("not json"),
        controlFrame("[1,2]"),
        controlFrame("{\"no\":\"type\"}"),
        frameHeader(2, 3) + "abc",  // data before any hello
        controlFrame(badVersion),
        controlFrame(selfHello),
        controlFrame(hello) + controlFrame("{\"type\":\"welcome\"}"),  // out of turn
    };
    // Each stream gets its own client and connection, so one close cannot hide whether the next
    // stream is also closed.
    for (const QByteArray& bytes : streams) {
        RawClient client;
        ASSERT_TRUE(client.connectTo(browserPort));
        client.sendBytes(bytes);
        EXPECT_TRUE(client.waitClosed()) << bytes.left(40).toHex().toStdString();
    }
    // Saying nothing at all is not enough to keep a connection either.
    RawClient silent;
    ASSERT_TRUE(silent.connectTo(browserPort));
    // The wait is longer than the operation timeout by 2 seconds, so the close has to come from
    // that timeout.
    EXPECT_TRUE(silent.waitClosed(int(testSettings().operationTimeout.count()) + 2000));
    // None of the raw hellos, including the valid first one of the out-of-turn stream, may leave a
    // pairing behind.
    EXPECT_TRUE(browser.manager.pairedManagers().isEmpty());
    expectStillWorking();
}

TEST_F(LinkRobustness, RefusesResourcesFromManagersThatAreNotPaired) {
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    RawClient stranger;
    ASSERT_TRUE(stranger.connectTo(browserPort));
    // The 32-byte token is invented, and "raw" was never paired.
    EXPECT_FALSE(stranger.openResource("raw", QByteArray(32, 'k'), browser.profile.identifier()));
    EXPECT_TRUE(stranger.waitClosed());

    // Paired, but with somebody else's token.
    RawClient control;
    ASSERT_TRUE(control.connectTo(browserPort));
    ASSERT_FALSE(control.pairAs("raw", "raw-profile").isEmpty());
    // A fresh client, so the forger has its own TLS identity and an invented token, while "raw"
    // really is paired through the control connection.
    RawClient forger;
    ASSERT_TRUE(forger.connectTo(browserPort));
    EXPECT_FALSE(forger.openResource("raw", QByteArray(32, 'k'), browser.profile.identifier()));
    EXPECT_TRUE(forger.waitClosed());
    // Lets any queued resourceReceived signal be delivered before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
}

TEST_F(LinkRobustness, DeliversOnlyWholeResourcesWithinTheLimits) {
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    RawClient control;
    ASSERT_TRUE(control.connectTo(browserPort));
    const QByteArray token = control.pairAs("raw", "raw-profile");
    ASSERT_FALSE(token.isEmpty());
    const QString target = browser.profile.identifier();
    // The size is a double because JSON numbers are doubles, which makes the non-integer 1.5 and
    // the negative -1 expressible.
    auto header = [](const QString& description, double size) {
        return encodeControl({{"type", "resource"}, {"description", description}, {"size", size}});
    };
    const QList<QByteArray> refused{
        header(QString(257, 'd'), 1) + encodeData("x"),  // description too long
        header("File", double(kMaxResourceBytes) + 1),   // resource too large
        header("File", -1),
        header("File", 1.5),
        header("File", 2) + encodeData("abc"),                        // more than announced
        header("File", 1) + controlFrame("{\"type\":\"resource\"}"),  // control amid data
    };
    for (const QByteArray& bytes : refused) {
        // Each sender reuses the control client's TLS identity, so it looks like the paired
        // manager "raw" and gets past openResource; only the bytes that follow are under test.
        RawClient sender(control.identity());
        ASSERT_TRUE(sender.connectTo(browserPort));
        ASSERT_TRUE(sender.openResource("raw", token, target));
        sender.sendBytes(bytes);
        EXPECT_TRUE(sender.waitClosed()) << bytes.left(60).toStdString();
    }
    {
        // Cut short: the sender goes away before the last byte.
        RawClient sender(control.identity());
        ASSERT_TRUE(sender.connectTo(browserPort));
        ASSERT_TRUE(sender.openResource("raw", token, target));
        sender.sendBytes(header("File", 100) + encodeData(QByteArray(50, 'h')));
    }
    RawClient whole(control.identity());
    ASSERT_TRUE(whole.connectTo(browserPort));
    ASSERT_TRUE(whole.openResource("raw", token, target));
    // Exactly 7 bytes for a size of 7, so this resource is whole.
    whole.sendBytes(header("TextURL", 7) + encodeData("http://"));
    const std::optional<QJsonObject> receipt = whole.read();
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->value("type").toString(), "received");
    EXPECT_EQ(receipt->value("size").toInt(), 7);

    ASSERT_TRUE(received.wait(3000));
    QCoreApplication::processEvents();
    // Exactly one delivery: neither the refused resources nor the cut-short one may have been
    // delivered.
    ASSERT_EQ(received.count(), 1);
    const auto resource = received.first().first().value<ReceivedResource>();
    EXPECT_EQ(resource.hint, "TextURL");
    EXPECT_EQ(resource.data, "http://");
    EXPECT_EQ(resource.senderManagerId, "raw");
}

TEST(LinkKeepAlive, ReportsAPairedManagerThatFallsSilentAsShutDown) {
    // Built with testSettings rather than patientSettings, so the keep-alive timeout under test is
    // the one checked against below.
    Node browser("Quillon", "QuillonApp1:7");
    Node scout("Quillon", "QuillonApp1:scout");
    quint16 port = 0;
    for (const ManagerInfo& found : discover(scout.manager))
        if (found.id == browser.manager.identifier()) port = found.port;
    RawClient silent;
    ASSERT_TRUE(silent.connectTo(port));
    // Pairs as "raw" and then stays silent on this connection.
    ASSERT_FALSE(silent.pairAs("raw", "raw-profile").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return browser.manager.remoteProfiles().size() == 1; }));
    QSignalSpy shutdown(&browser.manager, &Manager::remoteManagerShutdown);
    QElapsedTimer elapsed;
    elapsed.start();

    // The raw client never answers pings.
    ASSERT_TRUE(shutdown.wait(5000));
    // The shutdown has to come within three keep-alive timeouts of the moment the silent peer was
    // paired.
    EXPECT_LT(elapsed.elapsed(), testSettings().keepAliveTimeout.count() * 3);
    EXPECT_EQ(shutdown.first().first().toString(), "raw");
    EXPECT_TRUE(browser.manager.remoteProfiles().isEmpty());
}

}  // namespace
}  // namespace quillon::link::testing
