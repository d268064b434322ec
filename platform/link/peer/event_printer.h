#pragma once

#include <QJsonObject>

#include "platform/link/types.h"

namespace quillon::link::peer {

// Writes one JSON object per line to stdout and flushes it; safe from any thread, since the
// password request is printed from the link's worker thread.
void printEvent(const char* event, QJsonObject fields = {});

QJsonObject managerJson(const ManagerInfo& manager);
QJsonObject profileJson(const ProfileInfo& profile);
// The description and size, the contents in base64 and, when they are UTF-8, as text.
QJsonObject resourceJson(const ReceivedResource& resource);

}  // namespace quillon::link::peer
