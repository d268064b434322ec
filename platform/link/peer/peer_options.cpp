/*
 * Turns the peer's command line into PeerOptions. It starts from the link settings read from the
 * environment, so options override them. Flags set a bool, value options consume the next
 * argument, and the two send options consume two and read the file at once. The first mistake
 * stops parsing and is returned through the error string, while help returns nothing with that
 * string empty. peerUsage gives the text printed for help or after a mistake.
 */
#include "platform/link/peer/peer_options.h"

#include <QFile>

namespace quillon::link::peer {

namespace {

// Only positive whole numbers pass; "0", "-5" or "abc" fail and leave the value untouched.
bool readMilliseconds(const QString& text, std::chrono::milliseconds& value) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number <= 0) return false;
    value = std::chrono::milliseconds(number);
    return true;
}

// Zero is accepted. The value is written even when the text is bad, but a false return ends
// parsing with an error.
bool readCount(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

}  // namespace

QString peerUsage() {
    return QStringLiteral(
        "Usage: quillon-peer [options]\n"
        "Stands for the companion app on the device link and prints every event as one JSON\n"
        "object per line.\n\n"
        "  --manager-text TEXT        manager text (default \"Quillon\")\n"
        "  --profile-text TEXT        app profile text (default \"QuillonApp1:peer\")\n"
        "  --password TEXT            password demanded from pairing managers and given when\n"
        "                             asked (default \"8061\"; empty demands none)\n"
        "  --ports FIRST-LAST         UDP discovery port range (else QUILLON_LINK_PORTS)\n"
        "  --loopback                 stay on 127.0.0.1 (as QUILLON_LINK_LOOPBACK=1)\n"
        "  --discover                 discover once at start and list the managers found\n"
        "  --pair TEXT                discover until a manager with exactly this text is paired\n"
        "  --to PREFIX                send to the first profile whose text starts with PREFIX\n"
        "                             (default \"QuillonApp1\")\n"
        "  --send-text DESCRIPTION TEXT   send TEXT as UTF-8 lines ending in LF\n"
        "  --send-file DESCRIPTION PATH   send the bytes of a file\n"
        "  --exit-after-send          exit once every send has been tried\n"
        "  --wait-resources N         exit once N resources have been received\n"
        "  --exit-after SECONDS       exit after this time whatever happened\n"
        "  --discovery-time MS        length of one discovery\n"
        "  --keep-alive MS            keep-alive interval; silence of three intervals ends a\n"
        "                             pairing\n"
        "  --timeout MS               limit of each blocking step and handshake\n"
        "  --help                     show this text\n\n"
        "Exit status: 0 done, 1 bad usage, 2 a send failed or never ran, 3 time ran out\n"
        "before the awaited resources arrived.\n");
}

std::optional<PeerOptions> parsePeerOptions(const QStringList& arguments, QString& error) {
    PeerOptions options;
    options.settings = LinkSettings::fromEnvironment();
    error.clear();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Gives the argument offset places after the current one, or nothing when that runs past
        // the end.
        auto value = [&](int offset = 1) -> std::optional<QString> {
            if (i + offset >= arguments.size()) return std::nullopt;
            return arguments[i + offset];
        };
        auto fail = [&](const QString& why) {
            error = why;
            return std::nullopt;
        };
        // Fetched before the name is matched so every branch below can use it; flags ignore it.
        const std::optional<QString> first = value();
        // Returns at once with the error still empty, which main reads as a help request;
        // arguments after it are never checked.
        if (name == QLatin1String("--help")) return std::nullopt;
        if (name == QLatin1String("--loopback")) {
            options.settings.loopbackOnly = true;
            continue;
        }
        if (name == QLatin1String("--discover")) {
            options.discover = true;
            continue;
        }
        if (name == QLatin1String("--exit-after-send")) {
            options.exitAfterSend = true;
            continue;
        }
        static const QStringList valueOptions{
            "--manager-text", "--profile-text",   "--password",   "--ports",          "--pair",
            "--to",           "--wait-resources", "--exit-after", "--discovery-time", "--timeout",
            "--keep-alive",   "--send-text",      "--send-file"};
        // Any argument not listed is an error, including a stray value that no option consumed.
        if (!valueOptions.contains(name)) return fail(QStringLiteral("unknown option ") + name);
        // For example "--timeout" as the last argument.
        if (!first) return fail(name + QStringLiteral(" needs a value"));
        if (name == QLatin1String("--send-text") || name == QLatin1String("--send-file")) {
            const std::optional<QString> second = value(2);
            if (!second) return fail(name + QStringLiteral(" needs a description and a value"));
            // The description comes from the first value; the contents are filled in below.
            PeerSend send{*first, {}};
            if (name == QLatin1String("--send-text")) {
                // One LF is appended, so "--send-text d hi" sends the three bytes "hi\n".
                send.contents = second->toUtf8() + '\n';
            } else {
                QFile file(*second);
                if (!file.open(QIODevice::ReadOnly))
                    return fail(QStringLiteral("cannot read ") + *second);
                // The file is read in full now, so the bytes sent are those present at start-up.
                send.contents = file.readAll();
            }
            options.sends.append(send);
            // Skips the description and the value; the loop's own increment then moves past them
            // to the next option.
            i += 2;
            continue;
        }
        // Skips the value, so together with the loop's increment the next name is the argument
        // after it.
        ++i;
        bool ok = true;
        if (name == QLatin1String("--manager-text"))
            options.managerText = *first;
        else if (name == QLatin1String("--profile-text"))
            options.profileText = *first;
        else if (name == QLatin1String("--password"))
            options.password = *first;
        else if (name == QLatin1String("--ports"))
            ok = options.settings.setPortRange(*first);
        else if (name == QLatin1String("--pair"))
            options.pairText = *first;
        else if (name == QLatin1String("--to"))
            options.targetPrefix = *first;
        else if (name == QLatin1String("--wait-resources"))
            ok = readCount(*first, options.waitResources);
        else if (name == QLatin1String("--exit-after"))
            ok = readCount(*first, options.exitAfterSeconds);
        else if (name == QLatin1String("--discovery-time"))
            ok = readMilliseconds(*first, options.settings.discoveryTime);
        else if (name == QLatin1String("--timeout"))
            ok = readMilliseconds(*first, options.settings.operationTimeout);
        else if (name == QLatin1String("--keep-alive")) {
            ok = readMilliseconds(*first, options.settings.keepAliveInterval);
            // The timeout is always three intervals, so "--keep-alive 500" gives 1500 ms.
            options.settings.keepAliveTimeout = 3 * options.settings.keepAliveInterval;
        }
        if (!ok)
            return fail(QStringLiteral("bad value for ") + name + QStringLiteral(": ") + *first);
    }
    // A repeated option keeps its last value, except sends, which accumulate in command-line
    // order.
    return options;
}

}  // namespace quillon::link::peer
