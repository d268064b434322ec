// quillon-peer: a command-line stand-in for the companion app on the device link.
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "platform/link/peer/peer_options.h"
#include "platform/link/peer/peer_session.h"

namespace {

// The signal handler writes to one end of this socket pair, and the event loop watches the other
// end.
int signalPipe[2] = {-1, -1};

// Only calls write(), which may be used in a signal handler; the actual quit happens later on the
// event loop.
void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop so that paired managers hear a goodbye.
void quitOnTerminate(QCoreApplication& app) {
    // If the pair cannot be made, no handlers are installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onTerminate);
    std::signal(SIGTERM, onTerminate);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    // The program name is dropped, because parsePeerOptions expects only the options.
    const auto options = quillon::link::peer::parsePeerOptions(app.arguments().mid(1), error);
    if (!options) {
        const QByteArray usage = quillon::link::peer::peerUsage().toUtf8();
        // An empty error means help was asked for: the usage goes to stdout with status 0. Any
        // other mistake prints the error and the usage to stderr with status 1.
        if (error.isEmpty()) {
            std::fputs(usage.constData(), stdout);
            return 0;
        }
        std::fprintf(stderr, "quillon-peer: %s\n\n%s", qPrintable(error), usage.constData());
        return 1;
    }
    quitOnTerminate(app);
    quillon::link::peer::PeerSession session(*options);
    QObject::connect(&session, &quillon::link::peer::PeerSession::finished, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    if (!session.start()) return 1;
    app.exec();
    // exitCode() reports 2 when queued sends never ran.
    return session.exitCode();
}
