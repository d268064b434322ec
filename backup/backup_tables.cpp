/*
 * Describes the eight tables in one static array, built on the first call and returned by
 * reference after that. Pointers to its entries therefore stay valid as BackupSlot::table. Each
 * entry keeps five spellings, one per step. For example, Passwords is opened live as
 * "Passwords.cds" but backed up as "Passwords.CDS".
 */
#include "backup/backup_tables.h"

#include "tables/schemas.h"

namespace quillon::backup {

const std::array<BackupTable, 8>& backupTables() {
    namespace s = schemas;
    // Only the two bookmark tables, FavFolders and FavDetl, have inBookmarksFolder set.
    static const std::array<BackupTable, 8> tables{{
        {"ListDefs.cds", "ListDefs.cds", "ListDefs.CDS", "ListDefs.CDS", "ListDefs.cds", false,
         &s::listDefs()},
        {"ListDtl.cds", "ListDtl.cds", "ListDtl.CDS", "ListDtl.CDS", "ListDtl.CDS", false,
         &s::listDtl()},
        {"FavFolders.cds", "FavFolders.cds", "FavFolders.CDS", "FavFolders.CDS", "FavFolders.cds",
         true, &s::favFolders()},
        {"FavDetl.cds", "FavDetl.cds", "FavDetl.CDS", "FavDetl.CDS", "FavDetl.CDS", true,
         &s::favDetl()},
        {"Passwords.cds", "Passwords.CDS", "Passwords.CDS", "Passwords.CDS", "Passwords.CDS", false,
         &s::passwords()},
        {"Thumbs.cds", "Thumbs.CDS", "Thumbs.CDS", "Thumbs.CDS", "Thumbs.CDS", false, &s::thumbs()},
        {"Options.cds", "Options.CDS", "Options.CDS", "Options.CDS", "Options.CDS", false,
         &s::options()},
        {"EMailCfg.cds", "EMailCfg.CDS", "EMailCfg.CDS", "EMailCfg.CDS", "EMailCfg.CDS", false,
         &s::emailCfg()},
    }};
    return tables;
}

}  // namespace quillon::backup
