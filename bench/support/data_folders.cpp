/*
 * Fills a data folder with generated tables: makeDataFolder writes the history, then bookmark
 * folders and bookmarks, then lists and their addresses, and passwords only when the size asks for
 * some. Each table goes through fillTable with a lambda that sets the fields of row i. Child rows
 * name their folder or list with the same text as the parent rows, so the folders hang together.
 */
#include "bench/support/data_folders.h"

#include <QDateTime>

#include "bench/support/table_filling.h"
#include "tables/schemas.h"
#include "tables/table.h"

namespace quillon::bench {

namespace {

// History dates count from this fixed moment, a minute per row, so they do not depend on when the
// folder is made.
const QDateTime kFirstVisit(QDate(2026, 1, 1), QTime(8, 0));

void makeBookmarks(const QDir& dir, const FolderSize& size, const QDateTime& now) {
    const int topFolders = size.folders / 10;
    // Folders below topFolders have an empty parent, and any other folder f hangs under Folder f %
    // topFolders; with 200 folders topFolders is 20, so Folder 57 is under Folder 17.
    const auto parentOf = [topFolders](int folder) {
        return folder < topFolders ? QString() : QString("Folder %1").arg(folder % topFolders);
    };
    fillTable(schemas::favFolders(), dir.filePath("FavFolders.cds"), size.folders,
              [&](Table& t, int i) {
                  t.setField(1, parentOf(i));
                  t.setField(2, QString("Folder %1").arg(i));
                  t.setField(3, now);
              });
    fillTable(schemas::favDetl(), dir.filePath("FavDetl.cds"), size.bookmarks,
              [&](Table& t, int i) {
                  // Bookmark i goes in folder i % folders and repeats that folder's parent and
                  // name.
                  const int folder = i % size.folders;
                  t.setField(1, parentOf(folder));
                  t.setField(2, QString("Folder %1").arg(folder));
                  t.setField(3, QString("Bookmark %1").arg(i));
                  t.setField(4, QString("http://127.0.0.1/bookmark/%1").arg(i));
                  t.setField(5, QString("20260101120000"));
              });
}

void makeLists(const QDir& dir, const FolderSize& size, const QDateTime& now) {
    fillTable(schemas::listDefs(), dir.filePath("ListDefs.cds"), size.lists,
              [&now](Table& t, int i) {
                  t.setField(1, QString("List %1").arg(i));
                  t.setField(2, QString("List %1 Description").arg(i));
                  t.setField(4, now);
              });
    fillTable(schemas::listDtl(), dir.filePath("ListDtl.cds"), size.lists * size.perList,
              [&](Table& t, int i) {
                  // Addresses come in runs of perList: with 20, rows 0 to 19 are List 0 and row 20
                  // starts List 1.
                  t.setField(1, QString("List %1").arg(i / size.perList));
                  t.setField(2, QString("http://127.0.0.1/list/%1").arg(i));
                  t.setField(3, now);
              });
}

}  // namespace

void makeDataFolder(const QDir& dir, const FolderSize& size) {
    const QDateTime now = QDateTime::currentDateTime();
    fillTable(schemas::history(), dir.filePath("History.cds"), size.visits, [](Table& t, int i) {
        t.setField(1, QString("Page %1").arg(i));
        t.setField(2, QString("http://127.0.0.1/page/%1").arg(i));
        // In the order the pages were visited.
        t.setField(3, kFirstVisit.addSecs(60 * qint64(i)).toString("yyyyMMddhhmmss"));
    });
    makeBookmarks(dir, size, now);
    makeLists(dir, size, now);
    if (size.passwords == 0) return;
    fillTable(schemas::passwords(), dir.filePath("Passwords.cds"), size.passwords,
              [&now](Table& t, int i) {
                  t.setField(1, QString("Site %1").arg(i));
                  t.setField(2, QString("http://127.0.0.1/login/%1").arg(i));
                  t.setField(3, QString("user%1").arg(i));
                  t.setField(4, QString("secret%1").arg(i));
                  t.setField(5, now);
              });
}

}  // namespace quillon::bench
