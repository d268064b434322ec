// Backup and restore of the eight tables (5 000 bookmarks, 10 000 list entries, 500 thumbnails
// of 1280x720, 1 000 passwords), every question answered Yes, side by side with `cp` copying the
// same eight files. The tables are held as the windows hold them: a backup flushes them, a
// restore closes and reopens them. The main window never keeps Thumbs.cds loaded: after a
// restore a worker reads it for the thumbnail list while the window goes on, so the run ends
// without waiting for that read (its end is shown as ListReadMs).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <future>
#include <memory>

#include "backup/backup_run.h"
#include "bench/support/bench_main.h"
#include "bench/support/table_filling.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace {

using quillon::Table;
using quillon::bench::fillTable;
namespace schemas = quillon::schemas;

// A camera-like picture: smooth shading with some grain, as JPEG.
QByteArray thumbnail(int seed) {
    // The picture is 1280 by 720 pixels in 32-bit RGB, so each call fills about 3.6 MB of pixels
    // before JPEG coding, and makeDataFolder calls it 500 times.
    QImage image(1280, 720, QImage::Format_RGB32);
    // Seeding the grain with the row number gives every thumbnail its own bytes while every run
    // gets the same ones, so timings compare like with like.
    QRandomGenerator grain(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(24) yields 0 to 23, added to red and green only.
            const int noise = int(grain.bounded(24));
            // Division binds before the masks, so each channel wraps into 0..255; e.g. seed 3 at
            // x=10, y=6 with noise 5 gives red (2+3+5)&255 = 10, green (2+5) = 7, blue (16+21)/8 =
            // 4.
            line[x] = qRgb((x / 5 + seed + noise) & 255, (y / 3 + noise) & 255,
                           (x + y + seed * 7) / 8 & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG is written through the buffer straight into bytes, at quality 85.
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Writes the eight table files the backup works on, each through fillTable with a schema, a path,
// a row count and a callback that sets the fields of row i: 500 lists, 10 000 list entries, 200
// folders, 5 000 bookmarks, 1 000 passwords, 500 thumbnails, one options row and three mail
// accounts.
void makeDataFolder(const QDir& dir) {
    // One time taken once, so every dated row in every table carries the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    fillTable(schemas::listDefs(), dir.filePath("ListDefs.cds"), 500, [&now](Table& t, int i) {
        t.setField(1, QString("List %1").arg(i));
        t.setField(2, QString("List %1 Description").arg(i));
        t.setField(4, now);
    });
    fillTable(schemas::listDtl(), dir.filePath("ListDtl.cds"), 10000, [&now](Table& t, int i) {
        // i / 20 ties twenty entries to each list: entries 0 to 19 go to List 0 and entry 9 999 to
        // List 499, the last of the 500 lists.
        t.setField(1, QString("List %1").arg(i / 20));
        t.setField(2, QString("http://127.0.0.1/list/%1").arg(i));
        t.setField(3, now);
    });
    fillTable(schemas::favFolders(), dir.filePath("FavFolders.cds"), 200, [&now](Table& t, int i) {
        // The first 20 folders get an empty parent; folder i from 20 on hangs under Folder i % 20,
        // e.g. folder 47 under Folder 7.
        t.setField(1, i < 20 ? QString() : QString("Folder %1").arg(i % 20));
        t.setField(2, QString("Folder %1").arg(i));
        t.setField(3, now);
    });
    fillTable(schemas::favDetl(), dir.filePath("FavDetl.cds"), 5000, [](Table& t, int i) {
        t.setField(1, QString());
        // Bookmark i goes into Folder i % 200, so each of the 200 folders holds 25 bookmarks.
        t.setField(2, QString("Folder %1").arg(i % 200));
        t.setField(3, QString("Bookmark %1").arg(i));
        t.setField(4, QString("http://127.0.0.1/bookmark/%1").arg(i));
        // Bookmarks get a fixed 14-digit time string instead of the shared QDateTime.
        t.setField(5, QString("20260101120000"));
    });
    fillTable(schemas::passwords(), dir.filePath("Passwords.cds"), 1000, [&now](Table& t, int i) {
        t.setField(1, QString("Site %1").arg(i));
        t.setField(2, QString("http://127.0.0.1/site/%1").arg(i));
        t.setField(3, QString("user%1").arg(i));
        t.setField(4, QString("scrambled%1").arg(i));
        t.setField(5, now);
    });
    fillTable(schemas::thumbs(), dir.filePath("Thumbs.cds"), 500, [&now](Table& t, int i) {
        t.setField(1, QString("Page %1").arg(i));
        t.setField(2, QString("http://127.0.0.1/thumb/%1").arg(i));
        // The JPEG bytes make Thumbs.cds hold 500 full pictures beside its text fields.
        t.setField(3, thumbnail(i));
        t.setField(4, now);
    });
    fillTable(schemas::options(), dir.filePath("Options.cds"), 1,
              [](Table& t, int) { t.setField(1, QString("Air.Style")); });
    fillTable(schemas::emailCfg(), dir.filePath("EMailCfg.cds"), 3,
              [](Table& t, int i) { t.setField(0, QString("Account %1").arg(i)); });
}

// The eight tables on the data folder, as the windows keep them.
struct OpenTables {
    // Builds one BackupSlot per entry of backupTables: the thumbnail table gets no held Table,
    // only a callback that starts its read on a worker, and every other table is opened here and
    // stays open for the object's life.
    explicit OpenTables(const QString& folder) {
        for (const auto& table : quillon::backup::backupTables()) {
            const QString live = folder + "/" + table.liveName;
            // The schema is recognised by address, which needs schemas::thumbs() to hand back the
            // same object on every call.
            if (table.schema == &schemas::thumbs()) {
                // The callback captures this, so the OpenTables must outlive every run built from
                // tableSlots; the static fixture keeps it alive to program exit.
                tableSlots.push_back({&table, folder, {nullptr, nullptr, [this, live] {
                                                           // Assigning a new std::async future destroys the old
                                                           // one, and a future from std::async blocks in its
                                                           // destructor until its task ends, so a second
                                                           // restore waits for a read that nobody collected.
                                                           listRead = std::async(
                                                               std::launch::async,
                                                               [live] { readList(live); });
                                                       }}});
                continue;
            }
            // Held through unique_ptr so the Table keeps its address while the vector grows.
            auto held = std::make_unique<Table>(*table.schema);
            held->setFileName(live);
            held->open();
            // The raw pointer stays valid after the move on the next-but-one line, because only
            // the unique_ptr moves, not the Table.
            Table* raw = held.get();
            tableSlots.push_back(
                {&table, folder, quillon::backup::heldTable(*raw, [raw] { raw->open(); })});
            tables.push_back(std::move(held));
        }
    }
    // Opens and closes a separate thumbnail Table on the given path; this is the whole read the
    // worker does.
    static void readList(const QString& path) {
        Table thumbs(schemas::thumbs());
        thumbs.setFileName(path);
        thumbs.open();
        thumbs.close();
    }
    // Each call builds a fresh BackupRun over the same slots, with "/" and a callback that returns
    // true for any string it is asked about.
    quillon::backup::BackupRun run() const {
        return {tableSlots, "/", [](const QString&) { return true; }};
    }
    // Waits for the thumbnail list's read a restore started.
    void awaitListRead() {
        // valid() is false before the first restore and after get(), so calling this twice or with
        // no restore is harmless; get() also rethrows anything readList threw.
        if (listRead.valid()) listRead.get();
    }
    // Owns the seven held Tables; the thumbnail table has none.
    std::vector<std::unique_ptr<Table>> tables;
    std::vector<quillon::backup::BackupSlot> tableSlots;
    std::future<void> listRead;
};

struct Fixture {
    Fixture() {
        makeDataFolder(QDir(data.path()));
        // Must follow makeDataFolder, because opening the tables reads the files it wrote.
        open = std::make_unique<OpenTables>(data.path());
    }
    QTemporaryDir data;
    std::unique_ptr<OpenTables> open;
};

Fixture& fixture() {
    // A function-local static is built on the first benchmark's call and shared by all six, so the
    // 500 JPEGs are made once per program.
    static Fixture f;
    return f;
}

// Sums only the files directly in the folder, not subfolders.
qint64 folderBytes(const QString& path) {
    qint64 total = 0;
    for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files)) total += file.size();
    return total;
}

