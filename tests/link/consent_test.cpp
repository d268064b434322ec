// Pairing with a manager whose key the user has not accepted: the pairing waits for the answer,
// and a refusal, no answer or a second stranger meanwhile binds nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/link/link_fixture.h"
#include "tests/link/raw_client.h"

namespace quillon::link::testing {
namespace {

// Every other setting comes from testSettings(). Only how long the browser keeps a pairing
// question open changes: 3000 ms in the fixture below, longer than the 2000 ms operation timeout
// those settings give.
LinkSettings askingSettings(std::chrono::milliseconds questionTime) {
    LinkSettings settings = testSettings();
    settings.pairingQuestionTimeout = questionTime;
    return settings;
}

// A hello built by hand, so a RawClient can claim any manager identifier. The one profile it
// announces takes the identifier plus "-profile" as its id and profileText as its text.
QJsonObject helloAs(const QString& id, const QString& profileText) {
    return {{"type", "hello"},
            {"version", 1},
            {"id", id},
            {"text", "Quillon"},
            {"port", 1},
            {"profiles", QJsonArray{QJsonObject{{"id", id + "-profile"}, {"text", profileText}}}}};
}

// Reads the PairingRequest carried as the first argument of the index-th captured emission.
PairingRequest requestOf(const QSignalSpy& spy, int index) {
    return spy.at(index).first().value<PairingRequest>();
}

struct ConsentTest : ::testing::Test {
    void SetUp() override {
        // Consent is switched on before anything connects, so any unknown key from here on raises
        // pairingRequested.
        browser.manager.setConsentRequired(true);
        // The browser's port is taken from the phone's discovery, so raw clients can connect to it
        // directly without going through a Manager.
        for (const ManagerInfo& found : discover(phone.manager))
            if (found.id == browser.manager.identifier()) browserPort = found.port;
        ASSERT_NE(browserPort, 0);
    }

    Node browser{"Quillon", "QuillonApp1:7", askingSettings(std::chrono::milliseconds(3000))};
    Node phone{"Quillon", "QuillonApp1:phone"};
    // Both spies are members built before SetUp runs, so they capture every question and every
    // withdrawal in the test.
    QSignalSpy asked{&browser.manager, &Manager::pairingRequested};
    QSignalSpy withdrawn{&browser.manager, &Manager::pairingWithdrawn};
    quint16 browserPort = 0;
};

TEST_F(ConsentTest, AnUnansweredStrangerBindsNothingAndTheRealDevicePairsAfterYes) {
    // The stranger read the phone's identifier from discovery and tries first.
    RawClient stranger;
    ASSERT_TRUE(stranger.connectTo(browserPort));
    stranger.send(helloAs(phone.manager.identifier(), "QuillonApp1:phone"));
    // The first reply tells the client that its pairing waits for the user's answer.
    std::optional<QJsonObject> answer = stranger.read();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("type").toString(), "asking");
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 1; }));
    const PairingRequest request = requestOf(asked, 0);
    EXPECT_EQ(request.deviceText, "QuillonApp1:phone");
    EXPECT_EQ(request.key, certificateDigest(stranger.identity().certificate));
    EXPECT_EQ(request.fingerprint, keyFingerprint(request.key));
    // Sixteen hex digits in four groups of four, plus three spaces, give 19 characters.
    EXPECT_EQ(request.fingerprint.size(), 19);

    // One question at a time: another stranger meanwhile is sent away.
    RawClient second;
    ASSERT_TRUE(second.connectTo(browserPort));
    second.send(helloAs("second", "QuillonApp1:second"));
    // The second client is first told it is being asked about, then refused with reason busy,
    // because a question is already open.
    EXPECT_EQ(second.read()->value("type").toString(), "asking");
    answer = second.read();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("reason").toString(), "busy");

    // Nobody answers: refused when the question's time is over, and nothing is paired.
    answer = stranger.read(5000);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("type").toString(), "refused");
    EXPECT_EQ(answer->value("reason").toString(), "not accepted");
    EXPECT_TRUE(stranger.waitClosed());
    EXPECT_TRUE(waitUntil([&] { return withdrawn.count() == 1; }));
    EXPECT_TRUE(browser.manager.pairedManagers().isEmpty());
    // Still one: the busy second client never reached the user.
    EXPECT_EQ(asked.count(), 1);

    // The phone comes under the same identifier with its own key and is asked about; its
    // pairing waits past its own handshake time limit for the answer.
    QObject::connect(&browser.manager, &Manager::pairingRequested, &browser.manager,
                     [&](const PairingRequest& phoneRequest) {
                         // Connected only now, so the lambda answers later questions but not the
                         // one already withdrawn. 2500 ms lies past the phone's 2000 ms operation
                         // timeout but within the browser's 3000 ms question time.
                         QTimer::singleShot(2500, &browser.manager, [&, key = phoneRequest.key] {
                             browser.manager.answerPairing(key, true);
                         });
                     });
    ASSERT_TRUE(pair(phone, browser));
    ASSERT_EQ(asked.count(), 2);
    // The phone has its own identity, so its key differs from the stranger's even though both
    // claimed the same identifier.
    EXPECT_NE(requestOf(asked, 1).key, request.key);
    EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), QStringList{"QuillonApp1:phone"});
}

