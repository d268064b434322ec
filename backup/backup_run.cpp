/*
 * Copies table files between each slot's live folder and a chosen folder, asking through
 * AskReplace before an existing file is overwritten. A backup handles slot by slot: it flushes the
 * holder, then copies the live file or writes an empty table. A restore first checks every copy it
 * finds. Then, for each copy, it releases the holder, copies, removes a live twin spelled in
 * another case and reopens. Names are found without regard to case, and files are compared by
 * device and inode.
 */
#include "backup/backup_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/file_lookup.h"
#include "tables/received_table.h"
#include "tables/table_copy.h"

namespace quillon::backup {

namespace {

// Holder steps may be empty; calling an empty std::function would throw bad_function_call.
void run(const std::function<void()>& step) {
    if (step) step();
}

// A table without a live file still gets a backup copy: an empty data set saved under the target
// name.
void writeEmptyTable(const TableSchema& schema, const QString& target) {
    Table empty(schema);
    empty.setFileName(target);
    empty.createDataSet();
    empty.saveToFile();
    empty.close();
}

}  // namespace

TableHolder heldTable(Table& table, std::function<void()> reopen) {
    return {[&table] {
                // Flushing only when something is unsaved or the file is missing leaves an
                // unchanged live file untouched.
                if (table.hasUnsavedChanges() || !QFileInfo::exists(table.fileName()))
                    table.saveToFile();
            },
            [&table] { table.close(); }, std::move(reopen)};
}

BackupRun::BackupRun(std::vector<BackupSlot> slotsToCopy, QString pathSeparator,
                     AskReplace askReplace)
    : tableSlots_(std::move(slotsToCopy)),
      separator_(std::move(pathSeparator)),
      ask_(std::move(askReplace)) {}

QString BackupRun::question(const QString& folder, const QString& name) const {
    return "File: " + folder + separator_ + name +
           " AlreadyExists. Do you want to Replace the File ?";
}

QString BackupRun::path(const QString& folder, const QString& name) const {
    return folder + separator_ + name;
}

bool BackupRun::isDataFolder(const QString& folder, const BackupSlot& slot) const {
    // The root folder arrives as "" from folderWithoutSeparator and is compared as the separator
    // itself, e.g. "/".
    return sameFile(folder.isEmpty() ? separator_ : folder, slot.liveFolder);
}

void BackupRun::backup(const QString& folder) {
    for (const BackupSlot& slot : tableSlots_) {
        if (!isDataFolder(folder, slot)) backupTable(slot, folder);
    }
}

void BackupRun::backupTable(const BackupSlot& slot, const QString& folder) {
    const BackupTable& table = *slot.table;
    const QString live = path(slot.liveFolder, table.liveName);
    QString target = findIgnoringCase(folder, table.backupName);
    // An existing copy keeps its found spelling as the target. It is skipped when it is the live
    // file itself or when the answer is not Yes.
    if (!target.isEmpty()) {
        if (sameFile(target, live) || !ask_(question(folder, table.backupAskName))) return;
    } else {
        target = path(folder, table.backupName);
    }
    // Flushing first makes the live file hold posted and pending rows before it is copied.
    run(slot.holder.flush);
    if (QFileInfo::exists(live))
        tablecopy::copyTableFile(*table.schema, live, target, tablecopy::Source::Live,
                                 tablecopy::Durability::Unsynced);
    else
        writeEmptyTable(*table.schema, target);
}

// Every copy is checked in the first pass, so one bad copy throws before any live table is
// released or replaced.
int BackupRun::restore(const QString& folder) {
    std::vector<std::pair<const BackupSlot*, QString>> copies;
    for (const BackupSlot& slot : tableSlots_) {
        const QString copy = findIgnoringCase(folder, slot.table->restoreName);
        if (copy.isEmpty() || isDataFolder(folder, slot)) continue;
        const QString problem =
            checkReceivedTableFile(*slot.table->schema, copy, tablecopy::maxCopyBytes);
        if (!problem.isEmpty())
            throw TableError(QStringLiteral("\"%1\" is not a usable copy of a table file: %2")
                                 .arg(QDir::toNativeSeparators(copy), problem));
        copies.emplace_back(&slot, copy);
    }
    int restored = 0;
    for (const auto& [slot, copy] : copies) {
        if (restoreTable(*slot, copy)) ++restored;
    }
    return restored;
}

bool BackupRun::restoreTable(const BackupSlot& slot, const QString& copy) {
    const BackupTable& table = *slot.table;
    const QString live = path(slot.liveFolder, table.liveName);
    // The live path is built from liveName, while the file already there may be spelled in another
    // case.
    const QString existing = findIgnoringCase(slot.liveFolder, table.liveName);
    if (!existing.isEmpty()) {
        if (sameFile(existing, copy)) return false;
        if (!ask_(question(slot.liveFolder, table.restoreAskName))) return false;
    }
    try {
        run(slot.holder.release);
    } catch (const TableError&) {
        // Unsaved rows of a table the user chose to replace are not worth stopping for.
    }
    try {
        // The copy goes to the exact live name; a differently cased existing file is removed only
        // after the copy succeeds.
        tablecopy::copyTableFile(*table.schema, copy, live, tablecopy::Source::Checked,
                                 tablecopy::Durability::Synced);
    } catch (...) {
        // On a failed copy the live file is as it was, so the holder is reopened on it before the
        // error goes on.
        run(slot.holder.reopen);
        throw;
    }
    // A twin spelled in another case is a file the program never opens: it must not stay
    // beside the restored table.
    if (!existing.isEmpty() && existing != live && !sameFile(existing, live))
        QFile::remove(existing);
    run(slot.holder.reopen);
    return true;
}

// "/home/u//" becomes "/home/u", and "/" becomes "".
QString folderWithoutSeparator(const QString& chosen) {
    QString folder = chosen;
    while (folder.endsWith('/')) folder.chop(1);
    return folder;
}

}  // namespace quillon::backup
