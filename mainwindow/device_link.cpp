// The link with the companion app: discovery, pairing, the device list of the options dialog,
// the three Send buttons and sending the current page.
#include "mainwindow/quillon1.h"

#include "mail/emailset1.h"
#include "options/setoptn1.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "tables/opener.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kManagerText = "Quillon";
const QString kProfilePrefix = "QuillonApp1";
const QString kPairingPassword = "8061";

}  // namespace

void TQuillon1::createDeviceLink() {
    TethMangr1 = new quillon::link::Manager(quillon::link::LinkSettings::fromEnvironment(), this);
    TethMangr1->setObjectName("TethMangr1");
    TethMangr1->setText(kManagerText);
    TethMangr1->setPasswordHandler(&TQuillon1::TethMangr1RequestManagerPassword);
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
}

// Enabling or discovery may fail (no free port, no network): the browser works on without.
void TQuillon1::startDeviceLink() {
    TetheringAppProfile1->setText(ProfileText);
    TetheringAppProfile1->setEnabled(true);
    if (!TethMangr1->setEnabled(true)) return;
    FindList();
}

void TQuillon1::FindList() {
    SetOptn1->CMBUSERS->clear();
    listedProfiles.clear();
    const QList<quillon::link::ManagerInfo> paired = TethMangr1->pairedManagers();
    for (auto manager = paired.rbegin(); manager != paired.rend(); ++manager) {
        TethMangr1->unpairManager(*manager);
    }
    TethMangr1->discoverManagers();
}

void TQuillon1::TethMangr1EndManagersDiscovery(
    const QList<quillon::link::ManagerInfo>& managers) {
    for (const quillon::link::ManagerInfo& manager : managers) {
        if (manager.text == kManagerText) TethMangr1->pairManager(manager);
    }
}

void TQuillon1::TethMangr1EndProfilesDiscovery() { RefreshList(); }

void TQuillon1::TethMangr1RemoteManagerShutdown() { RefreshList(); }

QString TQuillon1::TethMangr1RequestManagerPassword(const QString&) { return kPairingPassword; }

void TQuillon1::setSendButtonsEnabled(bool enabled) {
    SendPageBtn->setEnabled(enabled);
    SetOptn1->SendBtn->setEnabled(enabled);
    EMailSet1->SendBtn->setEnabled(enabled);
}

void TQuillon1::RefreshList() {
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

std::optional<quillon::link::ProfileInfo> TQuillon1::TargetProfile() {
    QComboBox* devices = SetOptn1->CMBUSERS;
    if (devices->count() == 0 || listedProfiles.size() != devices->count()) return std::nullopt;
    if (devices->currentIndex() < 0) devices->setCurrentIndex(0);
    return listedProfiles.at(devices->currentIndex());
}

void TQuillon1::SendPageBtnClick() {
    Memo1->clear();
    SendURLText(CURWIN_URL);
}

void TQuillon1::SendURLText(const QString& url) {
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
