/*
 * Parses raw mail bytes with GMime into a ReceivedMessage: the sender as written, the To and Cc
 * addresses flattened out of any groups, the subject, the local date, the text and the
 * attachments. GMime objects are held in unique_ptrs that drop their reference when they go out of
 * scope, and GMime is initialised on the first parse. collectParts() walks the MIME tree
 * depth-first, and bodyOf() supplies the text only when no text part gave any. mailDateText()
 * formats a parsed date for display.
 */
#include "mail/engine/received_message.h"

#include "mail/engine/attachment_names.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <QLocale>
#include <memory>

namespace quillon {

namespace {

// Deleter that lets std::unique_ptr release the GObject reference it holds when the pointer goes
// out of scope.
struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, GObjectRelease>;

void initGMime() {
    // A function-local static runs g_mime_init() only once, on the first parse, and C++ makes that
    // initialisation thread-safe.
    static const bool ready = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(ready);
}

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

void appendAddresses(InternetAddressList* list, QStringList& out) {
    if (!list) return;
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        // Mailbox entries give their bare address, and groups are flattened by recursing into
        // their members, so a group holding a@x and b@y contributes both addresses.
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            out << fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
        } else if (INTERNET_ADDRESS_IS_GROUP(address)) {
            appendAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)),
                            out);
        }
    }
}

QString addressesOf(InternetAddressList* list) {
    QStringList addresses;
    appendAddresses(list, addresses);
    return addresses.join(QStringLiteral(", "));
}

QByteArray decodedContent(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    // Writing the data wrapper to a memory stream undoes the part's transfer encoding. The bytes
    // are copied into the QByteArray before the stream is released.
    Owned<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

QByteArray serialized(GMimeObject* object) {
    Owned<GMimeStream> stream(g_mime_stream_mem_new());
    // The whole inner message, headers included, is written out as raw MIME bytes.
    g_mime_object_write_to_stream(object, nullptr, stream.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

QString textOf(GMimeTextPart* part) {
    // The returned string is allocated for the caller, so it is freed once it has been copied into
    // a QString.
    char* text = g_mime_text_part_get_text(part);
    QString result = fromUtf8(text);
    g_free(text);
    return result;
}

bool isTextPart(GMimeObject* part) {
    if (!GMIME_IS_TEXT_PART(part)) return false;
    // A text part that has a filename or an attachment disposition counts as an attachment, so an
    // attached text file does not become the body.
    if (g_mime_part_get_filename(GMIME_PART(part))) return false;
    const char* disposition = g_mime_object_get_disposition(part);
    return !disposition || g_ascii_strcasecmp(disposition, GMIME_DISPOSITION_ATTACHMENT) != 0;
}

// Walks the parts in order: text parts replace the text, every other leaf is an attachment.
void collectParts(GMimeObject* part, ReceivedMessage& message) {
    if (GMIME_IS_MULTIPART(part)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(part);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i)
            collectParts(g_mime_multipart_get_part(multipart, i), message);
        return;
    }
    if (isTextPart(part)) {
        // Each text part overwrites the one before, so with text/plain followed by text/html the
        // HTML is kept.
        message.text = textOf(GMIME_TEXT_PART(part));
        return;
    }
    // The 1-based position is taken before appending: the third attachment gets 3, which
    // cleanAttachmentName receives.
    const int position = int(message.attachments.size()) + 1;
    if (GMIME_IS_PART(part)) {
        message.attachments.append(
            {cleanAttachmentName(fromUtf8(g_mime_part_get_filename(GMIME_PART(part))), position),
             decodedContent(GMIME_PART(part))});
    } else if (GMIME_IS_MESSAGE_PART(part)) {
        // An attached message is stored as its serialized bytes, under the filename from its
        // Content-Disposition; a message part with no inner message gives empty data.
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
        const char* name = g_mime_object_get_content_disposition_parameter(part, "filename");
        message.attachments.append({cleanAttachmentName(fromUtf8(name), position),
                                    inner ? serialized(GMIME_OBJECT(inner)) : QByteArray()});
    }
}

// What the mail says before its parts: the text of a single-part mail, a multipart's preamble.
QString bodyOf(GMimeObject* part) {
    // The prologue is the text before the first boundary.
    if (GMIME_IS_MULTIPART(part))
        return fromUtf8(g_mime_multipart_get_prologue(GMIME_MULTIPART(part)));
    if (GMIME_IS_TEXT_PART(part)) return textOf(GMIME_TEXT_PART(part));
    return {};
}

}  // namespace

ReceivedMessage parseReceivedMessage(const QByteArray& bytes) {
    initGMime();
    ReceivedMessage result;
    Owned<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    // Bytes that GMime cannot build a message from give a result in which every field is empty.
    if (!message) return result;

    // Unlike To and Cc, the From list keeps its display names. FALSE leaves them decoded rather
    // than re-encoded, and the returned string is freed after copying.
    char* from =
        internet_address_list_to_string(g_mime_message_get_from(message.get()), nullptr, FALSE);
    result.from = fromUtf8(from);
    g_free(from);
    result.to = addressesOf(g_mime_message_get_to(message.get()));
    result.cc = addressesOf(g_mime_message_get_cc(message.get()));
    result.subject = fromUtf8(g_mime_message_get_subject(message.get()));
    if (GDateTime* date = g_mime_message_get_date(message.get())) {
        // The header's date is turned into seconds since the epoch and then into local time.
        result.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date)).toLocalTime();
    }

    GMimeObject* body = g_mime_message_get_mime_part(message.get());
    if (!body) return result;
    collectParts(body, result);
    // If no text part gave any text, or the last one was empty, the body itself is used: a
    // multipart's prologue or a single text part's text.
    if (result.text.isEmpty()) result.text = bodyOf(body);
    return result;
}

QString mailDateText(const QDateTime& date) {
    if (!date.isValid()) return {};
    // The day, year and time come from fixed format strings, and only the month name follows the
    // system locale.
    const QString month = QLocale::system().monthName(date.date().month(), QLocale::ShortFormat);
    return QStringLiteral("%1 %2 %3")
        .arg(date.toString(QStringLiteral("dd")), month,
             date.toString(QStringLiteral("yyyy hh:mm:ss")));
}

}  // namespace quillon
