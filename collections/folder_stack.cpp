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

QVector<QString> FolderStack::path() const {
    QVector<QString> names;
    for (int depth = 0; depth < PARENT_CNT; ++depth) names << HLDPARENT_FLDR.value(depth + 1);
    names << CURPARENT_FLDR;
    return names;
}

void FolderStack::goTo(const QVector<QString>& path) {
    *this = FolderStack();
    for (int depth = 1; depth < path.size(); ++depth) enter(path[depth]);
}

void FolderStack::followRename(const QString& parent, const QString& oldName,
                               const QString& newName, bool subFoldersFollowed) {
    const QVector<QString> before = path();
    QVector<QString> after = before;
    for (int depth = 1; depth < before.size(); ++depth) {
        if (before[depth - 1] != parent || before[depth] != oldName) continue;
        after[depth] = newName;
        if (!subFoldersFollowed) {
            after.resize(depth + 1);
            break;
        }
    }
    if (after != before) goTo(after);
}

void FolderStack::leaveRemoved(const QSet<QPair<QString, QString>>& removed) {
    QVector<QString> names = path();
    for (int depth = 1; depth < names.size(); ++depth) {
        if (!removed.contains({names[depth - 1], names[depth]})) continue;
        names.resize(depth);
        goTo(names);
        return;
    }
}

}  // namespace quillon
