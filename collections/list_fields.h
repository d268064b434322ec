#pragma once

// Field positions of the two list tables.
namespace quillon::lists {

// ListDefs.cds: one row per list.
enum ListDefsField {
    DefID = 0,
    DefListName = 1,
    DefListDesc = 2,
    DefIconPath = 3,
    DefDateCreated = 4
};

// ListDtl.cds: one row per address of a list.
enum ListDtlField { DtlID = 0, DtlListName = 1, DtlURL = 2, DtlDateCreated = 3 };

}  // namespace quillon::lists
