#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/link/settings.h"

namespace quillon::link::peer {

// One resource to send once a target profile is listed.
struct PeerSend {
    QString description;
    QByteArray contents;
};

struct PeerOptions {
    QString managerText = QStringLiteral("Quillon");
    QString profileText = QStringLiteral("QuillonApp1:peer");
    QString password = QStringLiteral("8061");
    // Managers with exactly this text are paired; empty pairs none (others may pair us).
    QString pairText;
    bool discover = false;
    QString targetPrefix = QStringLiteral("QuillonApp1");
    QList<PeerSend> sends;
    bool exitAfterSend = false;
    int waitResources = 0;
    int exitAfterSeconds = 0;
    LinkSettings settings;
};

// Reads the command line (without the program name). Nothing, with `error` set, on a mistake;
// nothing with `error` empty when help was asked for.
std::optional<PeerOptions> parsePeerOptions(const QStringList& arguments, QString& error);
QString peerUsage();

}  // namespace quillon::link::peer
