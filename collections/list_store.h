#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>
#include <future>
#include <optional>

#include "collections/list_membership.h"
#include "collections/transfer_files.h"
#include "collections/transfer_merge.h"
#include "tables/table.h"

namespace quillon {

// The URL lists: their definitions (ListDefs.cds, kept in ListName order) and their entries
// (ListDtl.cds, one row per address of a list). Every window that shows or changes lists works
// through this one store, and follows its signals.
//
// The tables are read by openOnce() or openOnWorker() (not at start-up: the main window's first
// painting does not need them) and written back when the store is destroyed. A table file that
// cannot be read is reported once and its table stays closed: every operation then does nothing.
//
// The definitions table is also the list editor's table: its current row is the row the editor
// shows. The readers below walk it and leave it past its last row, which settles a row the
// editor started (posted when typed into, dropped otherwise). Operations that throw TableError
// leave the rows as the table layer leaves them; callers run them guarded.
class ListStore : public QObject {
    Q_OBJECT

public:
    struct ListDefinition {
        QVariant id;
        QString name;
        QVariant description;
        QVariant iconPath;
        QVariant dateCreated;
    };

    // `pathInFolder` gives the full path of a table file in the data folder, asked each time
    // the tables are opened.
    explicit ListStore(std::function<QString(const QString& fileName)> pathInFolder,
                       QObject* parent = nullptr);
    ~ListStore() override;  // writes back changed tables, reporting a failure

    // Reads both tables unless they were read already; then emits opened() and listsChanged().
    void openOnce();
    // Reads both tables as openOnce() does, on a worker thread; opened() and listsChanged() are
    // emitted back on this thread when the rows are taken over. A file that is missing or cannot
    // be read is then opened the usual way. Any other use of the store meanwhile waits for the
    // worker first.
    void openOnWorker();
    // True once the tables were read, whether or not the files could be read; false while a
    // worker still reads them.
    bool isOpen() const { return openedOnce_ && !reading_.valid(); }
    // Reads a table again from its file after the file was replaced (a kept open table keeps
    // its rows). Definitions emit opened() and listsChanged(), entries entriesChanged(); before
    // the first openOnce() both are read as openOnce() does.
    void reopenDefinitions();
    void reopenEntries();

    // Every list in name order, and their names alone.
    QVector<ListDefinition> lists();
    QStringList listNames();
    // Every entry in stored order (the entries' filter is left empty).
    QVector<lists::AddressRow> entries();
    // Every entry grouped by the key of its list name (see lists::groupByList); grouped on the
    // worker for the views told of rows a worker read.
    lists::AddressesByList entriesByList();
    bool hasEntries(const QString& listName);
    // The addresses of the first list whose name is `listName` (blanks at the ends aside), in
    // stored order; nothing when no list has that name.
    std::optional<QStringList> addressesOf(const QString& listName);

    // Adds an address to a list. The row is posted only: it is written with the next save or
    // when the store closes. Emits entriesChanged().
    void addEntry(const QString& listName, const QString& address);
    // Removes the entry with this ID only while it still names this list and address (a view
    // built earlier may show a row that has changed since). Emits entryRemoved().
    bool removeEntry(const QVariant& id, const QVariant& listName, const QString& address);

    // The list editor's Save List: the list named `name` trimmed, else as typed, else (while
    // editing) the current row takes the three texts as typed; otherwise a list is added. A
    // row started and not posted is dropped, never posted beside the saved one. Writes the
    // definitions and emits listsChanged().
    void saveList(const QString& name, const QString& description, const QString& iconPath);

    // The list editor's Delete List: the current list row goes (a row started and not posted is
    // dropped). The file is written with the next save or when the store closes. Emits
    // listsChanged() when a row went.
    void deleteCurrentList();

    // Received transfer rows merged into both tables (see transfer::mergeLists), which are
    // written. Emits listsChanged() when anything was merged.
    transfer::ListMergeResult mergeReceived(const QList<transfer::ListRow>& received,
                                            const QDateTime& now);
    // The entries of the named lists, as a transfer sends them.
    QList<transfer::ListRow> entriesOfLists(const QStringList& names);

    // The tables themselves: the list editor edits definitions row by row, and the backup
    // copies both files.
    Table& definitionsTable() {
        settle();
        return definitions_;
    }
    Table& entriesTable() {
        settle();
        groupedAhead_.reset();
        return entryRows_;
    }

signals:
    // The definitions were read (again): the list editor starts on the current row. Always
    // followed by listsChanged().
    void opened();
    // Lists were added, renamed or re-read; their entries may have changed too.
    void listsChanged();
    // Entries were added or re-read; the lists are the same.
    void entriesChanged();
    void entryRemoved(const QVariant& id);
    // A definition row was started with the new-row defaults, created at `created`.
    void listStarted(const QDateTime& created);

private:
    void openDefinitions();
    void openEntries();
    // Takes over the rows a worker read, waiting for them if need be.
    void settle();

    std::function<QString(const QString&)> pathOf_;
    Table definitions_;
    Table entryRows_;
    bool openedOnce_ = false;
    // The worker's read, not yet taken over; its tables stay untouched here until then.
    std::future<void> reading_;
    // The entries the worker grouped, kept only while the views are told of the hand-over.
    std::optional<lists::AddressesByList> groupedAhead_;
};

}  // namespace quillon
