/*
 * Tests discovery, password checks and the pairing lifecycle between Managers running in one
 * process. Each test builds Nodes with the fixture's loopback settings, lists peers with
 * discover(), and pairs with pairManager() or the fixture's pair(). It then checks the signals and
 * the paired and remote-profile lists on both sides. Password cases also check on which thread the
 * browser's handler runs and whether it is consulted at all.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "tests/link/link_fixture.h"

namespace quillon::link::testing {
namespace {

TEST(LinkDiscovery, ListsEveryOtherEnabledManagerWithItsExactText) {
    Node browser("Quillon", "QuillonApp1:7");
    // Lowercase text checks that texts are reported exactly, not matched against "Quillon".
    Node phone("quillon", "QuillonApp1");
    Node other(QString::fromUtf8("Quillon \xc3\xa9"), "Something");
    Node off("Quillon", "QuillonApp1:off");
    // Disabled after construction, so it must drop out of discovery.
    off.manager.setEnabled(false);

    const QList<ManagerInfo> found = discover(browser.manager);

    QHash<QString, QString> textById;
    for (const ManagerInfo& manager : found) textById.insert(manager.id, manager.text);
    // Only phone and other: the browser never lists itself, and the disabled manager is absent.
    EXPECT_EQ(textById.size(), 2);
    EXPECT_EQ(textById.value(phone.manager.identifier()), "quillon");
    EXPECT_EQ(textById.value(other.manager.identifier()), QString::fromUtf8("Quillon \xc3\xa9"));
    EXPECT_FALSE(textById.contains(browser.manager.identifier()));
    EXPECT_FALSE(textById.contains(off.manager.identifier()));
}

TEST(LinkDiscovery, EachManagerOnOneHostTakesItsOwnPort) {
    Node first("Quillon", "a");
    Node second("Quillon", "b");
    EXPECT_NE(first.manager.discoveryPort(), second.manager.discoveryPort());
    // Both ports must lie inside the configured range.
    EXPECT_GE(first.manager.discoveryPort(), testSettings().firstPort);
    EXPECT_LE(second.manager.discoveryPort(), testSettings().lastPort);
}

TEST(LinkDiscovery, EnablingFailsWhenEveryPortOfTheRangeIsTaken) {
    LinkSettings narrow = testSettings();
    // A range of a single port: the holder takes it and nothing is left for a second manager.
    narrow.lastPort = narrow.firstPort;
    Node holder("Quillon", "a", narrow);
    ASSERT_TRUE(holder.manager.isEnabled());
    Manager late(narrow);
    EXPECT_FALSE(late.setEnabled(true));
    EXPECT_FALSE(late.isEnabled());
}

struct PasswordCase {
    const char* demanded;
    const char* answered;
    bool pairs;
};

class LinkPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(LinkPassword, PairsOnlyWithTheRightAnswer) {
    const PasswordCase& c = GetParam();
    Node browser("Quillon", "QuillonApp1:7");
    Node phone("Quillon", "QuillonApp1:phone");
    phone.manager.setPassword(c.demanded);
    // Atomic because the handler writes it from another thread. It becomes true only when the
    // handler runs off the test thread and is asked about the phone.
    std::atomic<bool> askedOnWorker = false;
    const QThread* uiThread = QThread::currentThread();
    browser.manager.setPasswordHandler([&, uiThread](const QString& remoteId) {
        askedOnWorker =
            QThread::currentThread() != uiThread && remoteId == phone.manager.identifier();
        return QString::fromLatin1(c.answered);
    });
    QSignalSpy failed(&browser.manager, &Manager::pairingFailed);
    QSignalSpy profiles(&browser.manager, &Manager::endProfilesDiscovery);

    // Only the phone is paired, even though other managers may be discovered.
    for (const ManagerInfo& found : discover(browser.manager))
        if (found.id == phone.manager.identifier()) browser.manager.pairManager(found);

    if (c.pairs) {
        ASSERT_TRUE(profiles.wait(3000));
        EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), QStringList{"QuillonApp1:phone"});
        EXPECT_TRUE(waitUntil([&] { return isPairedWith(phone.manager, browser.manager); }));
        EXPECT_EQ(failed.count(), 0);
    } else {
        ASSERT_TRUE(failed.wait(3000));
        EXPECT_EQ(failed.first().at(1).toString(), "wrong password");
        EXPECT_TRUE(browser.manager.pairedManagers().isEmpty());
        EXPECT_TRUE(phone.manager.pairedManagers().isEmpty());
    }
    // The handler must be consulted exactly when the phone demands a non-empty password. In the
    // last case it is never called and the flag stays false.
    EXPECT_EQ(askedOnWorker.load(), QString(c.demanded).size() > 0);
}

// Cases: the right answer, a wrong answer, an empty answer, and no password demanded, where any
// answer pairs.
INSTANTIATE_TEST_SUITE_P(Cases, LinkPassword,
                         ::testing::Values(PasswordCase{"8061", "8061", true},
                                           PasswordCase{"8061", "8062", false},
                                           PasswordCase{"8061", "", false},
                                           PasswordCase{"", "ignored", true}));

TEST(LinkPairing, ListsRemoteProfilesByPairingOrderThenAnnouncedOrder) {
    Node browser("Quillon", "QuillonApp1:7");
    Node phone("Quillon", "Other");
    // A second enabled profile on the phone, announced after the Node's own profile.
    AppProfile second(&phone.manager);
    second.setText("QuillonApp1:phone");
    second.setEnabled(true);
    // Never enabled, so it must not appear among the remote profiles.
    AppProfile hidden(&phone.manager);
    hidden.setText("QuillonApp1:disabled");
    Node tablet("Quillon", "QuillonApp1:tablet");

    ASSERT_TRUE(pair(browser, tablet));
    ASSERT_TRUE(pair(browser, phone));
    // The tablet was paired first, so its profile comes first; the phone's profiles follow in the
    // order they were announced.
    const QStringList expected{"QuillonApp1:tablet", "Other", "QuillonApp1:phone"};
    EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), expected);

    // A renamed profile keeps its place; the change comes with a new profile event.
    QSignalSpy profiles(&browser.manager, &Manager::endProfilesDiscovery);
    phone.profile.setText("Renamed");
    const QStringList renamed{"QuillonApp1:tablet", "Renamed", "QuillonApp1:phone"};
    // Waits for an event whose list already shows the new text, since earlier profile events may
    // still carry the old one.
    ASSERT_TRUE(waitUntil([&] {
        return !profiles.isEmpty() &&
               textsOf(profiles.last().first().value<QList<ProfileInfo>>()) == renamed;
    }));
    EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), renamed);
    // Index 2 still holds the second profile's id, so the rename did not reorder the list.
    EXPECT_EQ(browser.manager.remoteProfiles().at(2).id, second.identifier());
}

TEST(LinkPairing, UnpairingEmptiesBothSidesWithoutAShutdown) {
    Node browser("Quillon", "QuillonApp1:7");
    Node phone("Quillon", "QuillonApp1:phone");
    ASSERT_TRUE(pair(browser, phone));
    QSignalSpy unpaired(&phone.manager, &Manager::managerUnpaired);
    QSignalSpy phoneShutdown(&phone.manager, &Manager::remoteManagerShutdown);
    QSignalSpy browserShutdown(&browser.manager, &Manager::remoteManagerShutdown);

    for (const ManagerInfo& paired : browser.manager.pairedManagers())
        browser.manager.unpairManager(paired);

    // Checked without waiting: the browser's side empties within unpairManager itself.
    EXPECT_TRUE(browser.manager.remoteProfiles().isEmpty());
    ASSERT_TRUE(unpaired.wait(3000));
    EXPECT_TRUE(phone.manager.pairedManagers().isEmpty());
    // Neither side reports the unpairing as a shutdown.
    EXPECT_EQ(phoneShutdown.count() + browserShutdown.count(), 0);

    // Discovery pairs them again, as the device list's Connect does.
    ASSERT_TRUE(pair(browser, phone));
    EXPECT_EQ(textsOf(browser.manager.remoteProfiles()), QStringList{"QuillonApp1:phone"});
}

TEST(LinkPairing, ReportsAShutdownWhenAPairedManagerSaysGoodbye) {
    Node browser("Quillon", "QuillonApp1:7");
    auto phone = std::make_unique<Node>("Quillon", "QuillonApp1:phone");
    ASSERT_TRUE(pair(browser, *phone));
    const QString phoneId = phone->manager.identifier();
    QSignalSpy shutdown(&browser.manager, &Manager::remoteManagerShutdown);

    // Destroying the phone's Node makes it say goodbye, which the browser reports with the phone's
    // id.
    phone.reset();

    ASSERT_TRUE(shutdown.wait(3000));
    EXPECT_EQ(shutdown.first().first().toString(), phoneId);
    EXPECT_TRUE(browser.manager.remoteProfiles().isEmpty());
}

TEST(LinkPairing, TwoManagersPairingEachOtherAtOnceEndUpPairedOnce) {
    Node left("Quillon", "QuillonApp1:left");
    Node right("Quillon", "QuillonApp1:right");
    // Both discover before either pairs, so the two pairing attempts cross.
    const QList<ManagerInfo> fromLeft = discover(left.manager);
    const QList<ManagerInfo> fromRight = discover(right.manager);
    QSignalSpy leftShutdown(&left.manager, &Manager::remoteManagerShutdown);
    QSignalSpy rightShutdown(&right.manager, &Manager::remoteManagerShutdown);

    for (const ManagerInfo& found : fromLeft) left.manager.pairManager(found);
    for (const ManagerInfo& found : fromRight) right.manager.pairManager(found);

    ASSERT_TRUE(waitUntil([&] {
        return left.manager.remoteProfiles().size() == 1 &&
               right.manager.remoteProfiles().size() == 1;
    }));
    // Let any duplicate connection settle, then both must still be paired and able to send.
    const ProfileInfo target = left.manager.remoteProfiles().first();
    QSignalSpy received(&right.profile, &AppProfile::resourceReceived);
    // Retried until sendStream succeeds, so a connection replaced while settling does not fail the
    // test.
    EXPECT_TRUE(waitUntil(
        [&] { return left.profile.sendStream(target, "TextURL", QByteArray("http://a\n")); }));
    // The resource may already have arrived during the retries above, before wait() began.
    EXPECT_TRUE(received.wait(3000) || received.count() > 0);
    EXPECT_EQ(leftShutdown.count() + rightShutdown.count(), 0);
    // Exactly one pairing remains on each side despite the crossing attempts.
    EXPECT_EQ(left.manager.pairedManagers().size(), 1);
    EXPECT_EQ(right.manager.pairedManagers().size(), 1);
}

}  // namespace
}  // namespace quillon::link::testing
