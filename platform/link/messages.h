#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "platform/link/types.h"

namespace quillon::link {

// Version of the link protocol carried in every hello and discovery datagram.
inline constexpr int kProtocolVersion = 1;

// Type names of the control messages and discovery datagrams.
namespace message {
inline constexpr char kDiscover[] = "discover";
inline constexpr char kAnnounce[] = "announce";
inline constexpr char kHello[] = "hello";
inline constexpr char kChallenge[] = "challenge";
inline constexpr char kAnswer[] = "answer";
inline constexpr char kWelcome[] = "welcome";
inline constexpr char kProfiles[] = "profiles";
inline constexpr char kRefused[] = "refused";
inline constexpr char kAsking[] = "asking";
inline constexpr char kDuplicate[] = "duplicate";
inline constexpr char kPing[] = "ping";
inline constexpr char kUnpair[] = "unpair";
inline constexpr char kGoodbye[] = "goodbye";
inline constexpr char kResourceHello[] = "resource-hello";
inline constexpr char kReady[] = "ready";
inline constexpr char kResource[] = "resource";
inline constexpr char kReceived[] = "received";
}  // namespace message

QJsonObject makeMessage(const char* type);
QString typeOf(const QJsonObject& message);

// An identifier is 1 to 64 characters; a text is at most kMaxTextBytes of UTF-8.
bool isValidId(const QString& id);
bool isValidText(const QString& text);

QJsonArray profilesToJson(const QList<ProfileInfo>& profiles);
// Nothing when the value is not a list of at most kMaxProfilesPerManager valid profiles.
std::optional<QList<ProfileInfo>> profilesFromJson(const QJsonValue& value,
                                                   const QString& managerId);

}  // namespace quillon::link
