// Names of attached local files, however hostile, go out as exactly one part each with exactly
// its own headers, read back by an independent parser from what a real SMTP server received.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include "mail/engine/mail_transport.h"
#include "tests/mailsend/smtp_test_server.h"
#include "tests/support/qt_printers.h"

namespace quillon::mail {
namespace {

using testing::SmtpTestServer;

// Python's own mail parser, so that GMime does not read back what GMime wrote.
const char* const kReadBack = R"(
import email, email.policy, json, sys
message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
parts = []
for part in message.iter_parts():
    parts.append({"headers": list(part.keys()), "filename": part.get_filename(),
                  "content": part.get_payload(decode=True).decode("latin-1"),
                  "defects": [str(d) for d in part.defects]})
print(json.dumps({"headers": list(message.keys()), "parts": parts,
                  "defects": [str(d) for d in message.defects]}))
)";

// Runs kReadBack in python3 with the message on stdin. Closing the write channel ends the script's
// read() of stdin. A run over 30 s counts as a failure but the test goes on, with stderr in the
// output. Output that is not JSON gives an empty object, so the checks after it fail rather than
// crash.
QJsonObject readBack(const QByteArray& bytes) {
    QProcess python;
    python.start("/usr/bin/python3", {"-c", kReadBack});
    python.write(bytes);
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(30000)) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A value that is not an array gives an empty list, and any item that is not a string becomes an
// empty string. Either way a comparison with the expected names fails visibly.
QStringList stringsOf(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& item : value.toArray()) strings << item.toString();
    return strings;
}

// Takes the list by value, so the caller's copy keeps its order. Header lists are then compared as
// sets, whatever order the writer used.
QStringList sorted(QStringList strings) {
    strings.sort();
    return strings;
}

// Each case pairs the name a file has on disk with the name the part must carry after cleaning.
// Control characters, line breaks and the right-to-left override are dropped, and only the last
// backslash-separated segment is kept. Quotes, semicolons and non-ASCII text go through unchanged.
// A name that cleans down to nothing becomes "attachment11", and 11 is that case's position in the
// list.
TEST(AttachmentNameHeaders, HostileFileNamesYieldOnePartEachUnderTheCleanedName) {
    ASSERT_TRUE(SmtpTestServer::available()) << SmtpTestServer::missingHint().toStdString();
    struct Case {
        QString onDisk;
        QString sentAs;
    };
    // 240 x's plus ".txt" make 244 characters. 120 ü's plus ".txt" make 124 characters but 244
    // bytes in UTF-8. Both must come back whole, so neither a character count nor a byte count may
    // shorten a name of that size.
    const QString longAscii = QString(240, 'x') + ".txt";
    const QString longUmlauts = QString(120, QChar(0xFC)) + ".txt";
    const Case cases[] = {
        {"report\r\nX-Injected: yes.txt", "reportX-Injected: yes.txt"},
        {"a\nContent-Type: text\n\n<b>bold.txt", "aContent-Type: text<b>bold.txt"},
        {QString::fromUtf8("bell\x07 esc\x1b[31m del\x7f tab\t c1\xC2\x85.bin"),
         "bell esc[31m del tab c1.bin"},
        {"say \"hi\"; filename=evil.exe", "say \"hi\"; filename=evil.exe"},
        {"semi;colon=\"x\";.dat", "semi;colon=\"x\";.dat"},
        {"C:\\evil\\name.txt", "name.txt"},
        {QString::fromUtf8("Grüße – 报告 ✓.pdf"), QString::fromUtf8("Grüße – 报告 ✓.pdf")},
        {QString::fromUtf8("invoice\xE2\x80\xAEtxt.exe"), "invoicetxt.exe"},
        {longAscii, longAscii},
        {longUmlauts, longUmlauts},
        {"\r\n", "attachment11"},
    };

    // The folder and every file in it are removed when the test ends.
    QTemporaryDir folder;
    SendJob job;
    // The random address lets receivedFrom pick out this run's message from everything else the
    // shared server holds.
    const QString sender = QUuid::createUuid().toString(QUuid::WithoutBraces) + "@names.test";
    job.mail = {sender, "friend@example.test", {}, "names", "see the files", {}};
    job.server = {"localhost", 25, SmtpLogin::None, {}, {}, {}, {}, {}, {}};
    // Files get "part 1", "part 2" and so on in case order, so each part's content later proves
    // which file it came from.
    int index = 0;
    for (const Case& c : cases) {
        // On Linux a backslash, a CR or a bell byte is an ordinary character in a file name. Each
        // case is therefore one real file in the folder, and the assert message names the case
        // that could not be created.
        QFile file(folder.filePath(c.onDisk));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.sentAs.toStdString();
        file.write("part " + QByteArray::number(++index));
        job.attachments.append({file.fileName(), file.fileName(), {}});
    }
    // The route points the message, which is addressed to localhost port 25, at the test server's
    // open port on 127.0.0.1.
    const QString route = QString("localhost:25:127.0.0.1:%1").arg(SmtpTestServer::openPort());
    // The transport copies the order and sets only its connection route, leaving everything else
    // the job built untouched.
    const SendResult result = carryOut(job, [route](const SendOrder& order) {
        SendOrder routed = order;
        routed.server.connectTo = {route};
        return sendOverSmtp(routed);
    });
    // An empty error string means the send went through.
    ASSERT_EQ(result.error, "");

    const auto received = SmtpTestServer::receivedFrom(sender);
    ASSERT_EQ(received.size(), 1);
    const QJsonObject read = readBack(received[0].bytes);
    // A defect reported by Python's parser, such as a broken header line, fails the test here or
    // at the part level below.
    EXPECT_EQ(stringsOf(read["defects"]), QStringList());
    // The exact top-level header set: a header injected through a file name would show up as an
    // extra entry.
    EXPECT_EQ(sorted(stringsOf(read["headers"])),
              QStringList({"Content-Type", "Date", "From", "MIME-Version", "Message-Id", "Reply-To",
                           "Subject", "To"}));
    const QJsonArray parts = read["parts"].toArray();
    // Part 0 is the message text, and the attachments follow in case order, hence one more part
    // than there are cases.
    ASSERT_EQ(parts.size(), 1 + std::size(cases));
    index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentAs.toStdString());
        // The pre-increment skips the text part, so case N meets part N, whose content must read
        // "part N".
        const QJsonObject part = parts[++index].toObject();
        EXPECT_EQ(part["filename"].toString(), c.sentAs);
        // Exactly three headers per part. A name carrying CR/LF that split into a header of its
        // own would add a fourth.
        EXPECT_EQ(
            sorted(stringsOf(part["headers"])),
            QStringList({"Content-Disposition", "Content-Transfer-Encoding", "Content-Type"}));
        // Proves each part carries its own file's bytes, with no two names merged into one part
        // and none sent twice.
        EXPECT_EQ(part["content"].toString(), "part " + QString::number(index));
        EXPECT_EQ(stringsOf(part["defects"]), QStringList());
    }
}

}  // namespace
}  // namespace quillon::mail
