#pragma once

#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

namespace quillon {

// Where a bookmark view stands in the folder tree. Folders are linked by name only, so the
// view keeps the names along its path: slot d of `parents` names the folder shown at depth
// d-1, and slot `depth` is the parent of the folder shown now.
struct FolderStack {
    // Deep enough for any tree a user builds, and a bound for a folder nested in itself.
    static constexpr int kMaxDepth = 100;

    QString shownFolder;  // empty at the top level
    int depth = 0;
    QVector<QString> parents{QString()};

    QString parentName() const { return parents.value(depth); }
    // Goes one level down into `folder`; refuses (false, nothing changed) at kMaxDepth.
    bool enter(const QString& folder);
    // Goes one level up; at the top level the view stays there.
    void leave();

    // The names along the path: [0] is the top level (empty), [d] the folder shown at depth d.
    QVector<QString> path() const;
    // Follows the folder (parent, oldName) to its new name. A view below it goes back to the
    // renamed folder when its sub-folders stayed under the old name.
    void followRename(const QString& parent, const QString& oldName, const QString& newName,
                      bool subFoldersFollowed);
    // Goes back above the first folder on the path that is among `removed` (parent, name).
    void leaveRemoved(const QSet<QPair<QString, QString>>& removed);

private:
    void goTo(const QVector<QString>& path);
};

}  // namespace quillon
