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
        const QSignalBlocker quiet(deviceBox_);
        deviceBox_->clear();
        deviceBox_->addItems(deviceLink_->devices());
        deviceBox_->setCurrentIndex(deviceLink_->chosenDevice());
    });
    connect(&link, &DeviceLink::chosenDeviceChanged, deviceBox_, [this](int index) {
        const QSignalBlocker quiet(deviceBox_);
        deviceBox_->setCurrentIndex(index);
    });
    connect(deviceBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { deviceLink_->chooseDevice(index); });
    connect(&link, &DeviceLink::canSendChanged, sendButton_, &QPushButton::setEnabled);
}
