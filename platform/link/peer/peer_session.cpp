/*
 * Runs the command-line peer on the event loop. The constructor routes manager and profile signals
 * to handlers that print events, and start enables both and starts the first discovery. Each
 * discovery result, profile list, received resource and the exit timer feeds the same exit check.
 * Pairing repeats discovery until a manager with the wanted text is paired, and the sends go out
 * once a profile with the target prefix is listed. finish emits finished only on its first call.
 */
#include "platform/link/peer/peer_session.h"

#include <QJsonArray>
#include <QTimer>

#include "platform/link/peer/event_printer.h"

namespace quillon::link::peer {

PeerSession::PeerSession(PeerOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      manager_(options_.settings),
      profile_(&manager_) {
    manager_.setText(options_.managerText);
    manager_.setPassword(options_.password);
    // The password is copied into the handler, which prints the request on whichever thread asks
    // and gives any remote that same password.
    manager_.setPasswordHandler([password = options_.password](const QString& remoteId) {
        printEvent("password-requested", {{QStringLiteral("manager"), remoteId}});
        return password;
    });
    profile_.setText(options_.profileText);

    connect(&manager_, &Manager::endManagersDiscovery, this, &PeerSession::onDiscovered);
    connect(&manager_, &Manager::endProfilesDiscovery, this, &PeerSession::onProfiles);
    connect(&manager_, &Manager::managerPaired, this, [](const ManagerInfo& manager) {
        printEvent("paired", {{QStringLiteral("manager"), managerJson(manager)}});
    });
    connect(&manager_, &Manager::pairingFailed, this,
            [](const ManagerInfo& manager, const QString& reason) {
                printEvent("pairing-failed", {{QStringLiteral("manager"), managerJson(manager)},
                                              {QStringLiteral("reason"), reason}});
            });
    connect(&manager_, &Manager::managerUnpaired, this, [](const ManagerInfo& manager) {
        printEvent("unpaired", {{QStringLiteral("manager"), managerJson(manager)}});
    });
    connect(&manager_, &Manager::remoteManagerShutdown, this, [this](const QString& id) {
        printEvent("remote-shutdown", {{QStringLiteral("manager"), id}});
        // A wanted manager that shut down is looked for again; without a pair text nothing
        // restarts discovery.
        if (!options_.pairText.isEmpty() && !isPairedWithWanted()) manager_.discoverManagers();
    });
    connect(&profile_, &AppProfile::resourceReceived, this, &PeerSession::onResource);
}

bool PeerSession::start() {
    profile_.setEnabled(true);
    if (!manager_.setEnabled(true)) {
        printEvent("error", {{QStringLiteral("message"),
                              QStringLiteral("cannot enable: no free port in the range")}});
        return false;
    }
    printEvent(
        "ready",
        {{QStringLiteral("manager"), QJsonObject{{QStringLiteral("id"), manager_.identifier()},
                                                 {QStringLiteral("text"), manager_.text()}}},
         {QStringLiteral("profile"), QJsonObject{{QStringLiteral("id"), profile_.identifier()},
                                                 {QStringLiteral("text"), profile_.text()}}},
         {QStringLiteral("discoveryPort"), int(manager_.discoveryPort())},
         // What the other side's user is shown when asked whether to pair.
         {QStringLiteral("fingerprint"), manager_.keyFingerprint()}});
    // Discovery starts once here; later rounds come only from onDiscovered and the shutdown
    // handler.
    if (options_.discover || !options_.pairText.isEmpty()) manager_.discoverManagers();
    if (options_.exitAfterSeconds > 0) {
        // The timer ends the run regardless of the other conditions. If fewer than waitResources
        // arrived the code is 3, otherwise the current code, which exitCode() turns into 2 if
        // sends were queued but never ran.
        QTimer::singleShot(std::chrono::seconds(options_.exitAfterSeconds), this,
                           [this] { finish(received_ < options_.waitResources ? 3 : exitCode_); });
    }
    // With nothing to send the sends count as done, so the exit check can finish on resources
    // alone and exitCode() does not report 2.
    if (options_.sends.isEmpty()) sendsDone_ = true;
    // Finishes straight away when --exit-after-send is set, nothing is queued and no resources are
    // awaited.
    checkDone();
    return true;
}

void PeerSession::onDiscovered(const QList<ManagerInfo>& managers) {
    QJsonArray list;
    for (const ManagerInfo& manager : managers) list.append(managerJson(manager));
    printEvent("discovered", {{QStringLiteral("managers"), list}});
    // Pairing is attempted only while no manager with the wanted text is paired.
    if (options_.pairText.isEmpty() || isPairedWithWanted()) return;
    bool asked = false;
    for (const ManagerInfo& manager : managers) {
        // Every manager with exactly this text is asked, not only the first.
        if (manager.text != options_.pairText) continue;
        manager_.pairManager(manager);
        asked = true;
    }
    // Nobody to pair yet: keep looking until someone answers.
    if (!asked) manager_.discoverManagers();
}

void PeerSession::onProfiles(const QList<ProfileInfo>& profiles) {
    QJsonArray list;
    for (const ProfileInfo& profile : profiles) list.append(profileJson(profile));
    printEvent("profiles", {{QStringLiteral("profiles"), list}});
    sendPending();
}

void PeerSession::onResource(const ReceivedResource& resource) {
    printEvent("resource", resourceJson(resource));
    ++received_;
    checkDone();
}

void PeerSession::sendPending() {
    if (sendsDone_) return;
    // The target is taken from the manager's current remote profiles, and the first match in list
    // order wins.
    const QList<ProfileInfo> profiles = manager_.remoteProfiles();
    const auto target = std::find_if(profiles.begin(), profiles.end(), [&](const auto& profile) {
        return profile.text.startsWith(options_.targetPrefix);
    });
    // With no matching profile yet, the sends wait for the next profile list.
    if (target == profiles.end()) return;
    // Marked done before sending, so a profile list handled during a send does not start the sends
    // again; each send is tried only once.
    sendsDone_ = true;
    for (const PeerSend& send : std::as_const(options_.sends)) {
        // Like every sender on the link: connect, send one resource, disconnect.
        profile_.connectProfile(*target);
        const bool sent = profile_.sendStream(*target, send.description, send.contents);
        profile_.disconnectProfile(*target);
        printEvent("sent", {{QStringLiteral("description"), send.description},
                            {QStringLiteral("to"), profileJson(*target)},
                            {QStringLiteral("size"), double(send.contents.size())},
                            {QStringLiteral("ok"), sent}});
        // A single failure sets code 2, and later successes do not reset it.
        if (!sent) exitCode_ = 2;
    }
    checkDone();
}

bool PeerSession::isPairedWithWanted() const {
    const QList<ManagerInfo> paired = manager_.pairedManagers();
    return std::any_of(paired.begin(), paired.end(),
                       [&](const ManagerInfo& m) { return m.text == options_.pairText; });
}

void PeerSession::checkDone() {
    // Without --exit-after-send or --wait-resources the run ends only by the timer or a signal.
    if (!options_.exitAfterSend && options_.waitResources == 0) return;
    // For example, with --wait-resources 2 alone the run finishes when the second resource
    // arrives, whether or not the sends ran.
    const bool sendsOver = !options_.exitAfterSend || sendsDone_;
    if (sendsOver && received_ >= options_.waitResources) finish(exitCode_);
}

void PeerSession::finish(int code) {
    // The timer, send and resource paths can all reach this point, and only the first call sets
    // the code.
    if (finished_) return;
    finished_ = true;
    exitCode_ = code;
    emit finished();
}

}  // namespace quillon::link::peer
