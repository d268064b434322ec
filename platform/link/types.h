#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QString>

namespace quillon::link {

// Sizes the link accepts from the network; anything larger is refused.
inline constexpr qsizetype kMaxDescriptionBytes = 256;
inline constexpr qint64 kMaxResourceBytes = 32 * 1024 * 1024;
inline constexpr qsizetype kMaxTextBytes = 256;
inline constexpr qsizetype kMaxProfilesPerManager = 32;

// A manager seen by discovery or paired: its identifier, its text and where it listens.
struct ManagerInfo {
    QString id;
    QString text;
    QHostAddress address;
    quint16 port = 0;
};

// An app profile of a paired manager.
struct ProfileInfo {
    QString id;
    QString text;
    QString managerId;
};

// A resource as the receiving profile gets it: the sender's description is its hint.
struct ReceivedResource {
    QString hint;
    QByteArray data;
    QString senderProfileId;
    QString senderManagerId;
};

// A manager whose key the user has not accepted yet, waiting for the answer: the text to show
// for it (its first profile's text, else its manager text) and the digest of its certificate.
struct PairingRequest {
    ManagerInfo manager;
    QString deviceText;
    QByteArray key;
    QString fingerprint;
};

}  // namespace quillon::link

Q_DECLARE_METATYPE(quillon::link::PairingRequest)
Q_DECLARE_METATYPE(quillon::link::ManagerInfo)
Q_DECLARE_METATYPE(quillon::link::ProfileInfo)
Q_DECLARE_METATYPE(quillon::link::ReceivedResource)
