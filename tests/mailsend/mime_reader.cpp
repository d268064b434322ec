/*
 * Parses raw message bytes with GMime into a ReadMessage, so tests can compare what a mail client
 * would show. readMessage fills the header fields first, then walks every part of the message with
 * collect. collect appends each attachment in order and takes the text/plain part that is not an
 * attachment as the body. Strings that GMime allocates are copied into Qt types and released with
 * g_free.
 */
#include "tests/mailsend/mime_reader.h"

#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace quillon::testing {

namespace {

QString addresses(GMimeMessage* message, GMimeAddressType type) {
    // With no format options and FALSE for encoding, names come back as readable UTF-8 text rather
    // than encoded words.
    char* text = internet_address_list_to_string(g_mime_message_get_addresses(message, type),
                                                 nullptr, FALSE);
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

QByteArray decodedContent(GMimePart* part) {
    GMimeStream* out = g_mime_stream_mem_new();
    // Writing through the data wrapper undoes the transfer encoding. The bytes are copied into the
    // QByteArray before the stream that holds them is released.
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), out);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    const QByteArray result(reinterpret_cast<const char*>(bytes->data),
                            static_cast<qsizetype>(bytes->len));
    g_object_unref(out);
    return result;
}

void collect(GMimeObject*, GMimeObject* part, gpointer data) {
    auto* message = static_cast<ReadMessage*>(data);
    // Multipart containers are skipped; only leaf parts carry content.
    if (!GMIME_IS_PART(part)) return;
    GMimePart* leaf = GMIME_PART(part);
    char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(part));
    const QString contentType = QString::fromUtf8(type);
    g_free(type);
    if (g_mime_part_is_attachment(leaf)) {
        message->attachments.append(
            {QString::fromUtf8(g_mime_part_get_filename(leaf)), contentType, decodedContent(leaf)});
    } else if (contentType == "text/plain") {
        // When several plain text parts are not attachments, the last one visited wins.
        message->body = QString::fromUtf8(decodedContent(leaf));
    }
}

}  // namespace

ReadMessage readMessage(const QByteArray& bytes) {
    // The static initialiser runs g_mime_init on the first call only.
    static const bool initialised = (g_mime_init(), true);
    Q_UNUSED(initialised);
    ReadMessage read;
    GMimeStream* stream =
        g_mime_stream_mem_new_with_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    // A message that cannot be parsed returns with parsed false and every field empty.
    if (!message) return read;
    read.parsed = true;
    read.from = addresses(message, GMIME_ADDRESS_TYPE_FROM);
    read.replyTo = addresses(message, GMIME_ADDRESS_TYPE_REPLY_TO);
    read.to = addresses(message, GMIME_ADDRESS_TYPE_TO);
    read.cc = addresses(message, GMIME_ADDRESS_TYPE_CC);
    read.subject = QString::fromUtf8(g_mime_message_get_subject(message));
    // The Date header is taken as raw text, so tests compare its exact wording.
    read.date = QString::fromUtf8(g_mime_object_get_header(GMIME_OBJECT(message), "Date"));
    read.messageId = QString::fromUtf8(g_mime_message_get_message_id(message));
    g_mime_message_foreach(message, collect, &read);
    g_object_unref(message);
    return read;
}

}  // namespace quillon::testing
