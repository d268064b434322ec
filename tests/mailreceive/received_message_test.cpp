/*
 * Tests parseReceivedMessage on raw mails: decoded headers, address lists reduced to bare
 * addresses, the date in local time, which part becomes the text and how attachments are decoded.
 * It then tests the rules of cleanAttachmentName, and replaceFileAtomically when the target is a
 * symlink, a folder or inside a missing folder.
 */
#include "mail/engine/received_message.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mail/engine/atomic_file.h"
#include "mail/engine/attachment_names.h"
#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/utc_zone.h"

namespace quillon::testing {
namespace {

class ReceivedMessageTest : public ::testing::Test {
protected:
    // The expected local times in these tests are UTC times.
    UtcZone utc;
};

QByteArray everyByte() {
    QByteArray bytes;
    // All 256 byte values in order, so the base64 round trip covers each one.
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    return bytes;
}

TEST_F(ReceivedMessageTest, HeadersAreDecodedAndTheDateIsLocal) {
    const ReceivedMessage headersOnly = parseReceivedMessage(crlf(
        "From: =?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <joerg@example.org>\n"
        "To: Alice <alice@example.org>, bob@example.org\nCc: Team: dan@example.org;\n"
        "Subject: =?UTF-8?B?R3LDvMOfZQ==?= aus Bern\nDate: Wed, 02 Dec 2026 08:00:00 +0100\n\n"));
    EXPECT_EQ(headersOnly.from, QString::fromUtf8("Jörg Müller <joerg@example.org>"));
    // To and Cc keep only the bare addresses; the group name Team and the display name Alice are
    // dropped.
    EXPECT_EQ(headersOnly.to, "alice@example.org, bob@example.org");
    EXPECT_EQ(headersOnly.cc, "dan@example.org");
    EXPECT_EQ(headersOnly.subject, QString::fromUtf8("Grüße aus Bern"));
    // 08:00:00 at +0100 is 07:00:00 in UTC.
    EXPECT_EQ(mailDateText(headersOnly.date), "02 Dec 2026 07:00:00");
    EXPECT_TRUE(headersOnly.text.isEmpty());
    EXPECT_TRUE(headersOnly.attachments.isEmpty());

    // A blank Date header gives empty date text, and empty input gives empty fields.
    EXPECT_EQ(mailDateText(parseReceivedMessage(simpleMail("x", "a@b", "")).date), "");
    EXPECT_EQ(parseReceivedMessage("").from, "");
}

TEST_F(ReceivedMessageTest, LastTextPartWinsAndAttachmentsAreDecodedInOrder) {
    const QByteArray binary = everyByte();
    const QByteArray mail = multipartMail({
        {"Content-Type: multipart/alternative; boundary=\"b1\"",
         "--b1\nContent-Type: text/plain; charset=iso-8859-1\n"
         "Content-Transfer-Encoding: quoted-printable\n\nSch=F6n\n"
         "--b1\nContent-Type: text/html; charset=utf-8\n\n<p>Sch\xC3\xB6n</p>\n--b1--"},
        attachmentPart("photo.bin", binary.toBase64()),
        {"Content-Type: text/plain; name=\"notes.txt\"\n"
         "Content-Transfer-Encoding: quoted-printable\nContent-Disposition: attachment",
         "caf=C3=A9 =3D soft=\nbreak"},
    });
    const ReceivedMessage message = parseReceivedMessage(mail);
    // Of the plain and the HTML alternative, the later HTML part becomes the text.
    EXPECT_EQ(message.text.trimmed(), QString::fromUtf8("<p>Schön</p>"));
    ASSERT_EQ(message.attachments.size(), 2);
    EXPECT_EQ(message.attachments[0].name, "photo.bin");
    EXPECT_EQ(message.attachments[0].data, binary);
    EXPECT_EQ(message.attachments[1].name, "notes.txt");
    // =3D becomes = and the soft break joins soft and break.
    EXPECT_EQ(message.attachments[1].data, "caf\xC3\xA9 = softbreak");
    // The sender comes from the headers that multipartMail writes.
    EXPECT_EQ(message.from, "Carol <carol@example.org>");
}

TEST_F(ReceivedMessageTest, TextComesFromTheBodyWhenTheLastTextPartIsEmpty) {
    const QByteArray mail =
        multipartMail({{"Content-Type: text/plain", "first"}, {"Content-Type: text/plain", ""}});
    // The last text part is empty, so the text falls back to the body, here the fixture's
    // preamble.
    EXPECT_EQ(parseReceivedMessage(mail).text.trimmed(), "The preamble.");
    EXPECT_EQ(parseReceivedMessage(simpleMail("plain")).text, "Hello plain\r\n");
}

TEST(AttachmentNames, ReceivedNamesNeverLeaveTheFolder) {
    struct Case {
        QString received;
        QString cleaned;
    };
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"../evil.txt", "evil.txt"},
        {"/tmp/abs.txt", "abs.txt"},
        {"..\\win.txt", "win.txt"},
        {"C:\\Users\\x\\a.doc", "a.doc"},
        {"", "attachment3"},
        {"..", "attachment3"},
        {".", "attachment3"},
        {"dir/", "attachment3"},
        {" a\x01\tb\x7f.txt ", "ab.txt"},
        {QString::fromUtf8("photo\u202Egpj.exe"), "photogpj.exe"},
        {QString::fromUtf8("Grüße.txt"), QString::fromUtf8("Grüße.txt")},
    };
    for (const Case& c : cases) {
        // The second argument numbers the fallback name. Directory parts for either slash, a drive
        // letter, edge spaces, control characters and the U+202E direction override are removed,
        // while non-ASCII letters are kept.
        EXPECT_EQ(cleanAttachmentName(c.received, 3), c.cleaned) << c.received.toStdString();
    }

    // 300 two-byte characters make 600 UTF-8 bytes before the extension. The cut keeps the end and
    // may land one byte short of the limit so that no character is split.
    const QString longName = QString(300, QChar(0x00E9)) + ".jpeg";
    const QString capped = cleanAttachmentName(longName, 1);
    EXPECT_LE(capped.toUtf8().size(), kMaxAttachmentNameBytes);
    EXPECT_GE(capped.toUtf8().size(), kMaxAttachmentNameBytes - 1);
    EXPECT_TRUE(capped.endsWith(QString(QChar(0x00E9)) + ".jpeg"));
}

TEST(AtomicFile, ReplacesTheFileOrALinkButNeverWritesThroughIt) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("outside.txt");
    QFile(outside).open(QIODevice::WriteOnly);
    const QString target = folder.filePath("a.txt");
    // The target is a symlink to an empty file in another folder.
    ASSERT_TRUE(QFile::link(outside, target));

    QString error;
    ASSERT_TRUE(replaceFileAtomically(target, "new", &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "new");
    // The link itself was replaced by a plain file, and the outside file stayed empty.
    EXPECT_EQ(QFileInfo(outside).size(), 0);

    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    EXPECT_FALSE(replaceFileAtomically(folder.filePath("taken"), "x", &error));
    EXPECT_FALSE(replaceFileAtomically(folder.filePath("missing/a.txt"), "x", &error));
    EXPECT_TRUE(error.contains("missing/a.txt")) << error.toStdString();
    // Only a.txt is left, so the failed writes left no temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
}  // namespace quillon::testing
