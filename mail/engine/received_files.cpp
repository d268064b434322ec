#include "mail/engine/received_files.h"

#include <QStringList>

#include "mail/engine/atomic_file.h"

namespace quillon {

namespace {

// First in the file, so that the parser puts it at the top of the head before anything of the
// mail: the page runs no script and loads nothing, whichever tab opens it later. Styles written
// in the mail itself still apply; whatever they would fetch is refused.
constexpr char kInertPagePolicy[] =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">\n";

}  // namespace

bool writeMailPage(const QString& path, const QString& text, QString* error) {
    QByteArray page = QByteArrayLiteral("\xEF\xBB\xBF") + kInertPagePolicy;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty()) lines.removeLast();  // a final line break ends the last line
    for (const QString& line : lines) {
        QString kept = line;
        if (kept.endsWith(QLatin1Char('\r'))) kept.chop(1);
        page += kept.toUtf8() + '\n';
    }
    return replaceFileAtomically(path, page, error);
}

bool saveReceivedAttachment(const QString& folder, const ReceivedAttachment& attachment,
                            QString* error) {
    return replaceFileAtomically(folder + QLatin1Char('/') + attachment.name, attachment.data,
                                 error);
}

}  // namespace quillon
