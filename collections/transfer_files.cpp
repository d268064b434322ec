/*
 * Moves transfer rows between in-memory lists and tables. Collecting reads an open table through a
 * temporary filter, once per folder or list. Writing builds a fresh table of the transfer schema
 * and saves it whole. Reading opens a file's table once and walks it in stored order.
 */
#include "collections/transfer_files.h"

#include <QFileInfo>

#include "tables/schemas.h"

namespace quillon::transfer {

namespace {

// Filters a table for the time of one reading and leaves it unfiltered on every path.
class TemporaryFilter {
public:
    explicit TemporaryFilter(Table& table) : table_(table), wasFiltered_(table.filtered()) {
        // Filtering is switched on for the reading; the destructor clears the filter and restores
        // the earlier on/off state, also when a read throws.
        table_.setFiltered(true);
    }
    ~TemporaryFilter() {
        table_.setFilter({});
        table_.setFiltered(wasFiltered_);
    }
    TemporaryFilter(const TemporaryFilter&) = delete;
    TemporaryFilter& operator=(const TemporaryFilter&) = delete;

private:
    Table& table_;
    bool wasFiltered_;
};

// Every field is taken in its text form, whatever its type.
QString text(const Table& table, const char* field) { return table.field(field).toString(); }

template <typename Row, typename Fill>
void writeRows(const TableSchema& schema, const QString& path, const QList<Row>& rows, Fill fill) {
    Table table(schema);
    table.setFileName(path);
    // createDataSet starts the table empty, so the written file holds exactly the given rows, in
    // their given order.
    table.createDataSet();
    for (const Row& row : rows) {
        table.append();
        fill(table, row);
        table.post();
    }
    // The table file is built beside its place and renamed over it.
    table.saveToFile();
    table.close();
}

template <typename Row, typename Take>
QList<Row> readRows(const TableSchema& schema, const QString& path, Take take) {
    // A missing file gives no rows without opening anything; a file that exists but cannot be read
    // is left to open() to report.
    if (!QFileInfo::exists(path)) return {};
    Table table(schema);
    table.setFileName(path);
    table.open();
    QList<Row> rows;
    for (table.first(); !table.eof(); table.next()) rows.append(take(table));
    table.close();
    return rows;
}

}  // namespace

QList<BookmarkRow> bookmarksOfFolders(Table& bookmarks, const QList<FolderKey>& folders) {
    QList<BookmarkRow> rows;
    // A closed table gives no rows and keeps its filter state untouched.
    if (!bookmarks.active()) return rows;
    TemporaryFilter filtering(bookmarks);
    for (const FolderKey& key : folders) {
        // Each folder replaces the previous filter; both names are matched, so a folder of the
        // same name under another parent stays out.
        bookmarks.setFilter({{"ParentFldr", key.parent}, {"Folder", key.folder}});
        for (bookmarks.first(); !bookmarks.eof(); bookmarks.next())
            rows.append({text(bookmarks, "ParentFldr"), text(bookmarks, "Folder"),
                         text(bookmarks, "URLName"), text(bookmarks, "URL")});
    }
    return rows;
}

QList<ListRow> entriesOfLists(Table& lists, Table& entries, const QStringList& names) {
    QList<ListRow> rows;
    if (!entries.active()) return rows;
    TemporaryFilter filtering(entries);
    for (const QString& item : names) {
        const QString name = item.trimmed();
        // For example, a list "News" that `lists` lacks gives rows ("News", " ", url).
        QString description = QStringLiteral(" ");
        // The description is looked up by the trimmed name, the same name the entries are filtered
        // by; a closed definitions table only costs the descriptions.
        if (lists.active() && lists.locate("ListName", name) && !lists.field("ListDesc").isNull())
            description = text(lists, "ListDesc");
        entries.setFilter({{"ListName", name}});
        for (entries.first(); !entries.eof(); entries.next())
            rows.append({text(entries, "ListName"), description, text(entries, "URL")});
    }
    return rows;
}

void writeBookmarks(const QString& path, const QList<BookmarkRow>& rows) {
    writeRows(schemas::tranBookMrks(), path, rows, [](Table& table, const BookmarkRow& row) {
        table.setField("ParentFldr", row.parent);
        table.setField("Folder", row.folder);
        table.setField("URLName", row.name);
        table.setField("URL", row.url);
    });
}

void writeLists(const QString& path, const QList<ListRow>& rows) {
    writeRows(schemas::tranLists(), path, rows, [](Table& table, const ListRow& row) {
        table.setField("ListName", row.list);
        table.setField("ListDesc", row.description);
        table.setField("URL", row.url);
    });
}

QList<BookmarkRow> readBookmarks(const QString& path) {
    return readRows<BookmarkRow>(schemas::tranBookMrks(), path, [](const Table& table) {
        return BookmarkRow{text(table, "ParentFldr"), text(table, "Folder"), text(table, "URLName"),
                           text(table, "URL")};
    });
}

QList<ListRow> readLists(const QString& path) {
    return readRows<ListRow>(schemas::tranLists(), path, [](const Table& table) {
        return ListRow{text(table, "ListName"), text(table, "ListDesc"), text(table, "URL")};
    });
}

}  // namespace quillon::transfer