TEST_F(ConsentTest, ARefusalLeavesBothSidesUnpairedAndIsAskedAgainOnlyWhenLookingAgain) {
    QSignalSpy failed(&phone.manager, &Manager::pairingFailed);
    // Every question is refused at once.
    QObject::connect(
        &browser.manager, &Manager::pairingRequested, &browser.manager,
        [&](const PairingRequest& request) { browser.manager.answerPairing(request.key, false); });
    ManagerInfo browserInfo;
    for (const ManagerInfo& found : discover(phone.manager))
        if (found.id == browser.manager.identifier()) browserInfo = found;
    // Two attempts with the same key. Only the first reaches the user; the second is refused
    // without a new question, as the count of 1 below checks.
    for (int attempt = 0; attempt < 2; ++attempt) {
        phone.manager.pairManager(browserInfo);
        ASSERT_TRUE(waitUntil([&] { return failed.count() == attempt + 1; }));
        // The second argument of pairingFailed is the reason text.
        EXPECT_EQ(failed.at(attempt).at(1).toString(), "not accepted");
    }
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(browser.manager.pairedManagers().isEmpty());
    EXPECT_TRUE(phone.manager.pairedManagers().isEmpty());

    // Looking for devices again asks once more.
    browser.manager.forgetRefusedKeys();
    phone.manager.pairManager(browserInfo);
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 3; }));
    EXPECT_EQ(asked.count(), 2);
}

TEST_F(ConsentTest, PairingOutAsksBeforeItCompletesAndAnAcceptedKeyIsNotAskedAbout) {
    QTemporaryDir keys;
    // The tablet keeps its identity in its own folder, so the test can load the same key from disk
    // below.
    Node tablet{"Quillon", "QuillonApp1:tablet", [&] {
                    LinkSettings settings = testSettings();
                    settings.identityFolder = keys.path();
                    return settings;
                }()};
    QObject::connect(
        &browser.manager, &Manager::pairingRequested, &browser.manager,
        [&](const PairingRequest& request) { browser.manager.answerPairing(request.key, true); });
    // Here the browser starts the pairing, and the question is still asked before the pairing
    // completes.
    ASSERT_TRUE(pair(browser, phone));
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(requestOf(asked, 0).deviceText, "QuillonApp1:phone");

    // Marks the tablet's key as accepted up front, so pairing with it raises no question and the
    // count stays at 1.
    browser.manager.setAcceptedKeys(
        {certificateDigest(loadOrCreateIdentity(keys.path()).certificate)});
    ASSERT_TRUE(pair(browser, tablet));
    EXPECT_EQ(asked.count(), 1);
}

TEST(LinkFingerprint, ShowsTheFirstSixteenHexDigitsInGroupsOfFour) {
    // Ten bytes give 20 hex digits; only the first 16 are kept, uppercase, in groups of four.
    EXPECT_EQ(keyFingerprint(QByteArray::fromHex("3fa209bc77d1e054ffee")), "3FA2 09BC 77D1 E054");
    const TlsIdentity identity = loadOrCreateIdentity({});
    // With the spaces removed, what remains must be exactly the first 16 uppercase hex digits of
    // the digest.
    EXPECT_EQ(keyFingerprint(certificateDigest(identity.certificate)).remove(' '),
              certificateDigest(identity.certificate).toHex().toUpper().left(16));
}

}  // namespace
}  // namespace quillon::link::testing
