// The link with the companion app: discovery, pairing, the device list of the options dialog,
// the three Send buttons and sending the current page.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "mail/accounts_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/paired_devices.h"
#include "options/options_dialog.h"
#include "platform/dialogs/dialog_service.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

namespace {

const QString kManagerText = "Quillon";
const QString kProfilePrefix = "QuillonApp1";
const QString kPairingPassword = "8061";
// While another box is open the pairing question waits this long before looking again.
constexpr int kPairingRetryMs = 250;

}  // namespace

void MainWindow::createDeviceLink() {
    TethMangr1 = new quillon::link::Manager(quillon::link::LinkSettings::fromEnvironment(), this);
    TethMangr1->setObjectName("TethMangr1");
    TethMangr1->setText(kManagerText);
    TethMangr1->setPasswordHandler(&MainWindow::TethMangr1RequestManagerPassword);
    TetheringAppProfile1 = new quillon::link::AppProfile(TethMangr1, this);
    TetheringAppProfile1->setObjectName("TetheringAppProfile1");
    TetheringAppProfile1->setText(kProfilePrefix);

    using quillon::link::Manager;
    connect(TethMangr1, &Manager::endManagersDiscovery, this,
            [this](const QList<quillon::link::ManagerInfo>& managers) {
                quillon::guarded([&] { TethMangr1EndManagersDiscovery(managers); });
            });
    connect(TethMangr1, &Manager::endProfilesDiscovery, this,
            [this] { quillon::guarded([this] { TethMangr1EndProfilesDiscovery(); }); });
    connect(TethMangr1, &Manager::remoteManagerShutdown, this,
            [this] { quillon::guarded([this] { TethMangr1RemoteManagerShutdown(); }); });
    connect(SendPageBtn, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { SendPageBtnClick(); }); });
    // Delivered one at a time: a resource arriving during the merge question waits for it.
    connect(TetheringAppProfile1, &quillon::link::AppProfile::resourceReceived, this,
            [this](const quillon::link::ReceivedResource& resource) {
                resourceSender = senderText(resource);
                quillon::guarded([&] { TetheringAppProfile1ResourceReceived(resource); });
            });
    connect(TethMangr1, &Manager::pairingRequested, this,
            [this](const quillon::link::PairingRequest& request) {
                pairingRequests.append(request);
                askNextPairingLater();
            });
    connect(TethMangr1, &Manager::pairingWithdrawn, this, [this](const QByteArray& key) {
        pairingRequests.removeIf([&](const auto& request) { return request.key == key; });
    });
}

void MainWindow::askNextPairingLater(int delayMs) {
    QTimer::singleShot(delayMs, this, [this] { quillon::guarded([this] { askNextPairing(); }); });
}

// Nothing pairs with a key the user has not accepted: the link holds the pairing until the
// answer, and refuses it on No or when the question's time is over.
void MainWindow::askNextPairing() {
    if (askingPairing || pairingRequests.isEmpty()) return;
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Never a box on top of another: asked once that one is answered.
        askNextPairingLater(kPairingRetryMs);
        return;
    }
    const quillon::link::PairingRequest request = pairingRequests.takeFirst();
    askingPairing = true;
    const auto asked = qScopeGuard([this] {
        askingPairing = false;
        if (!pairingRequests.isEmpty()) askNextPairingLater();
    });
    using quillon::devicelink::pairingQuestion;
    const bool accepted = quillon::DialogService::instance().askConfirmation(
                              this, pairingQuestion(request.deviceText, request.fingerprint)) ==
                          quillon::DialogService::Answer::Yes;
    TethMangr1->answerPairing(request.key, accepted);
    QString why;
    if (accepted && !quillon::devicelink::rememberPairedKey(
                        settings_.folders().dataFile(quillon::devicelink::kPairedKeysFile),
                        request.key, request.deviceText, &why))
        quillon::DialogService::instance().showError(
            this, "The paired device will be asked about again at the next start: " + why);
}

