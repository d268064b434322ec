/*
 * Connects the application to companion devices on the link. The constructor configures the
 * manager and profile and routes their signals. start loads the identity and the keys accepted
 * earlier, and findDevices unpairs everything and discovers again. Every manager with the app's
 * text is paired, and each profile list rebuilds the device choice, selecting and connecting the
 * first device. Pairing requests are queued and asked one at a time, and an accepted key is saved
 * to the paired-keys file. Each send connects to the chosen profile, sends one resource and
 * disconnects.
 */
#include "platform/link/service/device_link.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

#include "platform/dialogs/dialog_service.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "platform/link/service/paired_devices.h"
#include "tables/opener.h"

namespace quillon::link {

namespace {

const QString kManagerText = "Quillon";
const QString kProfilePrefix = "QuillonApp1";
const QString kPairingPassword = "8061";
// While another box is open the pairing question waits this long before looking again.
constexpr int kPairingRetryMs = 250;

// Asked on the link's worker thread: answers with the constant only.
QString pairingPassword(const QString&) { return kPairingPassword; }

}  // namespace

DeviceLink::DeviceLink(QObject* parent)
    : QObject(parent),
      manager_(new Manager(LinkSettings::fromEnvironment(), this)),
      profile_(new AppProfile(manager_, this)) {
    manager_->setObjectName("TethMangr1");
    manager_->setText(kManagerText);
    manager_->setPasswordHandler(&pairingPassword);
    profile_->setObjectName("TetheringAppProfile1");
    profile_->setText(kProfilePrefix);

    connect(manager_, &Manager::endManagersDiscovery, this,
            [this](const QList<ManagerInfo>& managers) {
                guarded([&] { managersDiscovered(managers); });
            });
    connect(manager_, &Manager::endProfilesDiscovery, this,
            [this] { guarded([this] { rebuildDeviceList(); }); });
    connect(manager_, &Manager::remoteManagerShutdown, this,
            [this] { guarded([this] { rebuildDeviceList(); }); });
    connect(profile_, &AppProfile::resourceReceived, this, &DeviceLink::resourceReceived);
    connect(manager_, &Manager::pairingRequested, this, [this](const PairingRequest& request) {
        // Queued rather than asked here; the question is put later from the event loop.
        pairingRequests_.append(request);
        askNextPairingLater();
    });
    connect(manager_, &Manager::pairingWithdrawn, this, [this](const QByteArray& key) {
        // A request withdrawn before its turn leaves the queue; one already being asked has been
        // taken from the queue and is not affected.
        pairingRequests_.removeIf([&](const auto& request) { return request.key == key; });
    });
}

DeviceLink::~DeviceLink() = default;

QString DeviceLink::profileText() const { return profile_->text(); }

void DeviceLink::start(const QString& dataFolder, const QString& profileText) {
    dataFolder_ = dataFolder;
    manager_->setIdentityFolder(dataFolder);
    manager_->setConsentRequired(true);
    // Keys accepted in earlier runs are read from the data folder and handed to the manager before
    // it is enabled.
    manager_->setAcceptedKeys(
        devicelink::readPairedKeys(dataFolder + '/' + devicelink::kPairedKeysFile));
    profile_->setText(profileText);
    profile_->setEnabled(true);
    // If the manager cannot be enabled nothing is discovered; findDevices tries enabling it again.
    if (!manager_->setEnabled(true)) return;
    findDevices();
}

void DeviceLink::findDevices() {
    if (!manager_->isEnabled()) manager_->setEnabled(true);
    if (!profile_->isEnabled()) profile_->setEnabled(true);
    // The list and the choice are reset first, so nothing is shown until profiles arrive again.
    listed_.clear();
    chosen_ = -1;
    emit devicesChanged();
    const QList<ManagerInfo> paired = manager_->pairedManagers();
    // Every paired manager is unpaired, walking the copied list from the end.
    for (auto manager = paired.rbegin(); manager != paired.rend(); ++manager)
        manager_->unpairManager(*manager);
    // Looking for devices again asks again about the ones refused earlier in the run.
    manager_->forgetRefusedKeys();
    manager_->discoverManagers();
}

void DeviceLink::managersDiscovered(const QList<ManagerInfo>& managers) {
    // Only managers with exactly the app's text are paired; all others are ignored.
    for (const ManagerInfo& manager : managers)
        if (manager.text == kManagerText) manager_->pairManager(manager);
}

void DeviceLink::rebuildDeviceList() {
    listed_.clear();
    chosen_ = -1;
    emit devicesChanged();
    emit canSendChanged(false);
    for (const ProfileInfo& profile : manager_->remoteProfiles())
        if (profile.text.startsWith(kProfilePrefix)) listed_ << profile;
    // With no matching profile the list stays empty and sending stays off.
    if (listed_.isEmpty()) return;
    chosen_ = 0;
    emit devicesChanged();
    // Sending is enabled whether or not this connection succeeds; deviceConnected is emitted only
    // when it does.
    const bool connected = profile_->connectProfile(listed_.first());
    emit canSendChanged(true);
    if (connected) emit deviceConnected();
}

QStringList DeviceLink::devices() const {
    QStringList texts;
    for (const ProfileInfo& profile : listed_) texts << profile.text;
    return texts;
}

void DeviceLink::chooseDevice(int index) {
    // -1 clears the choice. An out-of-range index, or the one already chosen, is ignored without a
    // signal.
    if (index < -1 || index >= listed_.size() || index == chosen_) return;
    chosen_ = index;
    emit chosenDeviceChanged(index);
}

std::optional<ProfileInfo> DeviceLink::target() const {
    if (chosen_ < 0 || chosen_ >= listed_.size()) return std::nullopt;
    return listed_.at(chosen_);
}

bool DeviceLink::send(const QString& description, const QByteArray& data) {
    const std::optional<ProfileInfo> to = target();
    if (!to) return false;
    // The connect result is not checked; only sendStream's result is returned.
    profile_->connectProfile(*to);
    const bool sent = profile_->sendStream(*to, description, data);
    profile_->disconnectProfile(*to);
    return sent;
}

bool DeviceLink::send(const QString& description, QIODevice& stream) {
    const std::optional<ProfileInfo> to = target();
    if (!to) return false;
    profile_->connectProfile(*to);
    const bool sent = profile_->sendStream(*to, description, stream);
    profile_->disconnectProfile(*to);
    return sent;
}

// Falls back from the sender profile's text to its manager's text, then to the bare manager id.
QString DeviceLink::senderText(const ReceivedResource& resource) const {
    for (const ProfileInfo& profile : manager_->remoteProfiles())
        if (profile.id == resource.senderProfileId) return profile.text;
    for (const ManagerInfo& manager : manager_->pairedManagers())
        if (manager.id == resource.senderManagerId) return manager.text;
    return resource.senderManagerId;
}

void DeviceLink::askNextPairingLater(int delayMs) {
    QTimer::singleShot(delayMs, this, [this] { guarded([this] { askNextPairing(); }); });
}

// Nothing pairs with a key the user has not accepted: the link holds the pairing until the
// answer, and refuses it on No or when the question's time is over.
void DeviceLink::askNextPairing() {
    // Only one question at a time; also returns when the queue emptied in the meantime.
    if (askingPairing_ || pairingRequests_.isEmpty()) return;
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Never a box on top of another: asked once that one is answered.
        askNextPairingLater(kPairingRetryMs);
        return;
    }
    const PairingRequest request = pairingRequests_.takeFirst();
    askingPairing_ = true;
    // Runs on every return below: it clears the flag and schedules the next queued request.
    const auto asked = qScopeGuard([this] {
        askingPairing_ = false;
        if (!pairingRequests_.isEmpty()) askNextPairingLater();
    });
    // Returns only once answered. Requests arriving meanwhile are queued, and the guard asks them
    // afterwards.
    const bool accepted = DialogService::instance().askConfirmation(
                              questionWindow_, devicelink::pairingQuestion(request.deviceText,
                                                                           request.fingerprint)) ==
                          DialogService::Answer::Yes;
    // Answered before the key is saved, so a failed save still leaves the device paired for this
    // run.
    manager_->answerPairing(request.key, accepted);
    QString why;
    if (accepted && !devicelink::rememberPairedKey(dataFolder_ + '/' + devicelink::kPairedKeysFile,
                                                   request.key, request.deviceText, &why))
        DialogService::instance().showError(
            questionWindow_,
            "The paired device will be asked about again at the next start: " + why);
}

}  // namespace quillon::link