// Passes all eight file paths and the target folder to one cp call; true takes the live names from
// the data folder, false the backup names from a backup folder.
void copyWithCp(const QString& from, const QString& to, bool toBackupNames) {
    QStringList arguments;
    for (const auto& table : quillon::backup::backupTables())
        arguments << from + "/" + (toBackupNames ? table.liveName : table.backupName);
    arguments << to;
    // QProcess::execute blocks until cp ends, so the timing includes starting the process.
    QProcess::execute("cp", arguments);
}

void BM_Backup(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QTemporaryDir target;
        // Wall-clock milliseconds; SetIterationTime wants seconds, hence the division by 1000,
        // e.g. 250 ms is reported as 0.25.
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        f.open->run().backup(target.path());
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
        // 1 << 20 is 1 048 576 bytes per MiB.
        state.counters["MiB"] = double(folderBytes(target.path())) / (1 << 20);
    }
}

// The same backup with the tables' flushes left out: the share of the copying.
void BM_BackupCopiesOnly(benchmark::State& state) {
    Fixture& f = fixture();
    // A copy, so the fixture's own slots keep their flush callbacks for the other benchmarks.
    std::vector<quillon::backup::BackupSlot> withoutFlush = f.open->tableSlots;
    for (auto& slot : withoutFlush) slot.holder.flush = nullptr;
    for (auto _ : state) {
        QTemporaryDir target;
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        quillon::backup::BackupRun(withoutFlush, "/", [](const QString&) {
            return true;
        }).backup(target.path());
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
    }
}

