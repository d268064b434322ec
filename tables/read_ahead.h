#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "tables/table.h"
#include "tables/table_file.h"

namespace quillon {

// Reads table files on worker threads before anyone opens them, so that reading overlaps other
// start-up work. Table::open() of one of these files takes the rows read ahead, waiting for
// them if need be, when the file is still the one that was read; when it changed or the read
// failed, the file is read again the usual way, which reports any error as ever. Rows nobody
// took are dropped with this object, which waits for its workers.
class TableReadAhead {
public:
    // Each schema's file (stem + ".cds") in the folder.
    TableReadAhead(const std::vector<const TableSchema*>& schemas, const QString& folder);
    ~TableReadAhead();
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;

private:
    QStringList paths;
};

namespace tablefile {

// The contents read ahead for this file, when there are any and the file is unchanged since.
std::optional<Contents> takeReadAhead(const TableSchema& schema, const QString& path);

}  // namespace tablefile

}  // namespace quillon
