// Sending a 32 MiB resource between two managers on loopback, over the TLS link and over the
// plain link it replaced, in one run. The counters give the median MiB/s of each and the
// "tls cost", the TLS link's time over the plain link's; the time column is one plain send
// plus one TLS send.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <vector>

#include "bench/support/bench_main.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"

namespace {

using quillon::link::AppProfile;
using quillon::link::LinkSettings;
using quillon::link::Manager;
using quillon::link::ManagerInfo;
using quillon::link::ProfileInfo;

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

// One whole send through the real stack: from the call until the receiver has handed the
// resource on (the sender returns only once it holds the receipt).
double secondsToSend(Pair& pair, const QByteArray& resource, int& received) {
    const int before = received;
    QElapsedTimer elapsed;
    elapsed.start();
    if (!pair.from.sendStream(pair.target, "FileBench", resource)) qFatal("send failed");
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    // Handled at once, so the receiver's budget is free for the next one.
    if (!QTest::qWaitFor([&] { return received > before; }, 10000)) qFatal("not received");
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both links take turns, one send each per iteration and which goes first alternating, so a
// busy moment of the machine falls on both alike. The cost is the median of each iteration's
// TLS time over its plain time; the medians leave out the odd slow send.
void BM_Send32MiB(benchmark::State& state) {
    Pair plain(false);
    Pair tls(true);
    const QByteArray resource(quillon::link::kMaxResourceBytes, 'q');
    int plainReceived = 0;
    int tlsReceived = 0;
    QObject::connect(&plain.to, &AppProfile::resourceReceived, [&] { ++plainReceived; });
    QObject::connect(&tls.to, &AppProfile::resourceReceived, [&] { ++tlsReceived; });
    std::vector<double> plainSeconds;
    std::vector<double> tlsSeconds;
    std::vector<double> costs;
    for (auto _ : state) {
        const bool plainFirst = plainSeconds.size() % 2 == 0;
        if (plainFirst) plainSeconds.push_back(secondsToSend(plain, resource, plainReceived));
        tlsSeconds.push_back(secondsToSend(tls, resource, tlsReceived));
        if (!plainFirst) plainSeconds.push_back(secondsToSend(plain, resource, plainReceived));
        costs.push_back(tlsSeconds.back() / plainSeconds.back());
        state.SetIterationTime(plainSeconds.back() + tlsSeconds.back());
    }
    const double mebibytes = double(resource.size()) / (1024 * 1024);
    state.counters["plain MiB/s"] = mebibytes / median(plainSeconds);
    state.counters["TLS MiB/s"] = mebibytes / median(tlsSeconds);
    state.counters["tls cost"] = median(costs);
}

BENCHMARK(BM_Send32MiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithoutWindows(argc, argv); }