QString MainWindow::senderText(const quillon::link::ReceivedResource& resource) const {
    for (const quillon::link::ProfileInfo& profile : TethMangr1->remoteProfiles())
        if (profile.id == resource.senderProfileId) return profile.text;
    for (const quillon::link::ManagerInfo& manager : TethMangr1->pairedManagers())
        if (manager.id == resource.senderManagerId) return manager.text;
    return resource.senderManagerId;
}

// Enabling or discovery may fail (no free port, no network): the browser works on without.
void MainWindow::startDeviceLink() {
    // The link's key stays with the data folder, so paired devices know this installation.
    TethMangr1->setIdentityFolder(settings_.folders().data);
    TethMangr1->setConsentRequired(true);
    TethMangr1->setAcceptedKeys(quillon::devicelink::readPairedKeys(
        settings_.folders().dataFile(quillon::devicelink::kPairedKeysFile)));
    TetheringAppProfile1->setText(ProfileText);
    TetheringAppProfile1->setEnabled(true);
    if (!TethMangr1->setEnabled(true)) return;
    FindList();
}

void MainWindow::FindList() {
    SetOptn1->CMBUSERS->clear();
    listedProfiles.clear();
    const QList<quillon::link::ManagerInfo> paired = TethMangr1->pairedManagers();
    for (auto manager = paired.rbegin(); manager != paired.rend(); ++manager) {
        TethMangr1->unpairManager(*manager);
    }
    // Looking for devices again asks again about the ones refused earlier in the run.
    TethMangr1->forgetRefusedKeys();
    TethMangr1->discoverManagers();
}

void MainWindow::TethMangr1EndManagersDiscovery(const QList<quillon::link::ManagerInfo>& managers) {
    for (const quillon::link::ManagerInfo& manager : managers) {
        if (manager.text == kManagerText) TethMangr1->pairManager(manager);
    }
}

void MainWindow::TethMangr1EndProfilesDiscovery() { RefreshList(); }

void MainWindow::TethMangr1RemoteManagerShutdown() { RefreshList(); }

QString MainWindow::TethMangr1RequestManagerPassword(const QString&) { return kPairingPassword; }

void MainWindow::setSendButtonsEnabled(bool enabled) {
    SendPageBtn->setEnabled(enabled);
    SetOptn1->SendBtn->setEnabled(enabled);
    EMailSet1->setSendEnabled(enabled);
}

void MainWindow::RefreshList() {
    SetOptn1->CMBUSERS->clear();
    listedProfiles.clear();
    setSendButtonsEnabled(false);
    for (const quillon::link::ProfileInfo& profile : TethMangr1->remoteProfiles()) {
        if (profile.text.startsWith(kProfilePrefix)) {
            listedProfiles << profile;
            SetOptn1->CMBUSERS->addItem(profile.text);
        }
    }
    if (listedProfiles.isEmpty()) return;
    SetOptn1->CMBUSERS->setCurrentIndex(0);
    const bool connected = TetheringAppProfile1->connectProfile(listedProfiles.first());
    setSendButtonsEnabled(true);
    if (connected) {
        Label1->setText("Sucessfully Connected to Mobile Device");
        Label1->setVisible(true);
    }
}

std::optional<quillon::link::ProfileInfo> MainWindow::TargetProfile() {
    QComboBox* devices = SetOptn1->CMBUSERS;
    if (devices->count() == 0 || listedProfiles.size() != devices->count()) return std::nullopt;
    if (devices->currentIndex() < 0) devices->setCurrentIndex(0);
    return listedProfiles.at(devices->currentIndex());
}

void MainWindow::SendPageBtnClick() {
    Memo1->clear();
    SendURLText(CURWIN_URL);
}

void MainWindow::SendURLText(const QString& url) {
    if (SetOptn1->CMBUSERS->count() == 0) return;
    Memo1->appendPlainText(url);
    const std::optional<quillon::link::ProfileInfo> target = TargetProfile();
    if (!target) return;
    TetheringAppProfile1->connectProfile(*target);
    QByteArray lines;
    for (const QString& line : Memo1->toPlainText().split('\n')) lines += line.toUtf8() + '\n';
    TetheringAppProfile1->sendStream(*target, "TextURL", lines);
    TetheringAppProfile1->disconnectProfile(*target);
}
