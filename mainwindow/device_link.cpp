// The main window's side of the device link: its Send button follows whether a device is listed
// and sends the shown page; the link's messages show in the clock's place.
#include "platform/link/service/device_link.h"

#include <QLabel>
#include <QPushButton>

#include "mainwindow/main_window.h"
#include "settings/settings_store.h"
#include "tables/opener.h"

void MainWindow::setDeviceLink(quillon::link::DeviceLink& link) {
    deviceLink_ = &link;
    link.setQuestionWindow(this);
    using quillon::link::DeviceLink;
    connect(&link, &DeviceLink::canSendChanged, sendButton_, &QPushButton::setEnabled);
    connect(&link, &DeviceLink::deviceConnected, this, [this] {
        clockLabel_->setText("Sucessfully Connected to Mobile Device");
        clockLabel_->setVisible(true);
    });
    connect(sendButton_, &QPushButton::clicked, this,
            [this] { quillon::guarded([this] { sendShownPage(); }); });
    // Delivered one at a time: a resource arriving during the merge question waits for it.
    connect(&link, &DeviceLink::resourceReceived, this,
            [this](const quillon::link::ReceivedResource& resource) {
                resourceSender_ = deviceLink_->senderText(resource);
                quillon::guarded([&] { resourceReceived(resource); });
            });
}

void MainWindow::startDeviceLink() {
    if (deviceLink_) deviceLink_->start(settings_.folders().data, profileText_);
}

void MainWindow::sendShownPage() {
    if (deviceLink_) deviceLink_->send("TextURL", shownAddress_.toUtf8() + '\n');
}
