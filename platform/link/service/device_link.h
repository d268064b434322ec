#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "platform/link/types.h"

class QIODevice;

namespace quillon::link {

class AppProfile;
class Manager;

// The link with the companion app, one for the whole program: discovery, pairing (the user is
// asked about every key not accepted before), the list of companion devices found and the one
// chosen to send to. Windows show the list and follow whether anything can be sent; what a
// device sends reaches whoever follows resourceReceived.
class DeviceLink : public QObject {
    Q_OBJECT

public:
    explicit DeviceLink(QObject* parent = nullptr);
    ~DeviceLink() override;

    // Pairing questions and their errors are shown over this window.
    void setQuestionWindow(QWidget* window) { questionWindow_ = window; }
    // The text the companion app lists this program by.
    QString profileText() const;
    // The link's two ends, for those that look at the link itself.
    const Manager& manager() const { return *manager_; }

    // Opens the sockets, with the link's key kept in the data folder so that paired devices
    // know this installation, and looks for devices. Enabling may fail (no free port, no
    // network): the program works on without.
    void start(const QString& dataFolder, const QString& profileText);
    // Switches the link on where it was off, empties the device list, unpairs every paired
    // manager and looks for devices again.
    void findDevices();

    // The texts of the companion devices found, in list order.
    QStringList devices() const;
    // The device sends go to; -1 while the list is empty or none is chosen.
    int chosenDevice() const { return chosen_; }
    void chooseDevice(int index);
    // The profile of the chosen device; none while the list is empty.
    std::optional<ProfileInfo> target() const;
    // Connects to the chosen device, sends one resource and disconnects; false when no device
    // is listed or the sending failed.
    bool send(const QString& description, const QByteArray& data);
    bool send(const QString& description, QIODevice& stream);
    // The name of the device a received resource came from.
    QString senderText(const ReceivedResource& resource) const;

signals:
    // The device list was emptied or built anew.
    void devicesChanged();
    void chosenDeviceChanged(int index);
    // The list was rebuilt: with a device in it, there is somebody to send to.
    void canSendChanged(bool canSend);
    // The first device of a rebuilt list answered.
    void deviceConnected();
    // Delivered one at a time: a resource arriving while one is handled waits for it.
    void resourceReceived(const quillon::link::ReceivedResource& resource);

private:
    void managersDiscovered(const QList<ManagerInfo>& managers);
    void rebuildDeviceList();
    void askNextPairing();
    void askNextPairingLater(int delayMs = 0);

    Manager* manager_ = nullptr;
    AppProfile* profile_ = nullptr;
    QString dataFolder_;
    QPointer<QWidget> questionWindow_;
    // The profile each listed device stands for, in list order.
    QList<ProfileInfo> listed_;
    int chosen_ = -1;
    // Devices whose key the user has not accepted wait here to be asked about, one at a time,
    // from the top of the event loop.
    QList<PairingRequest> pairingRequests_;
    bool askingPairing_ = false;
};

}  // namespace quillon::link
