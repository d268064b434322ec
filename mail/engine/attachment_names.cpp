/*
 * cleanAttachmentName cuts off the path, drops hidden characters and trims; capped then shortens
 * the result through fittingStart, which counts UTF-8 bytes one character at a time so no
 * character is ever split.
 */
#include "mail/engine/attachment_names.h"

#include <QList>

namespace quillon {

namespace {

constexpr int kMaxKeptExtensionBytes = 16;

bool isHidden(QChar::Category category) {
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

QString withoutHiddenCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    // toUcs4 walks whole code points, so a character outside the basic plane is judged and kept as
    // one.
    for (const uint codePoint : text.toUcs4()) {
        if (!isHidden(QChar::category(char32_t(codePoint)))) {
            kept.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
        }
    }
    return kept;
}

// The longest start of `text` whose UTF-8 form fits in `bytes`, cut between characters.
QString fittingStart(const QString& text, qsizetype bytes) {
    QString kept;
    qsizetype used = 0;
    for (const uint codePoint : text.toUcs4()) {
        const QString character =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
        used += character.toUtf8().size();
        if (used > bytes) break;
        kept += character;
    }
    return kept;
}

// An extension is kept only when the last dot is not the first character and the extension fits in
// 16 bytes. For example, a 300-byte name ending in ".pdf" becomes its first 251 bytes plus ".pdf",
// 255 in all. Otherwise, as with ".bashrc", the whole name is cut to 255 bytes.
QString capped(const QString& name) {
    if (name.toUtf8().size() <= kMaxAttachmentNameBytes) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    if (extension.isEmpty() || extension.toUtf8().size() > kMaxKeptExtensionBytes) {
        return fittingStart(name, kMaxAttachmentNameBytes);
    }
    return fittingStart(name.left(dot), kMaxAttachmentNameBytes - extension.toUtf8().size()) +
           extension;
}

}  // namespace

QString cleanAttachmentName(const QString& received, int position) {
    const qsizetype cut =
        qMax(received.lastIndexOf(QLatin1Char('/')), received.lastIndexOf(QLatin1Char('\\')));
    const QString name = withoutHiddenCharacters(received.mid(cut + 1)).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QStringLiteral("attachment%1").arg(position);
    }
    return capped(name);
}

}  // namespace quillon
