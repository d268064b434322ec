/*
 * Merges received transfer rows into the bookmark and list tables. Each merge copies a table into
 * KeyedRows (values plus a key index) and folds each fit received row in, either as an update of
 * the row with the matching key or as a new row. It then writes the changes back in one pass and
 * saves only the tables that changed. Rows that fail fitBookmark or fitListEntry are counted as
 * refused. Tables stay unfiltered during the merge.
 */
#include "collections/transfer_merge.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

#include "collections/received_transfer.h"

namespace quillon::transfer {

namespace {

// The rows of a table by their key values, in stored order, with the changes a merge makes:
// each row keeps the position it had, so the changes are applied in one pass.
class KeyedRows {
public:
    struct Row {
        std::optional<int> storedAt;  // nothing for a row the merge adds
        QStringList values;           // the fields the merge reads and writes, by name
        // Set for added rows and for every update, even one that writes the same values, so a row
        // received again still counts as a change.
        bool changed = false;
    };

    KeyedRows(Table& table, QStringList fields, QStringList keyFields)
        : table_(table), fields_(std::move(fields)), keyFields_(std::move(keyFields)) {
        int position = 0;
        for (table_.first(); !table_.eof(); table_.next(), ++position) {
            QStringList values;
            for (const QString& field : fields_) values << table_.field(field).toString();
            rows_.push_back({position, values, false});
            // insert replaces an existing entry, so among stored rows that share a key, the index
            // keeps the last one read.
            index_.insert(keyOf(values), int(rows_.size()) - 1);
        }
    }

    // The first row holding the key, looked up trimmed and then as given.
    std::optional<int> find(const QStringList& key) const {
        QStringList trimmed;
        for (const QString& value : key) trimmed << value.trimmed();
        // Trimmed first, so a received " News " finds a stored "News" before it would find a
        // stored " News ".
        for (const QStringList& candidate : {trimmed, key}) {
            const auto found = index_.constFind(candidate);
            if (found != index_.constEnd()) return found.value();
        }
        return std::nullopt;
    }

    int add(const QStringList& values) {
        rows_.push_back({std::nullopt, values, true});
        const int row = int(rows_.size()) - 1;
        // When the key already names a row, the new row stays out of the index, and find() keeps
        // returning the earlier row.
        if (!index_.contains(keyOf(values))) index_.insert(keyOf(values), row);
        return row;
    }

    void update(int row, const QStringList& values) {
        Row& target = rows_[size_t(row)];
        const QStringList oldKey = keyOf(target.values);
        // The old key is dropped only if it points at this row, so another row sharing that key
        // stays findable.
        if (index_.value(oldKey, -1) == row) index_.remove(oldKey);
        target.values = values;
        target.changed = true;
        if (!index_.contains(keyOf(values))) index_.insert(keyOf(values), row);
    }

    bool anyChanged() const {
        return std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.changed; });
    }

    // Edits the changed rows in one pass in stored order, then appends the new ones. `extra`
    // sets whatever else a written row takes.
    void apply(const std::function<void(Table&)>& extra) {
        const QString keyOrder = table_.indexFieldNames();
        // Key order is switched off during the writes and restored afterwards, so the walk below
        // goes by plain row position.
        table_.setIndexFieldNames({});
        int position = 0;
        table_.first();
        for (const Row& row : rows_) {
            // Stored rows sit in rows_ in position order, so one forward walk reaches each changed
            // row; added rows wait for the second loop.
            if (!row.storedAt || !row.changed) continue;
            // For example, with changed rows stored at 2 and 5, two next() calls reach row 2, then
            // three more reach row 5.
            for (; position < *row.storedAt && !table_.eof(); ++position) table_.next();
            table_.edit();
            write(row, extra);
        }
        for (const Row& row : rows_) {
            if (row.storedAt) continue;
            table_.append();
            write(row, extra);
        }
        table_.setIndexFieldNames(keyOrder);
    }

private:
    QStringList keyOf(const QStringList& values) const {
        QStringList key;
        // Each key value comes from the slot its field has in fields_; for example, fields
        // (ParentFldr, Folder, URL, URLName) with key (ParentFldr, Folder, URL) use slots 0, 1 and
        // 2.
        for (const QString& field : keyFields_) key << values[fields_.indexOf(field)];
        return key;
    }

    void write(const Row& row, const std::function<void(Table&)>& extra) {
        for (qsizetype i = 0; i < fields_.size(); ++i) table_.setField(fields_[i], row.values[i]);
        extra(table_);
        table_.post();
    }

    Table& table_;
    QStringList fields_;
    QStringList keyFields_;
    std::vector<Row> rows_;
    QHash<QStringList, int> index_;
};

// Every row takes part in a merge, whatever its owner shows of the table meanwhile.
class Unfiltered {
public:
    explicit Unfiltered(Table& table) : table_(table), wasFiltered_(table.filtered()) {
        // The filter text is kept and only switched off, so the owner's view comes back as it was.
        table_.setFiltered(false);
    }
    ~Unfiltered() { table_.setFiltered(wasFiltered_); }
    Unfiltered(const Unfiltered&) = delete;
    Unfiltered& operator=(const Unfiltered&) = delete;

private:
    Table& table_;
    bool wasFiltered_;
};

