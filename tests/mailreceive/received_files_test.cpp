/*
 * Tests writing received mail to disk. A multipart mail with path-like, empty, dotted and repeated
 * attachment names is received from the test server and saved into a folder, then the files under
 * its parent are checked for names and contents. writeMailPage is checked for its leading mark,
 * its policy line, its line endings and its failure on a missing folder.
 */
#include "mail/engine/received_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "mail/engine/mail_receiver.h"
#include "tests/mailreceive/fixture_mails.h"
#include "tests/mailreceive/mail_server.h"

namespace quillon::testing {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // Yields "<missing>" when the file cannot be opened, so a missing file never equals expected
    // content, not even empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesUnder(const QString& root) {
    QStringList found;
    // Walks every subfolder and includes hidden and system files, so a file written anywhere under
    // the root shows up in the sorted relative list.
    QDirIterator walk(root, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) found << QDir(root).relativeFilePath(walk.next());
    found.sort();
    return found;
}

TEST(ReceivedFiles, AttachmentsAreSavedByteIdenticalUnderCleanNamesInsideTheFolder) {
    Pop3TestServer& server = pop3Server();
    server.clear();
    QByteArray binary;
    // 31 is odd, so i * 31 taken modulo 256 hits each byte value in the first 256 steps; for
    // example i = 9 gives 279, which is stored as 23.
    for (int i = 0; i < 3000; ++i) binary.append(char(i * 31));
    server.drop("alice", multipartMail({
                             {"Content-Type: text/plain", "see attached"},
                             attachmentPart("../evil.txt", "ZXZpbA=="),
                             attachmentPart("/tmp/abs.txt", "YWJz"),
                             attachmentPart("..\\\\win.txt", "d2lu"),
                             attachmentPart("", "ZW1wdHk="),
                             attachmentPart("..", "ZG90cw=="),
                             attachmentPart("photo.jpg", binary.toBase64()),
                             {"Content-Type: text/plain; charset=utf-8; name=\"qp.txt\"\n"
                              "Content-Transfer-Encoding: quoted-printable\n"
                              "Content-Disposition: attachment; filename=\"qp.txt\"",
                              "line =C3=A9=\n=3D\nend"},
                             attachmentPart("same.txt", "Zmlyc3Q="),
                             attachmentPart("same.txt", "c2Vjb25k"),
                         }));
    ReceivedListModel list;
    MailReceiver receiver(list);
    QString error;
    ASSERT_TRUE(receiver.receive(aliceOn(server.plainPort()), &error)) << error.toStdString();
    const auto message = receiver.fetch(0, &error);
    ASSERT_TRUE(message);

    QStringList names;
    for (const ReceivedAttachment& attachment : message->attachments) names << attachment.name;
    // Directory parts are cut from the names. The empty name and ".." become attachment4 and
    // attachment5, after their fourth and fifth places, and the two same.txt names stay equal.
    EXPECT_EQ(names, QStringList({"evil.txt", "abs.txt", "win.txt", "attachment4", "attachment5",
                                  "photo.jpg", "qp.txt", "same.txt", "same.txt"}));

    QTemporaryDir data;
    // The attachment folder sits inside the temporary dir, so a file that escapes it still shows
    // up in filesUnder.
    const QString folder = data.filePath("EMailAttm");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const ReceivedAttachment& attachment : message->attachments) {
        EXPECT_TRUE(saveReceivedAttachment(folder, attachment, &error))
            << attachment.name.toStdString();
    }

    // Nine attachments give eight files because both same.txt parts go to one file, and the later
    // part's content is what remains.
    EXPECT_EQ(filesUnder(data.path()),
              QStringList({"EMailAttm/abs.txt", "EMailAttm/attachment4", "EMailAttm/attachment5",
                           "EMailAttm/evil.txt", "EMailAttm/photo.jpg", "EMailAttm/qp.txt",
                           "EMailAttm/same.txt", "EMailAttm/win.txt"}));
    EXPECT_EQ(contentOf(folder + "/photo.jpg"), binary);
    // The soft break "=" plus newline joins the lines, and the hard newline is written as CR LF.
    EXPECT_EQ(contentOf(folder + "/qp.txt"), "line \xC3\xA9=\r\nend");
    EXPECT_EQ(contentOf(folder + "/same.txt"), "second");
    EXPECT_EQ(contentOf(folder + "/evil.txt"), "evil");
    EXPECT_FALSE(QFile::exists("/tmp/abs.txt") && contentOf("/tmp/abs.txt") == "abs");
}

TEST(ReceivedFiles, ThePageFileIsUtf8WithAByteOrderMarkAndItsPolicyFirst) {
    QTemporaryDir data;
    const QString page = data.filePath("a.htm");
    // The policy is the first line; the message follows it line by line.
    const auto message = [&] {
        const QByteArray bytes = contentOf(page);
        return bytes.mid(bytes.indexOf('\n') + 1);
    };
    QString error;
    ASSERT_TRUE(writeMailPage(page, QString::fromUtf8("<p>Grüße</p>\r\nzwei\r\n"), &error));
    EXPECT_TRUE(contentOf(page).startsWith(
        "\xEF\xBB\xBF<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"));
    // CR LF in the page text is written as a lone LF.
    EXPECT_EQ(message(),
              "<p>Gr\xC3\xBC\xC3\x9F"
              "e</p>\nzwei\n");
    // Empty content still gets the policy line, with nothing after it.
    ASSERT_TRUE(writeMailPage(page, "", &error));
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(writeMailPage(data.filePath("gone/a.htm"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace quillon::testing
