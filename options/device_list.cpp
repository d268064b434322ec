// The device list on the General tab: the link's devices, the one chosen to send to, and the
// Send button following whether there is one.
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "options/options_dialog.h"
#include "platform/link/service/device_link.h"

void OptionsDialog::setDeviceLink(quillon::link::DeviceLink& link) {
    deviceLink_ = &link;
    using quillon::link::DeviceLink;
    connect(&link, &DeviceLink::devicesChanged, this, [this] {
        const QSignalBlocker quiet(CMBUSERS);
        CMBUSERS->clear();
        CMBUSERS->addItems(deviceLink_->devices());
        CMBUSERS->setCurrentIndex(deviceLink_->chosenDevice());
    });
    connect(&link, &DeviceLink::chosenDeviceChanged, CMBUSERS, [this](int index) {
        const QSignalBlocker quiet(CMBUSERS);
        CMBUSERS->setCurrentIndex(index);
    });
    connect(CMBUSERS, &QComboBox::currentIndexChanged, this,
            [this](int index) { deviceLink_->chooseDevice(index); });
    connect(&link, &DeviceLink::canSendChanged, SendBtn, &QPushButton::setEnabled);
}

void OptionsDialog::ConnectBtnClick() {
    if (deviceLink_) deviceLink_->findDevices();
}
