#pragma once

#include "tables/table.h"

// The field lists of the thirteen table files, each as its owner stores it.
namespace quillon::schemas {

const TableSchema& options();       // Options.cds
const TableSchema& thumbs();        // Thumbs.cds
const TableSchema& history();       // History.cds
const TableSchema& toolbar();       // Toolbar.cds
const TableSchema& listDefs();      // ListDefs.cds
const TableSchema& listDtl();       // ListDtl.cds
const TableSchema& favFolders();    // FavFolders.cds
const TableSchema& favDetl();       // FavDetl.cds
const TableSchema& passwords();     // Passwords.cds
const TableSchema& emailCfg();      // EMailCfg.cds
const TableSchema& emailAddr();     // EMailAddr.cds
const TableSchema& tranBookMrks();  // TranBookMrks.cds
const TableSchema& tranLists();     // TranLists.cds

}  // namespace quillon::schemas
