/*
 * Turns a page's suggested file name into a harmless local name and reserves a distinct path for
 * each running download. Downloads is one object for the whole process. reserve reads the folder
 * source, makes the folder, picks a name free both on disk and in busy_, and records the full
 * path. complete or fail later gives the path back and emits the outcome. Because busy_ is
 * checked, two downloads reserved before either file exists still get different names.
 */
#include "platform/web/downloads.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

bool isHidden(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// The extension starts at the last dot that is not the first character.
qsizetype extensionStart(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at index 0, as in ".profile", is not an extension start, so the whole name is the base
    // and the extension is empty.
    return dot > 0 ? dot : name.size();
}

QString withinByteLimit(const QString& name) {
    // The limit counts UTF-8 bytes, not characters.
    if (name.toUtf8().size() <= kMaxDownloadNameBytes) return name;
    const qsizetype split = extensionStart(name);
    // The extension is capped at 50 UTF-16 units, which encode to at most 150 bytes, so emptying
    // the base always brings the name within 200.
    const QString extension = name.mid(split).left(kMaxDownloadNameBytes / 4);
    QString base = name.left(split);
    while (!base.isEmpty() && (base + extension).toUtf8().size() > kMaxDownloadNameBytes) {
        // The base is cut from its end, two units at a time when the last one is a low surrogate,
        // so a surrogate pair is never split.
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return base + extension;
}

QString trimmedOfBlanksAndDots(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    const auto trimmable = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (first < last && trimmable(name.at(first))) ++first;
    while (last > first && trimmable(name.at(last - 1))) --last;
    return name.mid(first, last - first);
}

}  // namespace

QString cleanDownloadName(const QString& suggested) {
    // Both separator kinds count. With none, lastIndexOf gives −1 and the whole name is kept.
    const qsizetype lastSeparator = qMax(suggested.lastIndexOf(u'/'), suggested.lastIndexOf(u'\\'));
    QString name = suggested.mid(lastSeparator + 1);
    name.removeIf(isHidden);
    // Cutting to the limit can leave a blank or a dot at an end.
    name = trimmedOfBlanksAndDots(withinByteLimit(trimmedOfBlanksAndDots(name)));
    return name.isEmpty() ? QStringLiteral("download") : name;
}

QString freeDownloadName(const QString& folder, const QString& name, const QSet<QString>& busy) {
    const QDir dir(folder);
    const auto taken = [&](const QString& candidate) {
        const QString path = dir.filePath(candidate);
        // exists() follows links, so a dangling link reads as absent; isSymLink still marks it as
        // taken.
        return busy.contains(path) || QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    };
    if (!taken(name)) return name;
    const qsizetype split = extensionStart(name);
    // Example: "report.pdf" tries "report (2).pdf", then "report (3).pdf"; "notes" tries "notes
    // (2)". The loop has no upper bound.
    for (int n = 2;; ++n) {
        const QString candidate =
            name.left(split) + QStringLiteral(" (%1)").arg(n) + name.mid(split);
        if (!taken(candidate)) return candidate;
    }
}

Downloads& Downloads::instance() {
    static Downloads downloads;
    return downloads;
}

void Downloads::setFolderSource(std::function<QString()> source) {
    folderSource_ = std::move(source);
}

Downloads::Place Downloads::reserve(const QString& suggested) {
    const QString name = cleanDownloadName(suggested);
    // Without a source the folder is empty, and so it fails below.
    const QString folder = folderSource_ ? folderSource_().trimmed() : QString();
    // mkpath also succeeds for a folder that already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        emit failed(name, folder.isEmpty() ? QStringLiteral("no download folder")
                                           : "the folder " + folder + " cannot be made");
        return {};
    }
    // The absolute path keeps busy_ entries comparable however the folder text was written.
    Place place{QDir(folder).absolutePath(), QString()};
    place.name = freeDownloadName(place.folder, name, busy_);
    busy_.insert(place.path());
    return place;
}

void Downloads::complete(const Place& place) {
    busy_.remove(place.path());
    emit arrived(place.path());
}

void Downloads::fail(const Place& place, const QString& reason) {
    busy_.remove(place.path());
    emit failed(place.name, reason);
}

}  // namespace quillon
