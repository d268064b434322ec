#pragma once

#include <QString>

#include "mail/engine/received_message.h"

namespace quillon {

// The page file a View opens: the message text, one line per line, as UTF-8 with a byte-order
// mark, written atomically. A content security policy comes first: the page runs no script and
// loads nothing (no image, frame, fetch or socket), however it is opened again. False with the
// reason in `error` when it cannot be written.
bool writeMailPage(const QString& path, const QString& text, QString* error);

// Saves one received attachment's own bytes into `folder` under its name, replacing a file of
// that name. False with the reason in `error` when it cannot be written.
bool saveReceivedAttachment(const QString& folder, const ReceivedAttachment& attachment,
                            QString* error);

}  // namespace quillon
