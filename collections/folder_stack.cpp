#include "collections/folder_stack.h"

namespace quillon {

bool FolderStack::enter(const QString& folder) {
    if (PARENT_CNT >= kMaxDepth) return false;
    ++PARENT_CNT;
    HLDPARENT_FLDR.resize(PARENT_CNT + 1);
    HLDPARENT_FLDR[PARENT_CNT] = CURPARENT_FLDR;
    CURPARENT_FLDR = folder;
    return true;
}

void FolderStack::leave() {
    CURPARENT_FLDR = parentName();
    PARENT_CNT = qMax(0, PARENT_CNT - 1);
    HLDPARENT_FLDR.resize(PARENT_CNT + 1);
}

}  // namespace quillon
