/*
 * Checks the mail engine's address splitting, its message builder and the zip writer by reading
 * their output back with independent tools. Built messages go through the GMime-based reader in
 * mime_reader, and archives go through Python's zipfile module, run as a child process. Inputs mix
 * quoted names, non-ASCII text and large random attachments, so header encoding, line length and
 * transfer encoding are all exercised. The zip tests share a fixture whose temporary folder holds
 * every input file and archive and is removed with the fixture.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>

#include "mail/engine/message_builder.h"
#include "mail/engine/recipients.h"
#include "platform/zip/zip_writer.h"
#include "tests/mailsend/mime_reader.h"

namespace quillon::mail {
namespace {

using testing::readMessage;

// Seeds the generator with the size, so a given size yields the same bytes on every run and a
// failure can be reproduced; bounded(256) covers every byte value from 0 to 255.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

TEST(AddressLists, SplitOutsideQuotesAndAngleBrackets) {
    struct Case {
        QString text;
        QStringList entries;
        QStringList bare;
    };
    // Separators inside double quotes (even after an escaped quote) and inside angle brackets do
    // not split, and the empty entries left by doubled or trailing separators are dropped. The
    // bare list keeps only the text between angle brackets, so "\"Doe, Jo; Jr\" <jo@x>" gives
    // jo@x.
    const Case cases[] = {
        {"a@x; b@y,c@z", {"a@x", "b@y", "c@z"}, {"a@x", "b@y", "c@z"}},
        {" ; a@x ;; , ", {"a@x"}, {"a@x"}},
        {"\"Doe, Jo; Jr\" <jo@x>; k@y", {"\"Doe, Jo; Jr\" <jo@x>", "k@y"}, {"jo@x", "k@y"}},
        {"<odd,one@x>", {"<odd,one@x>"}, {"odd,one@x"}},
        {"\"say \\\"hi, there\\\"\" <q@x>", {"\"say \\\"hi, there\\\"\" <q@x>"}, {"q@x"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(splitAddressList(c.text), c.entries);
        EXPECT_EQ(envelopeRecipients(c.text, {}), c.bare);
    }
    EXPECT_EQ(envelopeRecipients("a@x;b@y", "c@z"), (QStringList{"a@x", "b@y", "c@z"}));
}

TEST(MessageBuilding, HeadersBodyAndAttachmentsReadBackAsWritten) {
    OutgoingMail mail;
    mail.from = "Me <me@example.test>";
    mail.to = "a@example.test; \"Bé, B\" <b@example.test>";
    mail.cc = "c@example.test";
    mail.subject = "Grüße – ✓ ünïcode";
    mail.body = "first line\nzweite Zeile: äöü\n.dot line\n\nlast";
    const QByteArray binary = randomBytes(300000);
    mail.attachments = {{"photo.png", "\x89PNG\r\n\x1a\n" + randomBytes(1000)},
                        {"Übersicht données.bin", binary},
                        {"notes.txt", "Notizen über Köln\n"}};
    const QDateTime date(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone(3600));

    const BuiltMessage built = buildMessage(mail, date);
    ASSERT_TRUE(built.error.isEmpty()) << built.error.toStdString();
    // Splitting on LF leaves each line with its CR, so every line break must be CRLF and no line
    // may exceed 998 bytes, counting that CR. The empty piece after the final LF is allowed.
    for (const QByteArray& line : built.bytes.split('\n')) {
        ASSERT_LE(line.size(), 998);
        ASSERT_TRUE(line.isEmpty() || line.endsWith('\r'));
    }
    const QByteArray head = built.bytes.left(built.bytes.indexOf("\r\n\r\n"));
    EXPECT_FALSE(head.contains("Grüße")) << "the subject is encoded in the header";
    EXPECT_TRUE(head.contains("filename*") || built.bytes.contains("filename*"));

    const auto read = readMessage(built.bytes);
    ASSERT_TRUE(read.parsed);
    EXPECT_EQ(read.from, "Me <me@example.test>");
    // The mail sets no reply address, yet the read-back Reply-To must equal From.
    EXPECT_EQ(read.replyTo, "Me <me@example.test>");
    // The semicolon in the typed To list comes back as the reader's comma separator, and the
    // quoted name, comma included, stays one address.
    EXPECT_EQ(read.to, "a@example.test, \"Bé, B\" <b@example.test>");
    EXPECT_EQ(read.cc, "c@example.test");
    EXPECT_EQ(read.subject, mail.subject);
    // The zone offset of 3600 seconds must appear as +0100, with the time unchanged rather than
    // converted to UTC.
    EXPECT_EQ(read.date, "Wed, 04 Mar 2026 05:06:07 +0100");
    EXPECT_TRUE(read.messageId.endsWith("@example.test")) << read.messageId.toStdString();
    // The decoded body has CRLF breaks and may carry extra blank lines at its ends, so it is
    // turned back to LF and trimmed before comparing; the ".dot line" must come back without a
    // doubled dot.
    EXPECT_EQ(read.body.split("\r\n").join("\n").trimmed(), mail.body);
    ASSERT_EQ(read.attachments.size(), 3);
    EXPECT_EQ(read.attachments[0].fileName, "photo.png");
    EXPECT_EQ(read.attachments[0].contentType, "image/png");
    EXPECT_EQ(read.attachments[1].fileName, "Übersicht données.bin");
    EXPECT_EQ(read.attachments[1].content, binary);
    EXPECT_EQ(read.attachments[2].contentType, "text/plain");
    EXPECT_EQ(read.attachments[2].content, "Notizen über Köln\n");
    EXPECT_TRUE(built.bytes.contains("charset=utf-8; name=notes.txt") ||
                built.bytes.contains("name=notes.txt; charset=utf-8"));
}

// Two builds of identical mail at almost the same moment must get different Message-IDs, and an
// empty attachment list must give no attachment parts.
TEST(MessageBuilding, EveryMessageGetsItsOwnId) {
    OutgoingMail mail{"me@example.test", "a@example.test", {}, "s", "b", {}};
    const auto first = readMessage(buildMessage(mail, QDateTime::currentDateTime()).bytes);
    const auto second = readMessage(buildMessage(mail, QDateTime::currentDateTime()).bytes);
    EXPECT_NE(first.messageId, second.messageId);
    EXPECT_EQ(second.attachments.size(), 0);
}

// Both a text without an at sign and empty angle brackets must give no bytes and an error that
// quotes the offending text.
TEST(MessageBuilding, UnreadableAddressesAreRefused) {
    for (const QString& to : {QString("no at sign"), QString("<>")}) {
        OutgoingMail mail{"me@example.test", to, {}, "s", "b", {}};
        const BuiltMessage built = buildMessage(mail, QDateTime::currentDateTime());
        EXPECT_TRUE(built.bytes.isEmpty());
        EXPECT_TRUE(built.error.contains(to)) << built.error.toStdString();
    }
}

class ZipWriting : public ::testing::Test {
protected:
    // Creates any missing parent folders first. A failed open is recorded by EXPECT_TRUE, but the
    // path is still returned, so the test goes on.
    QString write(const QString& relative, const QByteArray& bytes) {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(ZipWriting, EntriesByBaseNameReadBackIdentical) {
    const QByteArray big = randomBytes(200000);
    const QStringList files = {write("a/one.bin", big), write("b/two words.txt", "text\n")};
    const QString archive = folder.filePath("out.zip");
    // A file already at the archive path checks that writeZip replaces it rather than failing or
    // appending.
    write("out.zip", "an older file that is replaced");
    ASSERT_EQ(zip::writeZip(archive, files), "");
    QProcess unzip;
    // The script prints each entry's name, compression type and uncompressed length, then whether
    // one.bin matches its source. Type 8 is zipfile's code for deflate, so both entries must be
    // compressed and named by base name only.
    unzip.start("/usr/bin/python3",
                {"-c",
                 "import sys, zipfile\n"
                 "z = zipfile.ZipFile(sys.argv[1])\n"
                 "for i in z.infolist(): print(i.filename, i.compress_type, len(z.read(i)))\n"
                 "print(z.read('one.bin') == open(sys.argv[2], 'rb').read())",
                 archive, files[0]});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.readAllStandardOutput(), "one.bin 8 200000\ntwo words.txt 8 5\nTrue\n");
}

// Each case must fail with an error that names its cause and leave no file at the archive path:
// two inputs sharing the base name x.txt, an input that does not exist, and a destination folder
// that was never created.
TEST_F(ZipWriting, RefusalsLeaveNoArchive) {
    struct Case {
        const char* what;
        QStringList files;
        QString archive;
        QString inError;
    };
    const Case cases[] = {
        {"same base name",
         {write("a/x.txt", "1"), write("b/x.txt", "2")},
         folder.filePath("dup.zip"),
         "\"x.txt\""},
        {"missing file",
         {folder.filePath("nothing.txt")},
         folder.filePath("missing.zip"),
         "nothing.txt"},
        {"folder gone", {write("c/y.txt", "3")}, folder.filePath("gone/z.zip"), "gone/z.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString error = zip::writeZip(c.archive, c.files);
        EXPECT_TRUE(error.contains(c.inError)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.archive));
    }
}

}  // namespace
}  // namespace quillon::mail
