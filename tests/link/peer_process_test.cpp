/*
 * Runs the separate quillon-peer program against an in-process browser Node and checks pairing,
 * resource exchange, exit codes and how a vanished peer is reported. PeerProcess starts the
 * program on the same loopback port range as testSettings() and stores each stdout line as a JSON
 * event; tests wait for events such as ready, resource and sent. pairWith() reads the peer's
 * identifier from ready, finds it by discovery and pairs the browser with it.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>

#include "tests/link/link_fixture.h"

namespace quillon::link::testing {
namespace {

// quillon-peer run as the companion app, its JSON event lines collected as they come.
class PeerProcess {
public:
    explicit PeerProcess(QStringList arguments) {
        // The peer gets the port range of testSettings(), so both sides discover within the same
        // ports.
        arguments
            << "--loopback"
            << "--ports"
            << QStringLiteral("%1-%2").arg(testSettings().firstPort).arg(testSettings().lastPort)
            << "--keep-alive"
            << "100"
            << "--discovery-time"
            << "300";
        process_.start(QStringLiteral(QUILLON_PEER_PATH), arguments);
    }
    // SIGCONT resumes a peer that a test stopped with SIGSTOP; the peer is then killed and waited
    // for, up to 3000 ms.
    ~PeerProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished(3000);
    }

    // The latest event of that name, waiting for one if need be.
    std::optional<QJsonObject> waitForEvent(const QString& name, int timeoutMs = 5000) {
        // Each poll rescans every event gathered so far and keeps the last match, so an event that
        // arrived earlier is returned at once.
        std::optional<QJsonObject> found;
        waitUntil(
            [&] {
                collect();
                for (const QJsonObject& event : events_)
                    if (event.value("event").toString() == name) found = event;
                return found.has_value();
            },
            timeoutMs);
        return found;
    }
    void sendSignal(int number) { ::kill(pid_t(process_.processId()), number); }
    QProcess& process() { return process_; }

private:
    void collect() {
        // Only complete lines are taken; a line that is not a JSON object is stored as an empty
        // object.
        while (process_.canReadLine())
            events_.append(QJsonDocument::fromJson(process_.readLine()).object());
    }

    QProcess process_;
    QList<QJsonObject> events_;
};

// Up to five discovery rounds, since the peer may not answer the first one.
std::optional<ManagerInfo> findPeer(Manager& browser, const QString& peerId) {
    for (int attempt = 0; attempt < 5; ++attempt)
        for (const ManagerInfo& found : discover(browser))
            if (found.id == peerId) return found;
    return std::nullopt;
}

class LinkPeerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // Every password question gets the same answer, so a peer demanding another password
        // fails.
        browser.manager.setPasswordHandler([](const QString&) { return QStringLiteral("8061"); });
    }

    // Starts the peer and pairs the browser with it, as the main window does.
    void pairWith(PeerProcess& peer) {
        const auto ready = peer.waitForEvent("ready");
        ASSERT_TRUE(ready.has_value()) << "quillon-peer did not start";
        // The peer's manager id comes from the ready event.
        const QString peerId = ready->value("manager").toObject().value("id").toString();
        const std::optional<ManagerInfo> found = findPeer(browser.manager, peerId);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->text, "Quillon");
        browser.manager.pairManager(*found);
        // Waits until the browser lists the peer's one profile.
        ASSERT_TRUE(waitUntil([&] { return !browser.manager.remoteProfiles().isEmpty(); }));
        EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), QStringList{"QuillonApp1:peer"});
    }

    Node browser{"Quillon", "QuillonApp1:office 42"};
};

TEST_F(LinkPeerProcess, ExchangesResourcesWithTheBrowser) {
    // The peer sends one text resource, waits for one resource, and exits after its send, with 30
    // as its time limit.
    PeerProcess peer({"--send-text", "TextURL", "http://from.peer/", "--wait-resources", "1",
                      "--exit-after-send", "--exit-after", "30"});
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    pairWith(peer);
    const ProfileInfo target = browser.manager.remoteProfiles().first();

    // Connecting, sending and disconnecting each report success to the caller.
    EXPECT_TRUE(browser.profile.connectProfile(target));
    EXPECT_TRUE(browser.profile.sendStream(target, "TextURL", QByteArray("http://example.com/\n")));
    EXPECT_TRUE(browser.profile.disconnectProfile(target));

    const auto resource = peer.waitForEvent("resource");
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(resource->value("description").toString(), "TextURL");
    EXPECT_EQ(resource->value("text").toString(), "http://example.com/\n");
    // The peer reports the received bytes both as text and as base64 of the same bytes.
    EXPECT_EQ(resource->value("base64").toString(), QByteArray("http://example.com/\n").toBase64());

    ASSERT_TRUE(waitUntil([&] { return received.count() == 1; }));
    const auto fromPeer = received.first().first().value<ReceivedResource>();
    EXPECT_EQ(fromPeer.hint, "TextURL");
    EXPECT_EQ(fromPeer.data, "http://from.peer/\n");
    const auto sent = peer.waitForEvent("sent");
    ASSERT_TRUE(sent.has_value());
    EXPECT_TRUE(sent->value("ok").toBool());
    // The peer's send went to the browser's profile.
    EXPECT_EQ(sent->value("to").toObject().value("text").toString(), "QuillonApp1:office 42");
    ASSERT_TRUE(waitUntil([&] { return peer.process().state() == QProcess::NotRunning; }));
    // Exit code 0 once the peer has both received and sent.
    EXPECT_EQ(peer.process().exitCode(), 0);
}

TEST_F(LinkPeerProcess, PeerDemandsItsPassword) {
    // The peer demands 1234 while the browser answers 8061, so pairing fails with reason wrong
    // password.
    PeerProcess peer({"--password", "1234"});
    const auto ready = peer.waitForEvent("ready");
    ASSERT_TRUE(ready.has_value());
    const auto found =
        findPeer(browser.manager, ready->value("manager").toObject().value("id").toString());
    ASSERT_TRUE(found.has_value());
    QSignalSpy failed(&browser.manager, &Manager::pairingFailed);
    browser.manager.pairManager(*found);
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.first().at(1).toString(), "wrong password");
}

TEST(LinkPeerExit, FailsWhenARequestedSendNeverRan) {
    // Nobody to pair with: the send cannot happen before the time runs out.
    PeerProcess peer(
        {"--send-text", "TextURL", "http://never/", "--exit-after-send", "--exit-after", "1"});
    ASSERT_TRUE(peer.process().waitForFinished(10000));
    EXPECT_EQ(peer.process().exitStatus(), QProcess::NormalExit);
    // A normal exit with code 2 marks that the requested send never ran.
    EXPECT_EQ(peer.process().exitCode(), 2);
}

class LinkPeerGone : public LinkPeerProcess, public ::testing::WithParamInterface<int> {};

TEST_P(LinkPeerGone, IsReportedAsShutDownWithinTheKeepAliveTime) {
    PeerProcess peer({});
    pairWith(peer);
    // The only paired manager is the peer.
    const QString peerId = browser.manager.pairedManagers().value(0).id;
    QSignalSpy shutdown(&browser.manager, &Manager::remoteManagerShutdown);

    peer.sendSignal(GetParam());

    // Three keep-alive timeouts, 3 × 600 = 1800 ms, leave room for a frozen peer whose connections
    // stay open but silent.
    ASSERT_TRUE(shutdown.wait(int(testSettings().keepAliveTimeout.count()) * 3));
    EXPECT_EQ(shutdown.first().first().toString(), peerId);
    EXPECT_TRUE(browser.manager.remoteProfiles().isEmpty());
}

// A killed peer's connections close at once; a frozen one just stops answering.
INSTANTIATE_TEST_SUITE_P(Signals, LinkPeerGone, ::testing::Values(SIGKILL, SIGSTOP, SIGTERM));

}  // namespace
}  // namespace quillon::link::testing
