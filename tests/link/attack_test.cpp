// Hostile traffic against a manager: each test plays one kind of attack with a raw client of
// its own and checks that the manager keeps its pairings, its time limits and its memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/link/resource_budget.h"
#include "platform/link/tls_server.h"
#include "tests/link/link_fixture.h"
#include "tests/link/raw_client.h"

namespace quillon::link::testing {
namespace {

// Test settings with the keep-alive timeout raised to 30 seconds, used by both nodes of every test
// here.
LinkSettings attackedSettings() {
    LinkSettings settings = testSettings();
    // Raw clients never answer pings; they must stay paired for a whole test.
    settings.keepAliveTimeout = std::chrono::milliseconds(30000);
    return settings;
}

// A control frame announcing a resource of the given description and size; the size goes in as a
// double because JSON numbers are doubles.
QByteArray resourceHeader(const QString& description, qint64 size) {
    return encodeControl(
        {{"type", "resource"}, {"description", description}, {"size", double(size)}});
}

// A paired raw manager: its control connection and the token of its pairing.
struct RawManager {
    // The identifier the raw manager paired under.
    QString id;
    RawClient control;
    // Pairing token returned by pairAs, presented again when opening resource connections.
    QByteArray token;

    // A resource connection of this manager, showing its key.
    std::unique_ptr<RawClient> connect(quint16 port) {
        // The new client takes the control connection's identity, so the browser sees the same key
        // as for the paired manager.
        auto client = std::make_unique<RawClient>(control.identity());
        // EXPECT rather than ASSERT, since gtest's ASSERT can only return from a function
        // returning void.
        EXPECT_TRUE(client->connectTo(port));
        return client;
    }
};

// A TLS server on a thread of its own that shows the given key and hands every connection,
// once encrypted, to a script of blocking calls.
class ScriptedServer {
public:
    using Script = std::function<void(QSslSocket& socket, const std::atomic<bool>& stop)>;

    // The identity is captured by copy into the thread; the constructor spins until run has
    // published the listening port, so port() is valid once it returns.
    ScriptedServer(const TlsIdentity& identity, Script script) : script_(std::move(script)) {
        thread_ = std::thread([this, identity] { run(identity); });
        while (port_ == 0) std::this_thread::yield();
    }
    // The accept loop sees stop_ within its 50 ms wait, and a running script sees it through the
    // flag it is passed; join then waits for both to end.
    ~ScriptedServer() {
        stop_ = true;
        thread_.join();
    }
    quint16 port() const { return port_; }

private:
    void run(const TlsIdentity& identity) {
        TlsServer server;
        server.setTls(linkTlsConfiguration(identity));
        // Port 0 lets the system choose a free port, which is read back into port_.
        server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        port_ = server.serverPort();
        while (!stop_) {
            // The short wait keeps the loop checking stop_ about every 50 ms.
            if (!server.waitForNewConnection(50)) continue;
            // The socket is owned here and deleted once the script returns.
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            auto* tls = static_cast<QSslSocket*>(socket.get());
            // A connection that does not finish its TLS handshake within 3 seconds is dropped
            // without running the script.
            if (tls->waitForEncrypted(3000)) script_(*tls, stop_);
        }
    }

    Script script_;
    std::thread thread_;
    // Atomic because the constructor and destructor touch these flags from another thread than
    // run.
    std::atomic<quint16> port_{0};
    std::atomic<bool> stop_{false};
};

// Starts a control frame it never finishes: one byte now and then, for as long as it is read.
void dribble(QSslSocket& socket, const std::atomic<bool>& stop) {
    // Five fixed bytes followed by 16384 spaces, sent one byte at a time.
    const QByteArray endless = QByteArray("\x01\x00\x00\x40\x00", 5) + QByteArray(16384, ' ');
    // Stops when asked, at the end of the data, when a write does not complete within a second, or
    // when the peer disconnects.
    for (qsizetype i = 0; !stop && i < endless.size(); ++i) {
        socket.write(endless.mid(i, 1));
        if (!socket.waitForBytesWritten(1000)) return;
        // Whatever the peer sends is read and dropped; when it sends nothing, each byte costs
        // about 100 ms, so the 16389 bytes take about 27 minutes, far beyond any operation limit.
        socket.waitForReadyRead(100);
        socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState) return;
    }
}

// Fixture with two real nodes, browser and scout; SetUp finds the browser's link port through the
// scout's discovery and fails the test when none is found.
class LinkAttack : public ::testing::Test {
protected:
    void SetUp() override {
        for (const ManagerInfo& found : discover(scout.manager))
            if (found.id == browser.manager.identifier()) browserPort = found.port;
        ASSERT_NE(browserPort, 0);
    }

