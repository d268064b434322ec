/*
 * Builds one outgoing message with GMime and returns either its bytes or the first error found.
 * buildMessage initialises GMime once and checks that From holds exactly one address. It then adds
 * From, Reply-To, To and Cc entry by entry, followed by the subject, the date and a Message-ID
 * made from the sender's domain. The body is either a lone UTF-8 text part or a multipart/mixed of
 * that text plus one base64 part per attachment. The message is written with CRLF line ends into
 * memory and copied out, while Ref releases the GObject references taken along the way.
 */
#include "mail/engine/message_builder.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <QMimeDatabase>
#include <QStringDecoder>
#include <mutex>

#include "mail/engine/attachment_names.h"
#include "mail/engine/recipients.h"

namespace quillon::mail {

namespace {

void initialiseOnce() {
    static std::once_flag once;
    // call_once runs g_mime_init a single time, even when several threads build messages at once.
    std::call_once(once, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T>
struct Ref {
    // A null object is allowed and releases nothing. Copying is deleted so that one reference is
    // never released twice.
    T* object;
    explicit Ref(T* created) : object(created) {}
    ~Ref() {
        if (object) g_object_unref(object);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
};

bool addAddresses(GMimeMessage* message, GMimeAddressType type, const QStringList& entries,
                  QString* error) {
    InternetAddressList* target = g_mime_message_get_addresses(message, type);
    for (const QString& entry : entries) {
        // Each entry is parsed on its own, so the error names the entry at fault. An entry whose
        // bare address has no '@', such as "bob", is refused.
        Ref<InternetAddressList> parsed(internet_address_list_parse(nullptr, entry.toUtf8()));
        if (!parsed.object || internet_address_list_length(parsed.object) == 0 ||
            !bareAddress(entry).contains('@')) {
            *error = QString("Invalid address \"%1\"").arg(entry);
            return false;
        }
        // The parsed list is released by Ref when this loop step ends. An empty entries list adds
        // nothing and succeeds.
        internet_address_list_append(target, parsed.object);
    }
    return true;
}

// The text goes out as UTF-8 as it stands (GMime's own text setter would re-encode it to the
// smallest charset that fits).
GMimeObject* textPart(const QString& body) {
    GMimeTextPart* part = g_mime_text_part_new_with_subtype("plain");
    const QByteArray utf8 = body.toUtf8();
    Ref<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(utf8.constData(), static_cast<size_t>(utf8.size())));
    Ref<GMimeDataWrapper> content(
        g_mime_data_wrapper_new_with_stream(stream.object, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part), content.object);
    g_mime_text_part_set_charset(part, "utf-8");
    // The transfer encoding is chosen to keep the part within 7 bits, so only text that needs it
    // is encoded.
    g_mime_part_set_content_encoding(
        GMIME_PART(part),
        g_mime_part_get_best_content_encoding(GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
    return GMIME_OBJECT(part);
}

// `position` counts the attachments from 1; it names one whose name is left empty.
GMimeObject* attachmentPart(const OutgoingPart& attachment, int position) {
    static const QMimeDatabase types;
    // A local file's name may hold line breaks and other controls, which would end the header
    // they are written in: the recipient sees the name as a received one would be listed.
    const QString fileName = cleanAttachmentName(attachment.fileName, position);
    // A type name such as "image/png" splits into "image" and "png". A missing half falls back to
    // application/octet-stream.
    const QStringList type =
        types.mimeTypeForFileNameAndData(fileName, attachment.content).name().split('/');
    GMimePart* part = g_mime_part_new_with_type(type.value(0, "application").toUtf8(),
                                                type.value(1, "octet-stream").toUtf8());
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(
        attachment.content.constData(), static_cast<size_t>(attachment.content.size())));
    Ref<GMimeDataWrapper> content(
        g_mime_data_wrapper_new_with_stream(stream.object, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, content.object);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_part_set_filename(part, fileName.toUtf8().constData());
    // A text file read as UTF-8 says so; readers would take it for ASCII otherwise.
    if (type.value(0) == "text") {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // decoded only drives the decoder: the charset is added only when the bytes are valid
        // UTF-8.
        const QString decoded = utf8.decode(attachment.content);
        if (!utf8.hasError())
            g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", "utf-8");
    }
    return GMIME_OBJECT(part);
}

QByteArray messageIdDomain(const QString& from) {
    // Takes what follows the last '@', trimmed; From has already passed the '@' check in
    // addAddresses. An empty result falls back to quillon.localhost.
    const QString domain = bareAddress(from).section('@', -1).trimmed();
    return domain.isEmpty() || domain.contains('@') ? "quillon.localhost" : domain.toUtf8();
}

QByteArray serialise(GMimeMessage* message) {
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    Ref<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out.object);
    g_mime_format_options_free(options);
    // The byte array belongs to the stream, so the QByteArray copies it before out releases the
    // stream.
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.object));
    return QByteArray(reinterpret_cast<const char*>(bytes->data),
                      static_cast<qsizetype>(bytes->len));
}

}  // namespace

BuiltMessage buildMessage(const OutgoingMail& mail, const QDateTime& date) {
    initialiseOnce();
    BuiltMessage built;
    Ref<GMimeMessage> message(g_mime_message_new(TRUE));
    const QStringList from = splitAddressList(mail.from);
    // Zero senders or several, such as "a@x; b@y", are refused before anything is added.
    if (from.size() != 1) {
        built.error = QString("Invalid sender address \"%1\"").arg(mail.from);
        return built;
    }
    // Evaluation stops at the first list that fails. built.error then holds its message and bytes
    // stays empty.
    if (!addAddresses(message.object, GMIME_ADDRESS_TYPE_FROM, from, &built.error) ||
        !addAddresses(message.object, GMIME_ADDRESS_TYPE_REPLY_TO, from, &built.error) ||
        !addAddresses(message.object, GMIME_ADDRESS_TYPE_TO, splitAddressList(mail.to),
                      &built.error) ||
        !addAddresses(message.object, GMIME_ADDRESS_TYPE_CC, splitAddressList(mail.cc),
                      &built.error))
        return built;
    g_mime_message_set_subject(message.object, mail.subject.toUtf8().constData(), "utf-8");

    // The date keeps its own UTC offset and whole seconds; milliseconds are dropped.
    GTimeZone* zone = g_time_zone_new_offset(date.offsetFromUtc());
    GDateTime* when =
        g_date_time_new(zone, date.date().year(), date.date().month(), date.date().day(),
                        date.time().hour(), date.time().minute(), date.time().second());
    g_mime_message_set_date(message.object, when);
    g_date_time_unref(when);
    g_time_zone_unref(zone);
    char* id = g_mime_utils_generate_message_id(messageIdDomain(mail.from).constData());
    g_mime_message_set_message_id(message.object, id);
    g_free(id);

    // body is released once, at the end, after whichever branch put it into the message.
    GMimeObject* body = textPart(mail.body);
    if (mail.attachments.isEmpty()) {
        g_mime_message_set_mime_part(message.object, body);
    } else {
        Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mixed.object, body);
        int position = 0;
        for (const OutgoingPart& attachment : mail.attachments) {
            // The pre-increment numbers the attachments from 1, as attachmentPart expects.
            GMimeObject* part = attachmentPart(attachment, ++position);
            g_mime_multipart_add(mixed.object, part);
            // The local reference is dropped as soon as the part has been added.
            g_object_unref(part);
        }
        g_mime_message_set_mime_part(message.object, GMIME_OBJECT(mixed.object));
    }
    g_object_unref(body);
    built.bytes = serialise(message.object);
    return built;
}

}  // namespace quillon::mail
