#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "backup/backup_tables.h"

// Backup and restore of the eight tables, without any window: a run copies table files
// between the data folder and a folder the user chose, asking before it replaces one.
//
// What a run may be relied on for:
// - every copy is a consistent database written under a temporary name and renamed, so a
//   failure leaves each file either as it was or wholly replaced;
// - a backup flushes each table to its live file first, so posted and pending rows are in both;
// - a restore checks every copy it found, as a received transfer file is checked (nothing but
//   the table as a table file makes it, no view or trigger), before it asks or replaces anything;
// - a table whose copy and live file are one file (the data folder chosen as backup folder)
//   is left alone;
// - only an explicit Yes replaces an existing file;
// - failures throw TableError naming the file; tables handled before stay handled.
namespace quillon::backup {

// What a run needs of the window that keeps a table open. Any of them may be empty.
struct TableHolder {
    std::function<void()> flush;    // writes posted and pending rows to the live file
    std::function<void()> release;  // closes the table object before its file is replaced
    std::function<void()> reopen;   // opens it on the live file again and shows its rows
};

// The holder of a table object a window keeps open. It is flushed only when a save would
// write something, or its file is missing: a backup leaves unchanged live files alone.
TableHolder heldTable(Table& table, std::function<void()> reopen);

struct BackupSlot {
    const BackupTable* table = nullptr;
    QString liveFolder;
    TableHolder holder;
};

// Asked before an existing file is replaced; true only for an explicit Yes.
using AskReplace = std::function<bool(const QString& question)>;

class BackupRun {
public:
    BackupRun(std::vector<BackupSlot> slotsToCopy, QString pathSeparator, AskReplace askReplace);

    // Copies every table into `folder`.
    void backup(const QString& folder);
    // Copies back every table `folder` holds a copy of; returns how many were replaced.
    int restore(const QString& folder);

    // "File: <folder><separator><name> AlreadyExists. Do you want to Replace the File ?"
    QString question(const QString& folder, const QString& name) const;

private:
    QString path(const QString& folder, const QString& name) const;
    bool isDataFolder(const QString& folder, const BackupSlot& slot) const;
    void backupTable(const BackupSlot& slot, const QString& folder);
    bool restoreTable(const BackupSlot& slot, const QString& copy);

    std::vector<BackupSlot> tableSlots_;
    QString separator_;
    AskReplace ask_;
};

// The folder a chooser returned, without a trailing separator ("" for the root folder).
QString folderWithoutSeparator(const QString& chosen);

}  // namespace quillon::backup