    // Pairs a raw client with the browser under id, with profile "id-profile", and waits until the
    // browser lists it; port is the port the raw manager gives the browser to connect back to.
    std::unique_ptr<RawManager> pairRaw(const QString& id, int port = 1) {
        auto raw = std::make_unique<RawManager>();
        raw->id = id;
        EXPECT_TRUE(raw->control.connectTo(browserPort));
        raw->token = raw->control.pairAs(id, id + "-profile", port);
        // The identifier is streamed with the failure so that the failing pairing can be told
        // apart.
        EXPECT_FALSE(raw->token.isEmpty()) << id.toStdString();
        EXPECT_TRUE(waitUntil([&] {
            for (const ManagerInfo& paired : browser.manager.pairedManagers())
                if (paired.id == id) return true;
            return false;
        }));
        return raw;
    }

    // The browser still pairs with a real manager and takes a resource from it.
    void expectStillWorking() {
        QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
        ASSERT_TRUE(pair(scout, browser));
        ProfileInfo target;
        // When several profiles match, the last one is kept.
        for (const ProfileInfo& profile : scout.manager.remoteProfiles())
            if (profile.managerId == browser.manager.identifier()) target = profile;
        EXPECT_TRUE(scout.profile.sendStream(target, "TextURL", QByteArray("http://ok/\n")));
        ASSERT_TRUE(waitUntil([&] { return received.count() >= 1; }));
        EXPECT_EQ(received.last().first().value<ReceivedResource>().data, "http://ok/\n");
    }

