/*
 * Tests the helpers that read and append the paired-keys file and build the text shown for a
 * device. A key is read as 64 hex digits at the start of a line, optionally followed by a space
 * and a name. Appending keeps the lines already there and writes each key only once. Names lose
 * their control characters, both when shown and when saved.
 */
#include "platform/link/service/paired_devices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quillon::devicelink;

namespace {

// 64 hex digits decode to a 32-byte key; kOtherKey is four copies of 16 digits, also 64.
const QByteArray kKey = QByteArray::fromHex(QByteArray(64, 'a'));
const QByteArray kOtherKey = QByteArray::fromHex(QByteArray("0123456789abcdef").repeated(4));

TEST(PairedKeys, ReadsOnlyWellFormedLines) {
    // Upper-case digits and CRLF endings are accepted, and the last line may lack a newline. 63 or
    // 65 digits, a non-hex digit or a leading # reject a line. Text over 300 KiB yields no keys,
    // even with a valid first line.
    const struct {
        QByteArray text;
        QSet<QByteArray> keys;
    } cases[] = {
        {QByteArray(64, 'a') + " QuillonApp1:phone\n", {kKey}},
        {QByteArray(64, 'A') + "\r\n", {kKey}},
        {QByteArray(64, 'a') + "\n" + kOtherKey.toHex() + " tablet", {kKey, kOtherKey}},
        {QByteArray(63, 'a') + "\n", {}},
        {QByteArray(65, 'a') + "\n", {}},
        {QByteArray(63, 'a') + "g\n", {}},
        {"# " + QByteArray(64, 'a') + "\n", {}},
        {QByteArray(64, 'a') + "\n" + QByteArray(300 * 1024, ' '), {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(pairedKeysFromText(row.text), row.keys) << row.text.left(80).toStdString();
}

TEST(PairedKeys, RemembersEachKeyOnceAndKeepsWhatIsThere) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kPairedKeysFile);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written without a final newline, so the append must add one before its own line.
        file.write(kOtherKey.toHex() + " tablet");
    }
    QString why;
    // The escape character and the U+202E mark are dropped from the saved name while the rest
    // stays; the second call with the same key appends nothing.
    ASSERT_TRUE(rememberPairedKey(path, kKey, "QuillonApp1:\x1b[2Jphone\u202e", &why))
        << why.toStdString();
    ASSERT_TRUE(rememberPairedKey(path, kKey, "QuillonApp1:phone", &why));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              kOtherKey.toHex() + " tablet\n" + kKey.toHex() + " QuillonApp1:[2Jphone\n");
    EXPECT_EQ(readPairedKeys(path), (QSet<QByteArray>{kKey, kOtherKey}));
    // No group or other read bits remain after the write.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(PairedKeys, DoesNotWriteOverAFileItCannotReadWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(kPairedKeysFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file too large to read whole makes rememberPairedKey return false with a reason, and the
    // file keeps its size.
    file.write(QByteArray(300 * 1024, ' '));
    file.close();
    QString why;
    EXPECT_FALSE(rememberPairedKey(path, kKey, "phone", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(QFile(path).size(), 300 * 1024);
}

TEST(PairingQuestion, NamesTheDeviceWithoutItsControlCharacters) {
    // Control characters such as the bell and U+202E are dropped from the name.
    EXPECT_EQ(pairingQuestion("QuillonApp1:\a\u202ephone", "3FA2 09BC 77D1 E054"),
              "Pair with QuillonApp1:phone?\nKey: 3FA2 09BC 77D1 E054");
    // fromLine drops the line break. A name longer than 100 characters is cut to 100 followed by
    // an ellipsis, so 150 x's show as 100.
    EXPECT_EQ(fromLine("QuillonApp1:pho\nne"), "From: QuillonApp1:phone");
    EXPECT_EQ(fromLine(QString(150, 'x')), "From: " + QString(100, 'x') + "…");
}

}  // namespace
