#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <map>
#include <memory>

#include "platform/link/types.h"

namespace quillon::link {

class Manager;
class OutgoingResource;

// An app profile on a manager: paired managers see its text, and it exchanges resources with
// their profiles. Connect, send and disconnect block the calling thread for at most the
// manager's time limit per step. Received resources are delivered one at a time in arrival
// order; one that arrives while a handler is still running (say, in a modal question) waits
// until that handler has returned.
class AppProfile : public QObject {
    Q_OBJECT
public:
    explicit AppProfile(Manager* manager, QObject* parent = nullptr);
    ~AppProfile() override;

    QString identifier() const { return id_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Opens the connection that the next send to that profile uses.
    bool connectProfile(const ProfileInfo& profile);
    // Sends the whole content of the stream (from its start when it can seek) or the bytes,
    // with a description of at most 256 bytes of UTF-8; true once the remote acknowledged the
    // whole resource. Opens a connection itself when none is open to that profile.
    bool sendStream(const ProfileInfo& profile, const QString& description, QIODevice& stream);
    bool sendStream(const ProfileInfo& profile, const QString& description,
                    const QByteArray& bytes);
    // True when the profile was connected.
    bool disconnectProfile(const ProfileInfo& profile);

signals:
    void resourceReceived(const quillon::link::ReceivedResource& resource);

private:
    friend class Manager;
    void publish();
    void enqueue(const ReceivedResource& resource);
    void deliverQueued();
    bool canSend() const;
    std::unique_ptr<OutgoingResource> open(const ProfileInfo& profile) const;
    std::unique_ptr<OutgoingResource> takeConnection(const ProfileInfo& profile);

    QPointer<Manager> manager_;
    const QString id_;
    QString text_;
    bool enabled_ = false;
    QSet<QString> connected_;
    std::map<QString, std::unique_ptr<OutgoingResource>> connections_;
    QQueue<ReceivedResource> received_;
    bool delivering_ = false;
};

}  // namespace quillon::link
