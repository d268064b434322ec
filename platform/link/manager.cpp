/*
 * Manager is the object callers use on the thread that created it. Its network work goes to an
 * Engine running on its own QThread. Commands reach the engine through QMetaObject::invokeMethod
 * with the engine as context, so they run queued on the worker thread; enabling and disabling
 * block until the engine answers. Queries read the shared LinkState directly, since both threads
 * lock it. The engine's signals are re-emitted as Manager signals on the creating thread, and
 * received resources are handed to the AppProfile objects it tracks through QPointer.
 */
#include "platform/link/manager.h"

#include <QUuid>

#include "platform/link/app_profile.h"
#include "platform/link/engine.h"
#include "platform/link/tls_identity.h"

namespace quillon::link {

// Each construction draws a fresh identifier. The Engine receives the same LinkState and the
// already initialized settings_.
Manager::Manager(LinkSettings settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      state_(std::make_shared<LinkState>(QUuid::createUuid().toString(QUuid::WithoutBraces))),
      engine_(new Engine(state_, settings_)) {
    // The types are registered so that signals carrying them can be queued across the two threads.
    qRegisterMetaType<ManagerInfo>();
    qRegisterMetaType<ProfileInfo>();
    qRegisterMetaType<ReceivedResource>();
    qRegisterMetaType<PairingRequest>();
    thread_.setObjectName(QStringLiteral("quillon-link"));
    // The engine is moved before the thread starts. Once the thread's loop ends, it is deleted
    // through deleteLater.
    engine_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, engine_, &QObject::deleteLater);
    connect(engine_, &Engine::discoveryFinished, this, &Manager::endManagersDiscovery);
    connect(engine_, &Engine::managerPaired, this, &Manager::managerPaired);
    connect(engine_, &Engine::pairingFailed, this, &Manager::pairingFailed);
    connect(engine_, &Engine::profilesChanged, this,
            [this] { emit endProfilesDiscovery(remoteProfiles()); });
    connect(engine_, &Engine::remoteShutdown, this, &Manager::remoteManagerShutdown);
    connect(engine_, &Engine::remoteUnpaired, this, &Manager::managerUnpaired);
    connect(engine_, &Engine::resourceArrived, this, &Manager::deliver);
    connect(engine_, &Engine::consentRequested, this, &Manager::pairingRequested);
    connect(engine_, &Engine::consentWithdrawn, this, &Manager::pairingWithdrawn);
    thread_.start();
}

Manager::~Manager() {
    // Disabling blocks while the worker thread still runs, so the engine can shut its connections
    // down before the thread is stopped and waited for.
    setEnabled(false);
    thread_.quit();
    thread_.wait();
}

QString Manager::identifier() const { return state_->ownId(); }

QString Manager::text() const { return state_->text(); }

void Manager::setText(const QString& text) { state_->setText(text); }

void Manager::setPassword(const QString& password) { state_->setPassword(password); }

void Manager::setPasswordHandler(PasswordHandler handler) {
    state_->setPasswordHandler(std::move(handler));
}

void Manager::setConsentRequired(bool required) { state_->setConsentRequired(required); }

void Manager::setAcceptedKeys(const QSet<QByteArray>& keys) { state_->setAcceptedKeys(keys); }

void Manager::answerPairing(const QByteArray& key, bool accepted) {
    QMetaObject::invokeMethod(
        engine_, [engine = engine_, key, accepted] { engine->answerConsent(key, accepted); });
}

void Manager::forgetRefusedKeys() {
    QMetaObject::invokeMethod(engine_, [engine = engine_] { engine->forgetRefusedKeys(); });
}

QString Manager::keyFingerprint() const { return link::keyFingerprint(state_->ownKey()); }

bool Manager::setEnabled(bool enabled) {
    // Asking for the current state does nothing and reports success.
    if (enabled == enabled_) return true;
    if (enabled) {
        bool bound = false;
        // The folder is captured when this is called, which is why setIdentityFolder only takes
        // effect at the next enabling. The blocking connection waits for enable() and copies its
        // result into bound.
        QMetaObject::invokeMethod(
            engine_,
            [engine = engine_, folder = settings_.identityFolder] {
                return engine->enable(folder);
            },
            Qt::BlockingQueuedConnection, &bound);
        enabled_ = bound;
        return bound;
    }
    QMetaObject::invokeMethod(engine_, &Engine::disable, Qt::BlockingQueuedConnection);
    enabled_ = false;
    return true;
}

quint16 Manager::discoveryPort() const { return engine_->discoveryPort(); }

void Manager::discoverManagers(std::optional<std::chrono::milliseconds> time) {
    // Without an explicit time, the search lasts the configured discovery time.
    const qint64 milliseconds = time.value_or(settings_.discoveryTime).count();
    QMetaObject::invokeMethod(engine_,
                              [engine = engine_, milliseconds] { engine->discover(milliseconds); });
}

void Manager::pairManager(const ManagerInfo& manager) {
    QMetaObject::invokeMethod(engine_, [engine = engine_, manager] { engine->pair(manager); });
}

void Manager::unpairManager(const ManagerInfo& manager) {
    // Gone from the lists at once; the remote is told on the worker thread.
    state_->removePaired(manager.id);
    QMetaObject::invokeMethod(engine_, [engine = engine_, id = manager.id] { engine->unpair(id); });
}

void Manager::setIdentityFolder(const QString& folder) { settings_.identityFolder = folder; }

QList<ManagerInfo> Manager::pairedManagers() const { return state_->pairedManagers(); }

QList<ProfileInfo> Manager::remoteProfiles() const { return state_->remoteProfiles(); }

void Manager::addProfile(AppProfile* profile) {
    profiles_.append(profile);
    profilesChanged();
}

void Manager::removeProfile(AppProfile* profile) {
    // Dropping the profile's entry from the state keeps it out of the next announcement.
    profiles_.removeAll(profile);
    state_->removeLocalProfile(profile->identifier());
    profilesChanged();
}

void Manager::profilesChanged() {
    // While disabled nothing is announced.
    if (enabled_)
        QMetaObject::invokeMethod(engine_, [engine = engine_] { engine->announceProfiles(); });
}

void Manager::deliver(const QString& profileId, const ReceivedResource& resource) {
    for (const QPointer<AppProfile>& profile : std::as_const(profiles_)) {
        // QPointer turns null for a destroyed profile, so such profiles are skipped.
        if (profile && profile->identifier() == profileId) {
            profile->enqueue(resource);
            return;
        }
    }
    // No live profile took the resource, so its budgeted bytes are given back here.
    state_->budget().releaseBytes(budgetedBytes(resource.data.size()));
}

}  // namespace quillon::link
