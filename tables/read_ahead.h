#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "tables/table.h"
#include "tables/table_file.h"

namespace quillon {

// A table file to read ahead: its schema and, when index names are given, the key order its
// rows are put in there as well (the one Table::setIndexFieldNames of the same names gives).
struct ReadAheadFile {
    const TableSchema* schema = nullptr;
    QString indexFieldNames;
    // Fields named as in index names: when given, the file is read ahead only if a row has them
    // all empty (Null or the empty text). holdsRowWithEmpty tells sooner whether one does.
    QString onlyWithEmpty = {};
};

// Reads table files on worker threads before anyone opens them, so that reading overlaps other
// start-up work. Table::open() of one of these files takes the rows read ahead, waiting for
// them if need be, when the file is still the one that was read (and the table uses their key
// order if it is given those key fields before any row changes); when the file changed or the
// read failed, the file is read again the usual way, which reports any error as ever. Rows
// nobody took are dropped with this object, which waits for its workers.
class TableReadAhead {
public:
    // Each schema's file (stem + ".cds") in the folder.
    TableReadAhead(const std::vector<ReadAheadFile>& files, const QString& folder);
    ~TableReadAhead();
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;

    // For a file given with onlyWithEmpty fields, whether a row has them all empty, waiting for
    // the answer if need be. True for any other file and when it cannot be told.
    bool holdsRowWithEmpty(const TableSchema& schema) const;

private:
    QStringList paths_;
    std::map<QString, std::shared_future<bool>> rowWithEmpty_;  // by stem
};

namespace tablefile {

// The contents read ahead for this file, when there are any and the file is unchanged since.
std::optional<Contents> takeReadAhead(const TableSchema& schema, const QString& path);

}  // namespace tablefile

}  // namespace quillon