    Node browser{"Quillon", "QuillonApp1:7", attackedSettings()};
    Node scout{"Quillon", "QuillonApp1:scout", attackedSettings()};
    // Set by SetUp; 0 until then.
    quint16 browserPort = 0;
};

TEST_F(LinkAttack, AStrangerCannotTakeOverAPairedIdentity) {
    Node phone("Quillon", "QuillonApp1:phone", attackedSettings());
    ASSERT_TRUE(pair(browser, phone));
    QSignalSpy shutdown(&browser.manager, &Manager::remoteManagerShutdown);

    // The stranger knows the phone's identifier from discovery, not its key.
    RawClient stranger;
    ASSERT_TRUE(stranger.connectTo(browserPort));
    stranger.send({{"type", "hello"},
                   {"version", 1},
                   {"id", phone.manager.identifier()},
                   {"text", "Quillon"},
                   {"port", 1}});
    const std::optional<QJsonObject> answer = stranger.read();
    ASSERT_TRUE(answer.has_value());
    // The browser refuses with the reason "key changed".
    EXPECT_EQ(answer->value("type").toString(), "refused");
    EXPECT_EQ(answer->value("reason").toString(), "key changed");
    // The stranger's goodbye must end only its own connection and not the phone's pairing, as the
    // shutdown count below checks.
    stranger.send({{"type", "goodbye"}});
    EXPECT_TRUE(stranger.waitClosed());

    // The phone is still item 0 and still delivers.
    ASSERT_EQ(browser.manager.remoteProfiles().size(), 1);
    EXPECT_EQ(browser.manager.remoteProfiles().first().managerId, phone.manager.identifier());
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    const ProfileInfo target = phone.manager.remoteProfiles().value(0);
    EXPECT_TRUE(phone.profile.sendStream(target, "TextURL", QByteArray("http://phone/\n")));
    ASSERT_TRUE(waitUntil([&] { return received.count() == 1; }));
    EXPECT_EQ(shutdown.count(), 0);
    // The pairing is still seen from the phone's side too.
    EXPECT_TRUE(isPairedWith(phone.manager, browser.manager));
}

TEST_F(LinkAttack, AnIdentifierStaysBoundToTheKeyItFirstPairedWith) {
    {
        RawClient first;
        ASSERT_TRUE(first.connectTo(browserPort));
        ASSERT_FALSE(first.pairAs("raw", "raw-profile").isEmpty());
        QSignalSpy shutdown(&browser.manager, &Manager::remoteManagerShutdown);
        // goodbye ends the pairing, and the shutdown signal confirms it before another key tries
        // the same identifier.
        first.send({{"type", "goodbye"}});
        ASSERT_TRUE(shutdown.wait(3000));

        RawClient otherKey;
        ASSERT_TRUE(otherKey.connectTo(browserPort));
        // This client has its own new identity, so its pairing under "raw" gives an empty token
        // and the connection is closed.
        EXPECT_TRUE(otherKey.pairAs("raw", "raw-profile").isEmpty());
        EXPECT_TRUE(otherKey.waitClosed());

        // Built from the first client's identity, the same key pairs again under "raw".
        RawClient sameKey(first.identity());
        ASSERT_TRUE(sameKey.connectTo(browserPort));
        EXPECT_FALSE(sameKey.pairAs("raw", "raw-profile").isEmpty());
    }

    // The pairing side checks the key as well: a manager that comes back under a known
    // identifier with another key is not paired with.
    Node phone("Quillon", "QuillonApp1:phone", attackedSettings());
    ASSERT_TRUE(pair(browser, phone));
    // The phone is the last paired manager; unpairing it and waiting until the phone has dropped
    // the browser leaves its identifier known to the browser but unpaired.
    ManagerInfo phoneInfo = browser.manager.pairedManagers().last();
    browser.manager.unpairManager(phoneInfo);
    ASSERT_TRUE(waitUntil([&] { return phone.manager.pairedManagers().isEmpty(); }));
    // The impostor's key comes from loadOrCreateIdentity and not from the phone; its script reads
    // the request, answers welcome with the phone's identifier, a 32-byte token and no profiles,
    // then keeps reading until the browser closes.
    ScriptedServer impostor(loadOrCreateIdentity({}), [&](QSslSocket& socket, const auto&) {
        if (socket.bytesAvailable() == 0) socket.waitForReadyRead(3000);
        socket.readAll();
        socket.write(encodeControl({{"type", "welcome"},
                                    {"id", phoneInfo.id},
                                    {"text", "Quillon"},
                                    {"token", QString(QByteArray(32, 't').toBase64())},
                                    {"profiles", QJsonArray()}}));
        socket.waitForBytesWritten(3000);
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(3000))
            socket.readAll();
    });
    // Pointing the saved manager info at the impostor makes the browser pair with it as if with
    // the phone.
    phoneInfo.port = impostor.port();
    QSignalSpy failed(&browser.manager, &Manager::pairingFailed);
    browser.manager.pairManager(phoneInfo);
    ASSERT_TRUE(failed.wait(3000));
    // The second argument of pairingFailed carries the reason.
    EXPECT_EQ(failed.first().at(1).toString(), "key changed");
    // No profile of the impostor is taken.
    EXPECT_TRUE(browser.manager.remoteProfiles().isEmpty());
}

TEST_F(LinkAttack, ADribblingDeviceBlocksASendForTheTimeLimitOnly) {
    auto raw = std::make_unique<RawManager>();
    ASSERT_TRUE(raw->control.connectTo(browserPort));
    // The dribbler shows the raw client's own key, so the browser accepts it as the paired manager
    // when it connects to the port given at pairing.
    ScriptedServer dribbler(raw->control.identity(), dribble);
    ASSERT_FALSE(raw->control.pairAs("dribbler", "dribbler-profile", dribbler.port()).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return browser.manager.remoteProfiles().size() == 1; }));
    const ProfileInfo target = browser.manager.remoteProfiles().first();
    // The limit comes from the same settings as the nodes'.
    const qint64 limit = attackedSettings().operationTimeout.count();

    QElapsedTimer blocked;
    blocked.start();
    EXPECT_FALSE(browser.profile.connectProfile(target));
    // Each blocking call must fail within the operation timeout plus one second of slack.
    EXPECT_LT(blocked.elapsed(), limit + 1000);
    blocked.restart();
    EXPECT_FALSE(browser.profile.sendStream(target, "TextURL", QByteArray("http://x/\n")));
    EXPECT_LT(blocked.elapsed(), limit + 1000);
}

