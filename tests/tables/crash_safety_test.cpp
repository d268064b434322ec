#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <random>

#include "tests/tables/table_fixture.h"

namespace quillon::testing {
namespace {

// Every saved state holds a marker row (Name "marker", Count = newest entry, Small = oldest)
// and one entry row per number from oldest to newest, each carrying a blob of its number.
QByteArray entryBytes(int number) { return QByteArray(3000, char('a' + number % 26)); }

void addEntryAndSave(Table& table) {
    table.first();
    const int newest = table.field(Count).toInt() + 1;
    int oldest = table.field(Small).toInt();
    table.append();
    table.setField(Name, QStringLiteral("entry"));
    table.setField(Count, newest);
    table.setField(Data, entryBytes(newest));
    table.post();
    if (newest - oldest >= 12) {
        table.locate({"Name", "Count"}, {"entry", oldest});
        table.remove();
        ++oldest;
    }
    table.first();
    table.edit();
    table.setField(Count, newest);
    table.setField(Small, oldest);
    table.post();
    table.saveToFile();
}

void startFresh(const QString& path, int newest) {
    Table table(sampleSchema());
    table.setFileName(path);
    table.createDataSet();
    table.append();
    table.setField(Name, QStringLiteral("marker"));
    table.setField(Count, newest);
    table.setField(Small, newest + 1);
    table.post();
    table.saveToFile();  // written whole, over whatever the last kill left
}

// Runs in the child: saves until killed, or stops after a bounded number of saves.
[[noreturn]] void saveRepeatedly(const QString& path, int round) {
    try {
        if (round % 3 == 0) startFresh(path, round * 1000);
        Table first(sampleSchema());
        Table second(sampleSchema());
        for (Table* table : {&first, &second}) {
            table->setFileName(path);
            table->open();
        }
        // Runs of three saves per object: the first of a run is written whole (the other
        // object wrote last), the next two change only their rows.
        for (int save = 0; save < 3000; ++save) addEntryAndSave((save / 3) % 2 ? second : first);
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

void expectConsistent(const QString& path) {
    ASSERT_EQ(query(path, "pragma integrity_check"), QStringList({"ok"}));
    Table table(sampleSchema());
    table.setFileName(path);
    ASSERT_NO_THROW(table.open());
    table.first();
    ASSERT_EQ(table.field(Name).toString(), "marker");
    const int newest = table.field(Count).toInt();
    const int oldest = table.field(Small).toInt();
    QList<int> expected;
    for (int number = oldest; number <= newest; ++number) expected << number;
    QList<int> found;
    for (table.next(); !table.eof(); table.next()) {
        found << table.field(Count).toInt();
        EXPECT_EQ(table.field(Data).toByteArray(), entryBytes(found.last()));
    }
    EXPECT_EQ(found, expected);
}

TEST_F(TableTest, KillDuringRepeatedSavesLeavesTheStateBeforeOrAfterASave) {
    startFresh(path(), 0);
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(500, 60000);
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveRepeatedly(path(), round);
        usleep(useconds_t(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped early, status " << status;

        // Check a copy, so the next child meets whatever the kill left behind.
        const QString copy = path("check.cds");
        QFile::remove(copy);
        QFile::remove(copy + "-journal");
        ASSERT_TRUE(QFile::copy(path(), copy));
        if (QFile::exists(path() + "-journal")) {
            ASSERT_TRUE(QFile::copy(path() + "-journal", copy + "-journal"));
        }
        expectConsistent(copy);
    }
    expectConsistent(path());
}

}  // namespace
}  // namespace quillon::testing