void BM_CpBackup(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QTemporaryDir target;
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        copyWithCp(f.data.path(), target.path(), true);
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
    }
}

void BM_Restore(benchmark::State& state) {
    Fixture& f = fixture();
    // One backup before the loop gives the copies every iteration restores from.
    QTemporaryDir copies;
    f.open->run().backup(copies.path());
    for (auto _ : state) {
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        // Timing stops when restore returns, before the worker's thumbnail read ends.
        f.open->run().restore(copies.path());
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
        f.open->awaitListRead();
        // Counted from the same start, so ListReadMs includes the restore itself.
        state.counters["ListReadMs"] = double(QDateTime::currentMSecsSinceEpoch() - begun);
    }
}

// The same restore with the reloading of the tables left out: the share of the copying.
void BM_RestoreFilesOnly(benchmark::State& state) {
    Fixture& f = fixture();
    QTemporaryDir copies;
    f.open->run().backup(copies.path());
    std::vector<quillon::backup::BackupSlot> withoutReload = f.open->tableSlots;
    // With reopen cleared, the held Tables are not reloaded during the timed restores.
    for (auto& slot : withoutReload) slot.holder.reopen = nullptr;
    const quillon::backup::BackupRun run(withoutReload, "/", [](const QString&) { return true; });
    for (auto _ : state) {
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        // Each iteration restores through a copy of run, leaving run as it was built.
        quillon::backup::BackupRun(run).restore(copies.path());
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
    }
    // Reopens the held Tables after the loop, since no restore in it reloaded them and later
    // benchmarks share them.
    for (const auto& table : f.open->tables) table->open();
}

void BM_CpRestore(benchmark::State& state) {
    Fixture& f = fixture();
    QTemporaryDir copies;
    f.open->run().backup(copies.path());
    // Made once, so from the second iteration on cp overwrites files already there.
    QTemporaryDir target;
    for (auto _ : state) {
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        copyWithCp(copies.path(), target.path(), false);
        state.SetIterationTime(double(QDateTime::currentMSecsSinceEpoch() - begun) / 1000.0);
    }
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BackupCopiesOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CpBackup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RestoreFilesOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CpRestore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return quillon::bench::runWithoutWindows(argc, argv); }