TEST_F(LinkAttack, ResourceConnectionsAndBytesStayWithinTheBudget) {
    std::vector<std::unique_ptr<RawManager>> managers;
    // Six raw managers, each paired separately.
    for (int i = 0; i < 6; ++i) managers.push_back(pairRaw(QStringLiteral("raw%1").arg(i)));
    const QString target = browser.profile.identifier();

    // 100 connections from six managers: two each at most, eight in all.
    std::vector<std::unique_ptr<RawClient>> open;
    QHash<QString, int> readyByManager;
    int busy = 0;
    for (int i = 0; i < 100; ++i) {
        // Connection i goes to manager i % 6, so managers 0 to 3 ask 17 times and managers 4 and 5
        // ask 16 times.
        RawManager& manager = *managers[i % managers.size()];
        auto client = manager.connect(browserPort);
        // Every refused connection must answer "busy", not fail in some other way.
        const QString answer = client->resourceAnswer(manager.id, manager.token, target);
        if (answer == "ready") {
            ++readyByManager[manager.id];
            open.push_back(std::move(client));
        } else {
            EXPECT_EQ(answer, "busy");
            ++busy;
        }
    }
    // Accepted connections stop at kMostInAll, and each manager stays within kMostPerManager.
    EXPECT_EQ(open.size(), size_t(ResourceBudget::kMostInAll));
    EXPECT_EQ(busy, 100 - ResourceBudget::kMostInAll);
    for (int count : std::as_const(readyByManager))
        EXPECT_LE(count, ResourceBudget::kMostPerManager);

    // Headers announcing the largest resource: only what fits in the byte budget is taken.
    int refused = 0;
    for (const auto& client : open) {
        // Every accepted connection announces kMaxResourceBytes; silence within 300 ms counts as
        // accepted, and any answer must be a "busy" refusal.
        client->sendBytes(resourceHeader("File", kMaxResourceBytes));
        if (std::optional<QJsonObject> answer = client->read(300)) {
            EXPECT_EQ(answer->value("reason").toString(), "busy");
            ++refused;
        }
    }
    // The budget takes kMostBytes / kMaxResourceBytes announcements, rounded down, and every other
    // open connection is refused.
    EXPECT_EQ(refused, int(open.size()) - int(ResourceBudget::kMostBytes / kMaxResourceBytes));

    // Closing them gives everything back.
    open.clear();
    // Closing all connections must give back their slots and bytes, so a real pairing and send
    // still succeed.
    expectStillWorking();
}

TEST_F(LinkAttack, ResourcesWaitingForABusyReceiverCountAgainstTheBudget) {
    auto raw = pairRaw("raw");
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    const QByteArray chunk(kMaxChunkBytes, 'r');
    constexpr int kChunks = 320;  // 20 MiB
    auto sendOne = [&] {
        auto client = raw->connect(browserPort);
        // When openResource fails, sendOne returns false without sending anything.
        if (!client->openResource(raw->id, raw->token, browser.profile.identifier())) return false;
        client->sendBytes(resourceHeader("File", qint64(kChunks) * chunk.size()));
        for (int i = 0; i < kChunks; ++i) client->sendBytes(encodeData(chunk));
        // A resource counts as delivered only when the browser answers "received" within 10
        // seconds.
        const std::optional<QJsonObject> answer = client->read(10000);
        return answer && answer->value("type").toString() == "received";
    };
    // This thread runs no event loop meanwhile: nothing is handled, everything waits.
    const int fitting = int(ResourceBudget::kMostBytes / (qint64(kChunks) * chunk.size()));
    for (int i = 0; i < fitting; ++i) EXPECT_TRUE(sendOne()) << i;
    EXPECT_FALSE(sendOne());

    // Once the browser has handed the waiting resources to the profile, their bytes no longer
    // count and another send fits.
    ASSERT_TRUE(waitUntil([&] { return received.count() == fitting; }));
    EXPECT_TRUE(sendOne());
}

