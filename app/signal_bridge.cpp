#include "app/signal_bridge.h"

#include <unistd.h>

#include <QSocketNotifier>

namespace quillon {

namespace {

EarlySignals caught;

}  // namespace

void SignalBridge::adopt(const EarlySignals& early) { caught = early; }

bool SignalBridge::requested() { return caught.signalled && *caught.signalled != 0; }

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
    if (caught.readEnd < 0) return;
    // A byte written before now is still in the pipe: it is delivered once events run.
    notifier_ = new QSocketNotifier(caught.readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto got = ::read(caught.readEnd, &byte, 1);
        emit terminationRequested();
    });
}

}  // namespace quillon
