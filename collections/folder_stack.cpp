/*
 * Moves a bookmark view up and down the name-linked folder tree and keeps its path valid when
 * folders are renamed or removed. followRename and leaveRemoved work on the path vector, then
 * rebuild the stack through goTo, which replays enter from the top.
 */
#include "collections/folder_stack.h"

namespace quillon {

bool FolderStack::enter(const QString& folder) {
    if (depth >= kMaxDepth) return false;
    ++depth;
    // Grows parents to depth+1 slots, so slot depth holds the folder being left: entering "A" from
    // the top sets parents[1] to empty.
    parents.resize(depth + 1);
    parents[depth] = shownFolder;
    shownFolder = folder;
    return true;
}

void FolderStack::leave() {
    shownFolder = parentName();
    // At the top the shown folder becomes parents[0], which stays empty, and depth stays 0.
    depth = qMax(0, depth - 1);
    parents.resize(depth + 1);
}

QVector<QString> FolderStack::path() const {
    QVector<QString> names;
    for (int level = 0; level < depth; ++level) names << parents.value(level + 1);
    names << shownFolder;
    return names;
}

void FolderStack::goTo(const QVector<QString>& path) {
    *this = FolderStack();
    for (int level = 1; level < path.size(); ++level) enter(path[level]);
}

void FolderStack::followRename(const QString& parent, const QString& oldName,
                               const QString& newName, bool subFoldersFollowed) {
    const QVector<QString> before = path();
    QVector<QString> after = before;
    for (int level = 1; level < before.size(); ++level) {
        if (before[level - 1] != parent || before[level] != oldName) continue;
        after[level] = newName;
        if (!subFoldersFollowed) {
            after.resize(level + 1);
            break;
        }
    }
    if (after != before) goTo(after);
}

void FolderStack::leaveRemoved(const QSet<QPair<QString, QString>>& removed) {
    QVector<QString> names = path();
    for (int level = 1; level < names.size(); ++level) {
        if (!removed.contains({names[level - 1], names[level]})) continue;
        names.resize(level);
        goTo(names);
        return;
    }
}

}  // namespace quillon
