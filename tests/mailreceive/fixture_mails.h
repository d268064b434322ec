/*
 * Builds mail texts for the receive tests as a POP server would hand them out. Each text is
 * written with LF line ends and then passed through crlf, which turns every LF into CRLF. Single
 * mails carry a text body. Multipart mails put caller-given parts between the boundary b0 after a
 * preamble, and an attachment part can be built from a filename and base64 text.
 */
#pragma once

#include <QByteArray>
#include <QList>

namespace quillon::testing {

// Mails as a server stores them, CRLF line ends.
inline QByteArray crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

// An empty date leaves out the Date header. The body repeats the raw subject after Hello, so the
// subject first gives the body Hello first.
inline QByteArray simpleMail(const QByteArray& subject, const QByteArray& from = "a@example.org",
                             const QByteArray& date = "Tue, 01 Dec 2026 13:05:09 +0000") {
    QByteArray mail = "From: " + from + "\nTo: alice@example.org\nSubject: " + subject + "\n";
    if (!date.isEmpty()) mail += "Date: " + date + "\n";
    return crlf(mail + "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n\nHello " +
                subject + "\n");
}

struct FixturePart {
    QByteArray headers;  // without the blank line
    QByteArray body;
};

// Each part is written as --b0, its headers, a blank line and its body, and the mail ends with
// --b0--. type changes only the multipart kind; the boundary stays b0.
inline QByteArray multipartMail(const QList<FixturePart>& parts,
                                const QByteArray& type = "multipart/mixed") {
    QByteArray mail =
        "From: Carol <carol@example.org>\nTo: alice@example.org, bob@example.org\n"
        "Cc: dan@example.org\nSubject: parts\nDate: Wed, 02 Dec 2026 08:00:00 +0100\n"
        "MIME-Version: 1.0\nContent-Type: " +
        type + "; boundary=\"b0\"\n\nThe preamble.\n";
    for (const FixturePart& part : parts) {
        mail += "--b0\n" + part.headers + "\n\n" + part.body + "\n";
    }
    return crlf(mail + "--b0--\n");
}

// The filename is quoted exactly as given, so paths and dots reach the parser unchanged.
inline FixturePart attachmentPart(const QByteArray& name, const QByteArray& base64Body) {
    return {
        "Content-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n"
        "Content-Disposition: attachment; filename=\"" +
            name + "\"",
        base64Body};
}

}  // namespace quillon::testing
