// Sending a mail with a 10 MiB attachment to the local SMTP test server, side by side with the
// curl command line sending the same message bytes; and zipping ten 5 MiB files, side by side
// with the zip command. Run it with the server up:
//     tests/mailservers/with_smtp.sh ./build/bin/bench_mail_send
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "mail/engine/message_builder.h"
#include "platform/mail/smtp_client.h"
#include "platform/zip/zip_writer.h"

namespace {

// Also serves in dropReceived to pick out this benchmark's messages among the server's files.
constexpr const char* kSender = "bench@sender.test";

// Fills size / 4 32-bit words; every size used here is a multiple of four, so all bytes are
// written.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

int serverPort(bool tls) {
    // qEnvironmentVariableIntValue returns 0 when the variable is unset or not a number, which
    // serverAvailable takes as no server.
    return qEnvironmentVariableIntValue(tls ? "QUILLON_TEST_SMTPS_PORT" : "QUILLON_TEST_SMTP_PORT");
}

// The server keeps every message; the benchmark's own go again after each run.
void dropReceived() {
    const QDir folder(qEnvironmentVariable("QUILLON_TEST_SMTP_RECEIVED"));
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files)) {
        QFile json(folder.filePath(name));
        // Only files whose JSON mentions kSender are removed; unreadable ones and other senders'
        // messages stay.
        if (!json.open(QIODevice::ReadOnly) || !json.readAll().contains(kSender)) continue;
        json.close();
        QFile::remove(folder.filePath(name));
        // The .eml beside each matching .json shares its base name and goes too.
        QFile::remove(folder.filePath(QString(name).replace(".json", ".eml")));
    }
}

const QByteArray& tenMiB() {
    // Built on first use and shared by both send benchmarks, so the 10 MiB are generated once.
    static const QByteArray bytes = randomBytes(10 * 1024 * 1024, 1);
    return bytes;
}

quillon::mail::SmtpRequest request(bool tls) {
    quillon::mail::SmtpRequest r;
    r.host = "localhost";
    r.port = tls ? 465 : 25;
    r.connectTo = {QString("localhost:%1:127.0.0.1:%2").arg(r.port).arg(serverPort(tls))};
    r.user = "alice";
    r.password = "alicepw";
    r.from = kSender;
    r.recipients = {"friend@example.test"};
    return r;
}

bool serverAvailable(benchmark::State& state) {
    // Only the plain port is checked, for both the plain and the TLS runs.
    if (serverPort(false) > 0) return true;
    state.SkipWithError("no SMTP test server: run under tests/mailservers/with_smtp.sh");
    return false;
}

// The program's path: the message built with GMime from the file's bytes, then sent.
void BM_SendTenMiB_Quillon(benchmark::State& state) {
    if (!serverAvailable(state)) return;
    // The program's TLS check is pointed at the test CA file.
    qputenv("QUILLON_CA_FILE", qgetenv("QUILLON_TEST_CA_FILE"));
    // Arg 0 runs plain SMTP, Arg 1 SMTPS.
    const bool tls = state.range(0) != 0;
    for (auto _ : state) {
        // The message is built inside the loop, so its building is timed together with its
        // sending.
        quillon::mail::OutgoingMail mail{kSender, "friend@example.test",  {}, "ten MiB",
                                         "text",  {{"big.bin", tenMiB()}}};
        quillon::mail::SmtpRequest r = request(tls);
        r.message = quillon::mail::buildMessage(mail, QDateTime::currentDateTime()).bytes;
        const auto outcome = quillon::mail::sendSmtp(r);
        if (!outcome.ok) state.SkipWithError(outcome.error.toStdString().c_str());
    }
    dropReceived();
    // Throughput counts the 10 MiB of attachment per send, not the larger encoded message.
    state.SetBytesProcessed(state.iterations() * tenMiB().size());
}

// The curl command line sending the message bytes the program built.
void BM_SendTenMiB_CurlCommand(benchmark::State& state) {
    if (!serverAvailable(state)) return;
    const bool tls = state.range(0) != 0;
    QTemporaryDir folder;
    const QString file = folder.filePath("message.eml");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    // The message is built once before the loop, so curl's timing covers only the sending.
    out.write(quillon::mail::buildMessage(
                  {kSender, "friend@example.test", {}, "ten MiB", "text", {{"big.bin", tenMiB()}}},
                  QDateTime::currentDateTime())
                  .bytes);
    out.close();
    const quillon::mail::SmtpRequest r = request(tls);
    const QStringList arguments = {
        "-sS",
        "--url",
        QString("%1://localhost:%2").arg(tls ? "smtps" : "smtp").arg(r.port),
        "--connect-to",
        r.connectTo[0],
        "--cacert",
        qEnvironmentVariable("QUILLON_TEST_CA_FILE"),
        "-u",
        "alice:alicepw",
        "--mail-from",
        kSender,
        "--mail-rcpt",
        "friend@example.test",
        "-T",
        file};
    for (auto _ : state) {
        QProcess curl;
        curl.start("curl", arguments);
        // A run longer than 120 s or a nonzero exit marks the benchmark failed with curl's error
        // text.
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
            state.SkipWithError(curl.readAllStandardError().toStdString().c_str());
    }
    dropReceived();
    state.SetBytesProcessed(state.iterations() * tenMiB().size());
}

struct TenFiles {
    QTemporaryDir folder;
    QStringList paths;
    TenFiles() {
        for (int i = 0; i < 10; ++i) {
            paths << folder.filePath(QString("file%1.bin").arg(i));
            QFile file(paths.last());
            file.open(QIODevice::WriteOnly);
            // Half random, half repeating: photos and documents side by side.
            file.write(randomBytes(5 * 1024 * 1024 / 2, 10 + i));
            // The line is 27 bytes, so 2 621 440 / 27 + 1 = 97 091 copies give 2 621 457 bytes,
            // cut back to exactly 2 621 440.
            file.write(QByteArray("quillon zip benchmark line\n")
                           .repeated(5 * 1024 * 1024 / 2 / 27 + 1)
                           .left(5 * 1024 * 1024 / 2));
        }
    }
};

void BM_ZipTenFiveMiB_Quillon(benchmark::State& state) {
    TenFiles files;
    const QString archive = files.folder.filePath("out.zip");
    for (auto _ : state) {
        // An empty string means success; any other text becomes the error message.
        const QString error = quillon::zip::writeZip(archive, files.paths);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
    // Size of the last archive written, divided by 1 048 576 bytes per MiB.
    state.counters["archive_MiB"] = QFileInfo(archive).size() / 1048576.0;
}

void BM_ZipTenFiveMiB_ZipCommand(benchmark::State& state) {
    TenFiles files;
    const QString archive = files.folder.filePath("out.zip");
    for (auto _ : state) {
        // Removed first, because zip adds to an archive that already exists instead of starting a
        // new one.
        QFile::remove(archive);
        QProcess zip;
        // -j stores the files without their folder paths and -q keeps zip quiet.
        zip.start("zip", QStringList{"-q", "-j", archive} + files.paths);
        if (!zip.waitForFinished(120000) || zip.exitCode() != 0)
            state.SkipWithError("the zip command failed");
    }
    state.counters["archive_MiB"] = QFileInfo(archive).size() / 1048576.0;
}

}  // namespace

BENCHMARK(BM_SendTenMiB_Quillon)
    ->ArgName("tls")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_SendTenMiB_CurlCommand)
    ->ArgName("tls")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_ZipTenFiveMiB_Quillon)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipTenFiveMiB_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Unlike the other benchmarks here, no Qt application object is created before they run.
BENCHMARK_MAIN();