// One farewell: the control message type sent and the name given to its test instance.
struct Farewell {
    const char* message;
    const char* name;
};

class LinkFarewell : public LinkAttack, public ::testing::WithParamInterface<Farewell> {};

TEST_P(LinkFarewell, AResourceInFlightEndsWithItsPairing) {
    auto raw = pairRaw("raw");
    QSignalSpy received(&browser.profile, &AppProfile::resourceReceived);
    auto sender = raw->connect(browserPort);
    ASSERT_TRUE(sender->openResource(raw->id, raw->token, browser.profile.identifier()));
    // The header announces 100 bytes, but only 50 are sent before the farewell.
    sender->sendBytes(resourceHeader("TextURL", 100) + encodeData(QByteArray(50, 'a')));

    // The farewell goes over the control connection while the resource is half sent.
    raw->control.send({{"type", GetParam().message}});
    ASSERT_TRUE(waitUntil([&] { return browser.manager.pairedManagers().isEmpty(); }));
    // The other 50 bytes arrive after the pairing is gone and must not complete the resource.
    sender->sendBytes(encodeData(QByteArray(50, 'b')));

    EXPECT_FALSE(sender->read(1000).has_value()) << "no receipt";
    EXPECT_TRUE(sender->waitClosed());
    // Handles pending events so that a queued resourceReceived would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
}

// Each value runs the test once, named after its farewell.
INSTANTIATE_TEST_SUITE_P(Farewells, LinkFarewell,
                         ::testing::Values(Farewell{"unpair", "unpair"},
                                           Farewell{"goodbye", "goodbye"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LinkAttack, SilentConnectionsAndStalledHandshakesLockNobodyOut) {
    std::vector<std::unique_ptr<QTcpSocket>> plain;
    // 40 plain TCP connections that never start TLS.
    for (int i = 0; i < 40; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), browserPort);
        ASSERT_TRUE(socket->waitForConnected(3000));
        plain.push_back(std::move(socket));
    }
    std::vector<std::unique_ptr<RawClient>> silent;
    std::vector<std::unique_ptr<RawClient>> stalled;
    // 20 TLS clients that send nothing and 20 that stop after a hello; a real pairing and send
    // must still succeed afterwards.
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(silent.back()->connectTo(browserPort));
        // A hello and then nothing: the handshake never ends.
        stalled.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(stalled.back()->connectTo(browserPort));
        stalled.back()->send({{"type", "hello"},
                              {"version", 1},
                              {"id", QStringLiteral("stalled%1").arg(i)},
                              {"text", "Quillon"},
                              {"port", 1}});
    }
    expectStillWorking();
}

TEST_F(LinkAttack, RunningOutOfFileDescriptorsOnlyPausesTheListener) {
    // Connections from another process, so that only the browser's accepts use this
    // process's descriptors. It connects when told to.
    QString script = QStringLiteral("read go; ");
    // Descriptors 3 to 12, ten connections, are opened through bash's /dev/tcp redirection once
    // "go" arrives on its input.
    for (int fd = 3; fd < 13; ++fd)
        script += QStringLiteral("exec %1<>/dev/tcp/127.0.0.1/%2; ").arg(fd).arg(browserPort);
    QProcess connector;
    connector.start("bash", {"-c", script + "echo connected; sleep 30"});
    ASSERT_TRUE(connector.waitForStarted(5000));
    // Counts this process's open descriptors through /proc/self/fd.
    const auto descriptors = [] {
        return QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    rlimit normal{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &normal), 0);
    rlimit low = normal;
    // The soft limit allows only three descriptors beyond those already open, so the ten incoming
    // connections exhaust it.
    low.rlim_cur = rlim_t(descriptors() + 3);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    connector.write("go\n");
    // The browser accepts until no descriptor is left (then even listing them fails).
    const bool exhausted = waitUntil([&] {
        const qsizetype open = descriptors();
        return open == 0 || open >= qsizetype(low.rlim_cur);
    });
    // The script prints "connected" once all ten connects are done.
    connector.waitForReadyRead(1000);
    // Nothing outside the link thread tells when an accept has failed: it is given a moment.
    QTest::qWait(300);
    // The limit is restored before any check, so a failing check cannot leave the process short of
    // descriptors.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &normal), 0);
    EXPECT_TRUE(exhausted);
    // Killing the connector closes its connections; the listener must then accept again for the
    // real pairing.
    connector.kill();
    connector.waitForFinished(3000);
    expectStillWorking();
}