// A received row as it may be merged: its texts without control characters and an address
// fit to open; nothing when it is refused.
std::optional<BookmarkRow> fitBookmark(const BookmarkRow& row) {
    const QString url = withoutControls(row.url);
    // The address is cleaned before the check and stored in that cleaned form; it is not trimmed
    // here.
    if (!fitAddress(url)) return std::nullopt;
    return BookmarkRow{withoutControls(row.parent), withoutControls(row.folder),
                       withoutControls(row.name), url};
}

std::optional<ListRow> fitListEntry(const ListRow& row) {
    const ListRow fit{withoutControls(row.list), withoutControls(row.description),
                      withoutControls(row.url)};
    // A list name made only of blanks is refused, as is an unfit address.
    if (fit.list.trimmed().isEmpty() || !fitAddress(fit.url)) return std::nullopt;
    return fit;
}

}  // namespace

QString refusedRowsText(int refused) {
    // No refusals give an empty text; 1 gives "1 received row refused" and 3 gives "3 received
    // rows refused", after "Transfer merged; ".
    if (refused == 0) return {};
    return QStringLiteral(
               "Transfer merged; %1 received %2 refused (an address not http, https or "
               "ftp, or a list without a name)")
        .arg(refused)
        .arg(refused == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

MergeResult mergeBookmarks(Table& folders, Table& bookmarks, const QList<BookmarkRow>& received,
                           const QString& stamp, const QDateTime& now) {
    MergeResult result;
    // If either table is closed, nothing is read or changed, and the result reports no change.
    if (!folders.active() || !bookmarks.active()) return result;
    const Unfiltered allFolders(folders);
    const Unfiltered allBookmarks(bookmarks);
    KeyedRows bookmarkRows(bookmarks, {"ParentFldr", "Folder", "URL", "URLName"},
                           {"ParentFldr", "Folder", "URL"});
    KeyedRows folderRows(folders, {"ParentFldr", "Folder"}, {"ParentFldr", "Folder"});
    QStringList remembered{QString(), QStringLiteral("^")};
    for (const BookmarkRow& receivedRow : received) {
        const std::optional<BookmarkRow> fit = fitBookmark(receivedRow);
        if (!fit) {
            ++result.refused;
            continue;
        }
        const BookmarkRow& row = *fit;
        const QStringList values{row.parent, row.folder, row.url, row.name};
        // The key is parent, folder and address but not the name, so a bookmark renamed at the
        // same address is updated in place.
        if (const std::optional<int> found = bookmarkRows.find({row.parent, row.folder, row.url}))
            bookmarkRows.update(*found, values);
        else
            bookmarkRows.add(values);
        const QStringList pair{row.parent.trimmed(), row.folder.trimmed()};
        // A bookmark outside every folder makes no folder row: it would be a nameless folder.
        const bool topLevel = pair.join(QString()).isEmpty();
        // Only the first of a run of rows in one folder looks the folder up; folder rows added
        // earlier are found by the index, so each new folder is added once.
        if (pair != remembered && !topLevel && !folderRows.find({row.parent, row.folder}))
            folderRows.add({row.parent, row.folder});
        remembered = pair;
    }
    result.bookmarksChanged = bookmarkRows.anyChanged();
    result.foldersChanged = folderRows.anyChanged();
    // Folders are written before bookmarks. New folder rows get the current time, while written
    // bookmark rows get the given stamp.
    folderRows.apply([&](Table& table) { table.setField("DateCreated", now); });
    bookmarkRows.apply([&](Table& table) { table.setField("DateCreated", stamp); });
    if (result.foldersChanged) folders.saveToFile();
    if (result.bookmarksChanged) bookmarks.saveToFile();
    return result;
}

ListMergeResult mergeLists(Table& lists, Table& entries, const QList<ListRow>& received,
                           const QDateTime& now) {
    ListMergeResult result;
    if (!lists.active() || !entries.active()) return result;
    const Unfiltered allLists(lists);
    const Unfiltered allEntries(entries);
    // An entry's key is its whole row, so an update only rewrites the key in the received
    // spelling, yet it still marks the entries changed.
    KeyedRows entryRows(entries, {"ListName", "URL"}, {"ListName", "URL"});
    KeyedRows listRows(lists, {"ListName", "ListDesc"}, {"ListName"});
    QString remembered = QStringLiteral("^");
    for (const ListRow& receivedRow : received) {
        const std::optional<ListRow> fit = fitListEntry(receivedRow);
        if (!fit) {
            ++result.refused;
            continue;
        }
        const ListRow& row = *fit;
        const QStringList values{row.list, row.url};
        if (const std::optional<int> found = entryRows.find(values))
            entryRows.update(*found, values);
        else
            entryRows.add(values);
        // A list is looked up only when its trimmed name differs from the row before; a new list
        // takes the description of its first received row.
        if (row.list.trimmed() != remembered && !listRows.find({row.list}))
            listRows.add({row.list, row.description});
        remembered = row.list.trimmed();
    }
    result.entriesChanged = entryRows.anyChanged();
    result.listsChanged = listRows.anyChanged();
    // Only new lists are written; they take the icon path and time of their making.
    listRows.apply([&](Table& table) {
        table.setField("IconPath", QString(""));
        table.setField("DateCreated", now);
    });
    // Added and updated entries alike get the current time.
    entryRows.apply([&](Table& table) { table.setField("DateCreated", now); });
    if (result.listsChanged) lists.saveToFile();
    if (result.entriesChanged) entries.saveToFile();
    return result;
}

}  // namespace quillon::transfer
