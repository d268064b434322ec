// Sending a 32 MiB resource between two managers on loopback, over the TLS link and over the
// plain link it replaced, in one run. MiB/s is the bytes_per_second column; the "tls cost"
// counter of the TLS case is its time over the plain case's.
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QTest>

#include "bench/support/bench_main.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"

namespace {

using quillon::link::AppProfile;
using quillon::link::LinkSettings;
using quillon::link::Manager;
using quillon::link::ManagerInfo;
using quillon::link::ProfileInfo;

double plainSecondsPerSend = 0;

struct Pair {
    explicit Pair(bool tls)
        : sender(settings(tls)), receiver(settings(tls)), from(&sender), to(&receiver) {
        for (Manager* manager : {&sender, &receiver}) {
            manager->setText("Quillon");
            if (!manager->setEnabled(true)) qFatal("no free discovery port");
        }
        from.setEnabled(true);
        to.setEnabled(true);
        QList<ManagerInfo> found;
        QObject::connect(&sender, &Manager::endManagersDiscovery,
                         [&](const QList<ManagerInfo>& managers) { found = managers; });
        sender.discoverManagers();
        if (!QTest::qWaitFor([&] { return !found.isEmpty(); }, 5000)) qFatal("nothing found");
        for (const ManagerInfo& manager : found)
            if (manager.id == receiver.identifier()) sender.pairManager(manager);
        if (!QTest::qWaitFor([&] { return !sender.remoteProfiles().isEmpty(); }, 5000))
            qFatal("the managers did not pair");
        target = sender.remoteProfiles().first();
    }

    static LinkSettings settings(bool tls) {
        LinkSettings settings = LinkSettings::fromEnvironment();
        settings.loopbackOnly = true;
        settings.discoveryTime = std::chrono::milliseconds(300);
        settings.tls = tls;
        return settings;
    }

    Manager sender;
    Manager receiver;
    AppProfile from;
    AppProfile to;
    ProfileInfo target;
};

void BM_Send32MiB(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    Pair pair(tls);
    const QByteArray resource(quillon::link::kMaxResourceBytes, 'q');
    int received = 0;
    QObject::connect(&pair.to, &AppProfile::resourceReceived, [&] { ++received; });
    QElapsedTimer elapsed;
    qint64 sends = 0;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        elapsed.start();
        if (!pair.from.sendStream(pair.target, "FileBench", resource)) qFatal("send failed");
        nanoseconds += elapsed.nsecsElapsed();
        ++sends;
        // Handled at once, so the receiver's budget is free for the next one.
        state.PauseTiming();
        if (!QTest::qWaitFor([&] { return received == sends; }, 10000)) qFatal("not received");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * resource.size());
    state.SetLabel(tls ? "TLS" : "plain");
    const double secondsPerSend = double(nanoseconds) / 1e9 / double(sends);
    if (!tls)
        plainSecondsPerSend = secondsPerSend;
    else if (plainSecondsPerSend > 0)
        state.counters["tls cost"] = secondsPerSend / plainSecondsPerSend;
}

BENCHMARK(BM_Send32MiB)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithoutWindows(argc, argv); }