TEST_F(LinkAttack, ChattyPeersCannotFloodTheCallersThread) {
    auto raw = pairRaw("raw");
    QSignalSpy updates(&browser.manager, &Manager::endProfilesDiscovery);
    constexpr int kUpdates = 500;
    // 500 profile lists, each with one profile "p" whose text is its index.
    for (int i = 1; i <= kUpdates; ++i)
        raw->control.send(
            {{"type", "profiles"},
             {"profiles", QJsonArray{QJsonObject{{"id", "p"}, {"text", QString::number(i)}}}}});
    // Waits until the browser shows only the last list, with the text "500".
    ASSERT_TRUE(waitUntil([&] {
        return textsOf(browser.manager.remoteProfiles()) == QStringList{QString::number(kUpdates)};
    }));
    QCoreApplication::processEvents();
    // Fewer than 50 endProfilesDiscovery signals for 500 updates: the updates are merged before
    // they reach this thread.
    EXPECT_LT(updates.count(), kUpdates / 10);
}

TEST_F(LinkAttack, DiscoveryFloodsAreBounded) {
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    auto datagram = [](const QString& type, const QString& id) {
        QJsonObject message{
            {"type", type}, {"link", 1}, {"id", id}, {"text", "Quillon"}, {"port", 1}};
        // Pads each datagram to exactly 1024 bytes: the compact JSON without padding is measured,
        // and the pad field adds nine characters besides its spaces, namely a comma, "pad" with
        // its quotes, a colon and the value's two quotes.
        const qsizetype bare = QJsonDocument(message).toJson(QJsonDocument::Compact).size();
        message["pad"] = QString(1024 - bare - 9, ' ');
        return QJsonDocument(message).toJson(QJsonDocument::Compact);
    };

    // Requests beyond the rate limit go unanswered.
    for (int i = 0; i < 200; ++i)
        udp.writeDatagram(datagram("discover", "flood"), QHostAddress(QHostAddress::LocalHost),
                          browser.manager.discoveryPort());
    // The scout's search ends after the browser has long read the whole flood.
    discover(scout.manager);
    int answers = 0;
    while (udp.hasPendingDatagrams()) {
        udp.receiveDatagram();
        ++answers;
    }
    // Some requests are answered, but fewer than half of the 200.
    EXPECT_GT(answers, 0);
    EXPECT_LT(answers, 100);

    // A search lists a bounded number of managers however many announce themselves.
    QSignalSpy ended(&browser.manager, &Manager::endManagersDiscovery);
    // A search by the browser, running while fake managers announce.
    browser.manager.discoverManagers();
    QUdpSocket announcer;
    ASSERT_TRUE(announcer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Announced again and again until the search is over, so none falls before its start.
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < 200; ++i)
            announcer.writeDatagram(datagram("announce", QStringLiteral("fake%1").arg(i)),
                                    QHostAddress(QHostAddress::LocalHost),
                                    browser.manager.discoveryPort());
        return ended.count() == 1;
    }));
    // The search ends listing 64 managers, although more than that announced themselves.
    EXPECT_EQ(ended.first().first().value<QList<ManagerInfo>>().size(), 64);
}

}  // namespace
}  // namespace quillon::link::testing
