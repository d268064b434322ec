// Transfers of 10 000 bookmarks in 500 folders and 10 000 list entries in 500 lists: merging a
// received pair into live tables of the same size, and preparing and sending the pair to
// quillon-peer on loopback.
#include "collections/transfer_merge.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "bench/support/bench_main.h"
#include "collections/transfer_files.h"
#include "platform/link/app_profile.h"
#include "platform/link/manager.h"
#include "tables/schemas.h"

namespace {

using namespace quillon::transfer;
using quillon::Table;

// Rows are spread round-robin over kGroups groups, so each of the 500 folders or lists receives 20
// of the 10 000 rows.
constexpr int kRows = 10000;
constexpr int kGroups = 500;

QList<BookmarkRow> bookmarks(const QString& tag) {
    QList<BookmarkRow> rows;
    for (int i = 0; i < kRows; ++i) {
        const QString folder = QStringLiteral("Folder %1").arg(i % kGroups);
        rows.append({"", folder, QStringLiteral("Page %1").arg(i),
                     QStringLiteral("http://%1.example/%2").arg(tag).arg(i)});
    }
    return rows;
}

// Row i goes into the list "tag list (i mod 500)". Unlike bookmark folders, the list names carry
// the tag, so sets with different tags also differ in their lists.
QList<ListRow> entries(const QString& tag) {
    QList<ListRow> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({QStringLiteral("%1 list %2").arg(tag).arg(i % kGroups), "Description",
                     QStringLiteral("http://%1.example/%2").arg(tag).arg(i)});
    return rows;
}

// Live tables holding `tag`'s rows, opened from their files as the windows hold them.
struct LiveTables {
    // Points each of the four tables at its file in `folder` and creates an empty data set. It
    // then fills them through the same merge functions the benchmark measures, so the live rows
    // have exactly the shape a merge leaves.
    LiveTables(const QDir& folder, const QString& tag) {
        Table* tables[] = {&folders, &details, &lists, &listEntries};
        const char* names[] = {"FavFolders.cds", "FavDetl.cds", "ListDefs.cds", "ListDtl.cds"};
        for (int i = 0; i < 4; ++i) {
            tables[i]->setFileName(folder.filePath(names[i]));
            tables[i]->createDataSet();
        }
        const QDateTime now = QDateTime::currentDateTime();
        mergeBookmarks(folders, details, bookmarks(tag), "2026-01-01", now);
        mergeLists(lists, listEntries, entries(tag), now);
        // The index orders are set only after the rows are in, so the initial fill runs without
        // them; later merges see tables held in these orders.
        details.setIndexFieldNames("ParentFldr;Folder;URL");
        folders.setIndexFieldNames("ParentFldr;Folder");
        listEntries.setIndexFieldNames("ListName");
        lists.setIndexFieldNames("ListName");
    }
    // Closes all four tables, so the temporary folder can be removed after each use.
    ~LiveTables() {
        for (Table* table : {&folders, &details, &lists, &listEntries}) table->close();
    }

    // The members get their schemas before the constructor body runs, which the body's setFileName
    // and createDataSet calls rely on.
    Table folders{quillon::schemas::favFolders()};
    Table details{quillon::schemas::favDetl()};
    Table lists{quillon::schemas::listDefs()};
    Table listEntries{quillon::schemas::listDtl()};
};

void BM_MergeReceivedPair(benchmark::State& state) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The received pair is new to the live tables, or the same rows once more.
    const QString receivedTag = state.range(0) == 0 ? "received" : "live";
    writeBookmarks(dir.filePath(kBookmarksFile), bookmarks(receivedTag));
    writeLists(dir.filePath(kListsFile), entries(receivedTag));
    for (auto _ : state) {
        // Each iteration rebuilds the live tables from scratch outside the timed part, so earlier
        // merges never accumulate into the tables measured next.
        state.PauseTiming();
        QDir(dir.filePath("live")).removeRecursively();
        dir.mkdir("live");
        LiveTables live(QDir(dir.filePath("live")), "live");
        state.ResumeTiming();
        // Only reading the two transfer files and merging them into the live tables is timed.
        const QDateTime now = QDateTime::currentDateTime();
        mergeBookmarks(live.folders, live.details, readBookmarks(dir.filePath(kBookmarksFile)),
                       "2026-12-12", now);
        mergeLists(live.lists, live.listEntries, readLists(dir.filePath(kListsFile)), now);
        state.PauseTiming();
        // The row counts after the merge are recorded untimed; comparing the two arguments shows
        // how many rows each case leaves.
        state.counters["bookmarks"] = live.details.recordCount();
        state.counters["entries"] = live.listEntries.recordCount();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "new rows" : "same rows again");
}

void BM_PrepareAndSendPairToPeer(benchmark::State& state) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    LiveTables live(dir, "live");
    // The password handler gives the same answer to every request. The profile is enabled before
    // the manager, and the run aborts when the manager cannot get a discovery port.
    quillon::link::Manager manager;
    manager.setText("Quillon");
    manager.setPasswordHandler([](const QString&) { return QStringLiteral("8061"); });
    quillon::link::AppProfile profile(&manager);
    profile.setText("QuillonApp1:bench");
    profile.setEnabled(true);
    if (!manager.setEnabled(true)) qFatal("no free discovery port");
    QProcess peer;
    QStringList arguments{"--pair", "Quillon", "--discovery-time", "300"};
    // The peer is told to stay on loopback whenever the manager itself is limited to it, so both
    // ends can find each other.
    if (manager.settings().loopbackOnly) arguments << "--loopback";
    peer.start(QCoreApplication::applicationDirPath() + "/quillon-peer", arguments);
    // The peer is waited for up to 20 s, and the first remote profile it offers is the send
    // target.
    if (!QTest::qWaitFor([&] { return !manager.remoteProfiles().isEmpty(); }, 20000))
        qFatal("quillon-peer did not pair");
    const quillon::link::ProfileInfo target = manager.remoteProfiles().first();
    // Every folder key (empty parent) and every live list name is listed, so each iteration
    // exports all 10 000 rows of each kind.
    QList<FolderKey> allFolders;
    for (int i = 0; i < kGroups; ++i) allFolders.append({"", QStringLiteral("Folder %1").arg(i)});
    QStringList allLists;
    for (int i = 0; i < kGroups; ++i) allLists << QStringLiteral("live list %1").arg(i);

    for (auto _ : state) {
        // The timed part rebuilds both files from the live tables, then sends them.
        writeBookmarks(dir.filePath(kBookmarksFile), bookmarksOfFolders(live.details, allFolders));
        writeLists(dir.filePath(kListsFile),
                   entriesOfLists(live.lists, live.listEntries, allLists));
        // Each file is sent over its own connection, named "File" plus its file name; a failed
        // send aborts the whole run.
        for (const QString& name : {kBookmarksFile, kListsFile}) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::ReadOnly);
            profile.connectProfile(target);
            if (!profile.sendStream(target, "File" + name, file)) qFatal("send failed");
            profile.disconnectProfile(target);
        }
    }
    // Terminates the peer and waits up to 5 s for it to exit.
    peer.terminate();
    peer.waitForFinished(5000);
}

// Wall-clock time is reported because most of the work is file I/O and waiting on another process,
// not CPU.
BENCHMARK(BM_MergeReceivedPair)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_PrepareAndSendPairToPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// Runs the benchmarks without creating any windows.
int main(int argc, char** argv) { return quillon::bench::runWithoutWindows(argc, argv); }
