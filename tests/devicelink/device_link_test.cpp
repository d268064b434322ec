/*
 * Tests the device link, which pairs the app with companion managers and sends the current page to
 * a chosen device. A Companion runs a second Manager in the test process; some tests start an
 * external peer process instead. The app lists each paired profile whose text starts with
 * QuillonApp1: in the options combo box, and it sets its three send buttons when that list is
 * rebuilt. A new device is confirmed through a question showing its key fingerprint. Accepted keys
 * are saved to an owner-only file, and the app's own key and certificate are made once per data
 * folder.
 */
#include "platform/link/service/device_link.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

#include "mail/accounts_dialog.h"
#include "options/options_dialog.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "platform/link/tls_identity.h"
#include "tests/support/accounts_dialog_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/companion_peer.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_driver.h"

using quillon::link::AppProfile;
using quillon::link::Manager;
using quillon::link::ReceivedResource;
using quillon::testing::AppFixture;
using quillon::testing::startCompanionPeer;
using quillon::testing::WindowDriver;

namespace {

// Discovery and pairing can take several seconds, so every wait for the list uses this long limit.
constexpr int kPairTimeoutMs = 20000;

// A companion app in the test process: a manager with its own profiles on the same ports.
struct Companion {
    explicit Companion(const QString& managerText, const QString& password = "8061",
                       const QString& identityFolder = {}) {
        // setEnabled(true) must succeed; if it fails, the test is marked failed but the companion
        // is still built.
        manager = std::make_unique<Manager>();
        manager->setText(managerText);
        manager->setPassword(password);
        manager->setIdentityFolder(identityFolder);
        EXPECT_TRUE(manager->setEnabled(true));
    }

    // Adds an enabled profile with the given text; as the first test shows, only texts with the
    // QuillonApp1: prefix are listed by the app.
    AppProfile* addProfile(const QString& text) {
        auto* profile = new AppProfile(manager.get(), manager.get());
        profile->setText(text);
        profile->setEnabled(true);
        return profile;
    }

    std::unique_ptr<Manager> manager;
};

class DeviceLinkTest : public AppFixture {
protected:
    // The options dialog's device list; its item texts are the listed profiles.
    QComboBox* devices() const {
        return WindowDriver(app->optionsDialog()).find<QComboBox>("CMBUSERS");
    }
    QAbstractButton* optionsSend() const {
        return WindowDriver(app->optionsDialog()).find<QAbstractButton>("SendBtn");
    }
    QAbstractButton* accountSend() const {
        return WindowDriver(app->accountsDialog()).find<QAbstractButton>("SendBtn");
    }

    QStringList listed() const {
        QStringList texts;
        for (int i = 0; i < devices()->count(); ++i) texts << devices()->itemText(i);
        return texts;
    }

    // This check and the next aren't opposites: with the buttons in mixed states, both return
    // false.
    bool sendButtonsEnabled() const {
        return mainWindow().button("SendPageBtn")->isEnabled() && optionsSend()->isEnabled() &&
               accountSend()->isEnabled();
    }

