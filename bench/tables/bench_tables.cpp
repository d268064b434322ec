/*
 * Times the table layer on generated data: loading and reading history files, the memory one
 * loaded history row takes, appending and saving, filtering list details by list name, and
 * ordering bookmarks. History files are made once per row count in one temporary folder that is
 * kept for the whole process. The list and bookmark tables are built in memory by the benchmark
 * that uses them.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "tables/schemas.h"
#include "tables/table.h"

namespace {

using quillon::Table;
namespace schemas = quillon::schemas;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void appendHistoryRow(Table& table, int number) {
    table.append();
    table.setField(1, QStringLiteral("Page number %1 of the site").arg(number));
    table.setField(2, QStringLiteral("https://www.example.com/articles/%1/index.html").arg(number));
    // The date is 2024 followed by the row number zero-padded to ten digits, so row 42 gives
    // 20240000000042 and text order matches row order.
    table.setField(3, QStringLiteral("2024%1").arg(number, 10, 10, QLatin1Char('0')));
    table.post();
}

// A History file of `rows` rows, made once per size.
QString historyFile(int rows) {
    // try_emplace adds a path only for a row count not seen before, and isNew then says that its
    // file still has to be written.
    static std::map<int, QString> made;
    auto [it, isNew] =
        made.try_emplace(rows, folder().filePath(QStringLiteral("History%1.cds").arg(rows)));
    if (isNew) {
        Table table(schemas::history());
        table.setFileName(it->second);
        table.createDataSet();
        for (int number = 0; number < rows; ++number) appendHistoryRow(table, number);
        table.close();
    }
    return it->second;
}

void BM_LoadHistory(benchmark::State& state) {
    const QString path = historyFile(int(state.range(0)));
    for (auto _ : state) {
        // Building and opening the table are inside the timing, so the figure counts reading the
        // file; closing is kept out by pausing the timer.
        Table table(schemas::history());
        table.setFileName(path);
        table.open();
        benchmark::DoNotOptimize(table.recordCount());
        state.PauseTiming();
        table.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadHistory)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every field of every row read in date order, as the history tree reads them.
void BM_ReadHistory(benchmark::State& state) {
    Table table(schemas::history());
    table.setFileName(historyFile(int(state.range(0))));
    table.open();
    // The DateCreated order is set once outside the loop, so each iteration times only the walk
    // over the rows.
    table.setIndexFieldNames("DateCreated");
    for (auto _ : state) {
        qsizetype characters = 0;
        for (table.first(); !table.eof(); table.next()) {
            characters += table.field(0).toInt() + table.field(1).toString().size() +
                          table.field(2).toString().size() + table.field(3).toString().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    table.close();
}
BENCHMARK(BM_ReadHistory)->Arg(100000)->Unit(benchmark::kMillisecond);

// The resident memory of this process in bytes, with the heap's free pages given back first so
// that memory freed earlier (the file's making) is not counted as taken again.
double residentBytes() {
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   123456 kB" gives 123456 × 1024 bytes; 0 comes back when there
        // is no such line or the file cannot be read.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

// What one history row costs once loaded: resident memory before and after, divided.
void BM_HistoryRowMemory(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = historyFile(rows);
    for (auto _ : state) {
        const double before = residentBytes();
        Table table(schemas::history());
        table.setFileName(path);
        table.open();
        // The growth is divided by the loaded row count: with one iteration over a million rows, a
        // growth of 100 MB reads as about 100 bytes per row.
        state.counters["bytes_per_row"] = (residentBytes() - before) / table.recordCount();
        state.PauseTiming();
        table.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryRowMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppendAndSaveHistory(benchmark::State& state) {
    const int rows = int(state.range(0));
    Table table(schemas::history());
    table.setFileName(historyFile(rows));
    table.open();
    table.setIndexFieldNames("DateCreated");
    // New rows are numbered on from rows, so their dates keep rising after the file's last one;
    // each iteration appends one row and then saves.
    int number = rows;
    for (auto _ : state) {
        appendHistoryRow(table, number++);
        table.saveToFile();
    }
    table.close();
}
BENCHMARK(BM_AppendAndSaveHistory)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_FilterAndCountListDtl(benchmark::State& state) {
    const int rows = int(state.range(0));
    // Rows go to the lists in turn, by number % 500, so 100 000 rows give each list 200.
    const int lists = 500;
    Table table(schemas::listDtl());
    table.createDataSet();
    const QDateTime now = QDateTime::currentDateTime();
    for (int number = 0; number < rows; ++number) {
        table.append();
        table.setField(1, QStringLiteral("List %1").arg(number % lists));
        table.setField(2, QStringLiteral("https://www.example.com/pages/%1.html").arg(number));
        table.setField(3, now);
        table.post();
    }
    // The index and filtering are set once; each iteration filters to the next list name, counts
    // the rows and clears the filter.
    table.setIndexFieldNames("ListName");
    table.setFiltered(true);
    int list = 0;
    for (auto _ : state) {
        table.setFilter({{"ListName", QStringLiteral("List %1").arg(list++ % lists)}});
        benchmark::DoNotOptimize(table.recordCount());
        table.setFilter({});
    }
}
BENCHMARK(BM_FilterAndCountListDtl)->Arg(100000)->Unit(benchmark::kMillisecond);

// The bookmarks window's detail table ordered as it opens it: 5 000 bookmarks in 200 folders.
void BM_IndexBookmarks(benchmark::State& state) {
    Table table(schemas::favDetl());
    table.createDataSet();
    for (int number = 0; number < int(state.range(0)); ++number) {
        const int folder = number % 200;
        table.append();
        // The first 20 of the 200 folders sit at the top, and any folder f above them goes under
        // Folder f % 20.
        table.setField(1, folder < 20 ? QString() : QStringLiteral("Folder %1").arg(folder % 20));
        table.setField(2, QStringLiteral("Folder %1").arg(folder));
        table.setField(3, QStringLiteral("Bookmark %1").arg(number));
        table.setField(4, QStringLiteral("http://127.0.0.1/bookmark/%1").arg(number));
        table.post();
    }
    for (auto _ : state) {
        // Only setting the index is timed; clearing it runs with the timer paused, so each
        // iteration sets it on an unordered table.
        table.setIndexFieldNames("ParentFldr;Folder;URL");
        benchmark::DoNotOptimize(table.recordCount());
        state.PauseTiming();
        table.setIndexFieldNames({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IndexBookmarks)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
