#pragma once

#include <QString>

namespace quillon {

constexpr int kMaxAttachmentNameBytes = 255;

// The name under which a received attachment is listed and saved. A name from a mail is never a
// path: only what follows the last "/" or "\" is kept, control and format characters are
// dropped, blanks around it trimmed, and a name left empty, "." or ".." becomes "attachment<N>"
// (N = its 1-based place in the attachment list). Longer than kMaxAttachmentNameBytes in UTF-8,
// the part before the extension is shortened.
QString cleanAttachmentName(const QString& received, int position);

}  // namespace quillon