    bool sendButtonsDisabled() const {
        return !mainWindow().button("SendPageBtn")->isEnabled() && !optionsSend()->isEnabled() &&
               !accountSend()->isEnabled();
    }
};

TEST_F(DeviceLinkTest, ListsOnlyCompanionProfilesAndSendsThePageToItemZero) {
    Companion phone("Quillon");
    AppProfile* other = phone.addProfile("SomethingElse");
    AppProfile* companionApp = phone.addProfile("QuillonApp1:phone 5");
    QSignalSpy toOther(other, &AppProfile::resourceReceived);
    QSignalSpy toApp(companionApp, &AppProfile::resourceReceived);

    startApp();
    // The clock shares the label and would write over the message at its next tick.
    mainWindow().clockTimer()->stop();
    // The app's own profile uses the same prefix it looks for in others.
    EXPECT_TRUE(app->deviceLink().profileText().startsWith("QuillonApp1:"));
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:phone 5"}, kPairTimeoutMs);
    // The first listed device is chosen as soon as it appears, which enables the send buttons.
    EXPECT_EQ(devices()->currentIndex(), 0);
    EXPECT_TRUE(sendButtonsEnabled());
    EXPECT_EQ(mainWindow().clock()->text(), "Sucessfully Connected to Mobile Device");

    // Each press connects, sends one resource and disconnects.
    for (const QString address : {"http://127.0.0.1:8080/page", "http://127.0.0.1/second"}) {
        mainWindow().window().openAddress(address);
        mainWindow().button("SendPageBtn")->click();
        ASSERT_EVENTUALLY(!toApp.isEmpty(), 5000);
        // takeFirst consumes the resource, so the next pass waits for a new one; each resource
        // holds the address and a newline and is marked TextURL.
        const auto resource = toApp.takeFirst().at(0).value<ReceivedResource>();
        EXPECT_EQ(resource.hint, "TextURL");
        EXPECT_EQ(resource.data, address.toUtf8() + "\n");
    }
    // The profile without the prefix never receives anything.
    EXPECT_TRUE(toOther.isEmpty());
}

TEST_F(DeviceLinkTest, TheDeviceChosenInTheOptionsListIsTheOneSentTo) {
    Companion phone("Quillon");
    AppProfile* first = phone.addProfile("QuillonApp1:first");
    AppProfile* second = phone.addProfile("QuillonApp1:second");
    QSignalSpy toFirst(first, &AppProfile::resourceReceived);
    QSignalSpy toSecond(second, &AppProfile::resourceReceived);

    startApp();
    ASSERT_EVENTUALLY_EQ(listed().size(), 2, kPairTimeoutMs);
    // Choosing by text rather than by index keeps the test independent of the list order.
    devices()->setCurrentIndex(devices()->findText("QuillonApp1:second"));
    mainWindow().window().openAddress("http://127.0.0.1:9/chosen");
    mainWindow().press("SendPageBtn");
    ASSERT_EVENTUALLY(!toSecond.isEmpty(), 5000);
    // Only the chosen profile gets the address.
    EXPECT_EQ(toSecond.first().at(0).value<ReceivedResource>().data, "http://127.0.0.1:9/chosen\n");
    EXPECT_TRUE(toFirst.isEmpty());
}

// Pairing needs the manager text to be exactly Quillon, letter case included, and the matching
// password; the other three companions stay out.
TEST_F(DeviceLinkTest, OnlyManagersNamedExactlyQuillonArePaired) {
    Companion lower("quillon");
    lower.addProfile("QuillonApp1:lower");
    Companion longer("Quillon2");
    longer.addProfile("QuillonApp1:longer");
    Companion wrongPassword("Quillon", "1234");
    wrongPassword.addProfile("QuillonApp1:locked");
    Companion right("Quillon");
    right.addProfile("QuillonApp1");

    startApp();
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1"}, kPairTimeoutMs);
    // The extra wait checks that none of the refused companions turns up late.
    QTest::qWait(500);
    EXPECT_EQ(listed(), QStringList{"QuillonApp1"});
}

TEST_F(DeviceLinkTest, NoCompanionLeavesTheListEmptyAndTheButtonsDisabled) {
    startApp();
    QTest::qWait(3500);  // one whole discovery
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(mainWindow().button("SendPageBtn")->isEnabled());
    EXPECT_FALSE(optionsSend()->isEnabled());
    EXPECT_TRUE(accountSend()->isEnabled()) << "enabled until the first rebuild";
    // Forcing the button on and clicking with no device listed must show no error.
    mainWindow().button("SendPageBtn")->setEnabled(true);
    mainWindow().button("SendPageBtn")->click();  // nothing to send to: nothing happens
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DeviceLinkTest, ConnectEmptiesTheListAndPairsAgain) {
    Companion phone("Quillon");
    phone.addProfile("QuillonApp1:phone");
    startApp();
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:phone"}, kPairTimeoutMs);

    // Connect clears the list at once; the buttons keep their state until discovery rebuilds the
    // list and the phone pairs again.
    app->optionsDialog().findChild<QPushButton*>("ConnectBtn")->click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(mainWindow().button("SendPageBtn")->isEnabled())
        << "the buttons wait for the next rebuild";
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:phone"}, kPairTimeoutMs);
}

TEST_F(DeviceLinkTest, AKilledPeerLeavesTheListAndDisablesTheButtons) {
    QProcess peer;
    // startCompanionPeer returns the peer's first event, which is empty if the peer didn't start.
    ASSERT_FALSE(startCompanionPeer(peer).isEmpty());

    startApp();
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:peer"}, kPairTimeoutMs);
    peer.kill();
    peer.waitForFinished();
    // The list drops the peer only once it stops answering, hence the long wait; after that, every
    // send button is off.
    ASSERT_EVENTUALLY(listed().isEmpty(), 20000);
    EXPECT_TRUE(sendButtonsDisabled());
}

TEST_F(DeviceLinkTest, KeepsOneOwnerOnlyKeyPerDataFolder) {
    startApp();
    ASSERT_TRUE(app->deviceLink().manager().isEnabled());
    // The expected mask lists the user bits alongside the owner bits, as reported for the test's
    // own files.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const QString name : {"DeviceLinkKey.pem", "DeviceLinkCert.pem"})
        EXPECT_EQ(QFile::permissions(dataPath(name)), ownerOnly) << name.toStdString();
    const QByteArray certificate = fileBytes("DeviceLinkCert.pem");
    EXPECT_TRUE(certificate.startsWith("-----BEGIN CERTIFICATE-----"));
    stopApp();

    startApp();
    ASSERT_TRUE(app->deviceLink().manager().isEnabled());
    // The second start finds the files and reuses them.
    EXPECT_EQ(fileBytes("DeviceLinkCert.pem"), certificate) << "made once, then kept";
}

TEST_F(DeviceLinkTest, ANewDeviceIsAskedAboutWithItsKeyAndARefusalLeavesItUnpaired) {
    QProcess peer;
    // The fingerprint quillon-peer prints in its first event.
    const QString fingerprint = startCompanionPeer(peer).value("fingerprint").toString();
    // 19 characters: four groups of four hex digits with spaces between them, as in the
    // pairingQuestion example.
    ASSERT_EQ(fingerprint.size(), 19);
    // Every pairing question is answered No.
    dialogs.pairingAnswer = quillon::DialogService::Answer::No;

    startApp();
    ASSERT_EVENTUALLY_EQ(dialogs.pairingQuestions,
                         QStringList{"Pair with QuillonApp1:peer?\nKey: " + fingerprint},
                         kPairTimeoutMs);
    // The wait gives a late pairing time to show. After a refusal nothing is listed, no manager is
    // paired, no key file exists and no other question is asked.
    QTest::qWait(1000);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(app->deviceLink().manager().pairedManagers().isEmpty());
    EXPECT_FALSE(QFile::exists(dataPath("DeviceLinkPaired.txt")));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(DeviceLinkTest, AnAcceptedDeviceIsRememberedOwnerOnlyAndPairsWithoutAskingAfterARestart) {
    QTemporaryDir phoneKeys;
    // The phone gets its own identity folder, so its certificate can be read back and its digest
    // compared with the saved line.
    Companion phone("Quillon", "8061", phoneKeys.path());
    phone.addProfile("QuillonApp1:phone");
    const QByteArray phoneKey = quillon::link::certificateDigest(
        QSslCertificate::fromPath(phoneKeys.filePath("DeviceLinkCert.pem")).value(0));
    ASSERT_FALSE(phoneKey.isEmpty());

    startApp();
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:phone"}, kPairTimeoutMs);
    // One question was asked, and the phone is listed, so the pairing was accepted.
    EXPECT_EQ(dialogs.pairingQuestions.size(), 1);
    EXPECT_EQ(QFile::permissions(dataPath("DeviceLinkPaired.txt")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    // Each saved line is the key digest in hex, a space and the profile text.
    EXPECT_EQ(fileBytes("DeviceLinkPaired.txt"), phoneKey.toHex() + " QuillonApp1:phone\n");
    stopApp();

    startApp();
    ASSERT_EVENTUALLY_EQ(listed(), QStringList{"QuillonApp1:phone"}, kPairTimeoutMs);
    EXPECT_EQ(dialogs.pairingQuestions.size(), 1) << "not asked again";
}

// Records on which thread each error box was asked for.
class ThreadRecordingDialogs : public quillon::testing::ScriptedDialogs {
public:
    void showError(QWidget* parent, const QString& text) override {
        // Records the thread before passing the call on, so the test can see where the box was
        // asked for.
        threads.append(QThread::currentThread());
        ScriptedDialogs::showError(parent, text);
    }
    QList<QThread*> threads;
};

TEST(GuardedErrors, AnErrorOnAnotherThreadIsShownOnTheUiThread) {
    ThreadRecordingDialogs dialogs;
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);
    // The exception is thrown in a call run on the worker's thread; the test expects it to be
    // caught there and the error passed to the UI thread.
    QMetaObject::invokeMethod(&onWorker, [] { throw std::runtime_error("link failed"); });
    ASSERT_EVENTUALLY_EQ(dialogs.errors, QStringList{"link failed"}, 5000);
    // Exactly one box, asked for on the test's main thread and not on the worker.
    EXPECT_EQ(dialogs.threads, QList<QThread*>{QThread::currentThread()});
    worker.quit();
    worker.wait();
}

}  // namespace
