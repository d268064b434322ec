/*
 * Builds and checks the JSON side of control messages: a message's type, the size rules for
 * identifiers and texts, and converting profile lists to and from JSON arrays.
 */
#include "platform/link/messages.h"

namespace quillon::link {

QJsonObject makeMessage(const char* type) {
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)}};
}

QString typeOf(const QJsonObject& message) {
    return message.value(QLatin1String("type")).toString();
}

// size() counts UTF-16 code units, so an empty id fails and the limit is 64 units.
bool isValidId(const QString& id) { return !id.isEmpty() && id.size() <= 64; }

// The limit is in UTF-8 bytes, where "é" already counts as 2.
bool isValidText(const QString& text) { return text.toUtf8().size() <= kMaxTextBytes; }

QJsonArray profilesToJson(const QList<ProfileInfo>& profiles) {
    QJsonArray list;
    for (const ProfileInfo& profile : profiles)
        list.append(QJsonObject{{QStringLiteral("id"), profile.id},
                                {QStringLiteral("text"), profile.text}});
    return list;
}

std::optional<QList<ProfileInfo>> profilesFromJson(const QJsonValue& value,
                                                   const QString& managerId) {
    if (!value.isArray()) return std::nullopt;
    const QJsonArray list = value.toArray();
    // An oversized list is refused before any entry is read.
    if (list.size() > kMaxProfilesPerManager) return std::nullopt;
    QList<ProfileInfo> profiles;
    for (const QJsonValue& entry : list) {
        // A non-object entry becomes an empty object, so it has no string id and the whole list is
        // refused.
        const QJsonObject object = entry.toObject();
        const QJsonValue id = object.value(QLatin1String("id"));
        const QJsonValue text = object.value(QLatin1String("text"));
        if (!id.isString() || !text.isString() || !isValidId(id.toString()) ||
            !isValidText(text.toString()))
            return std::nullopt;
        // The owner comes from the caller, not from the JSON.
        profiles.append({id.toString(), text.toString(), managerId});
    }
    return profiles;
}

}  // namespace quillon::link
