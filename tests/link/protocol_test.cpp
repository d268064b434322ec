/*
 * Checks the link's building blocks without running a Manager: frame encoding and reassembly,
 * control-message parsing, the pairing proof and port-range settings. Frames go into a FrameReader
 * in pieces and are drained with next() until it returns nothing. broken() reports input the
 * reader refuses for good.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "platform/link/frame.h"
#include "platform/link/pairing_proof.h"
#include "platform/link/settings.h"
#include "tests/link/link_fixture.h"

namespace quillon::link::testing {
namespace {

TEST(LinkFrames, ReassemblesFramesWhateverTheReadsCutThem) {
    // Four frames: a ping control, an empty data frame, a data frame of the largest allowed chunk,
    // and a goodbye control.
    const QByteArray stream = encodeControl({{"type", "ping"}}) + encodeData("") +
                              encodeData(QByteArray(kMaxChunkBytes, 'z')) +
                              encodeControl({{"type", "goodbye"}});
    // Steps of 1 and 3 bytes split headers and payloads, 4096 splits the large chunk, and the last
    // step delivers the whole stream at once.
    for (qsizetype step : {qsizetype(1), qsizetype(3), qsizetype(4096), stream.size()}) {
        FrameReader reader;
        QList<Frame> frames;
        for (qsizetype offset = 0; offset < stream.size(); offset += step) {
            // After each piece every complete frame is drained, since one piece can finish several
            // frames.
            reader.append(stream.mid(offset, step));
            while (std::optional<Frame> frame = reader.next()) frames.append(*frame);
        }
        ASSERT_EQ(frames.size(), 4) << "step " << step;
        EXPECT_EQ(parseControl(frames[0].payload)->value("type").toString(), "ping");
        EXPECT_EQ(frames[1].kind, FrameKind::Data);
        EXPECT_TRUE(frames[1].payload.isEmpty());
        EXPECT_EQ(frames[2].payload.size(), kMaxChunkBytes);
        EXPECT_EQ(parseControl(frames[3].payload)->value("type").toString(), "goodbye");
        EXPECT_FALSE(reader.broken());
    }
}

TEST(LinkFrames, BreaksOnUnknownKindsAndOversizedLengths) {
    // A header is one kind byte followed by a big-endian 32-bit length.
    auto header = [](quint8 kind, quint32 length) {
        QByteArray bytes(kFrameHeaderBytes, Qt::Uninitialized);
        bytes[0] = char(kind);
        qToBigEndian(length, bytes.data() + 1);
        return bytes;
    };
    // Kind 0, kind 3, a control length one over its limit, a data length one over its limit, and
    // the largest 32-bit length.
    for (const QByteArray& bad :
         {header(0, 0), header(3, 1), header(1, quint32(kMaxControlBytes) + 1),
          header(2, quint32(kMaxChunkBytes) + 1), header(1, 0xffffffff)}) {
        FrameReader reader;
        reader.append(bad);
        EXPECT_FALSE(reader.next().has_value());
        EXPECT_TRUE(reader.broken()) << bad.toHex().toStdString();
        reader.append(encodeControl({{"type", "ping"}}));
        EXPECT_FALSE(reader.next().has_value()) << "a broken reader stays broken";
    }
}

TEST(LinkFrames, AcceptsOnlyJsonObjectsWithATypeAsControl) {
    EXPECT_TRUE(parseControl(R"({"type":"hello","x":1})").has_value());
    // Empty, truncated, array, bare string, numeric type, and an object without type are all
    // refused.
    for (const char* bad : {"", "{", "[]", "\"type\"", R"({"type":1})", R"({"kind":"hello"})"})
        EXPECT_FALSE(parseControl(bad).has_value()) << bad;
}

TEST(LinkPairingProof, BindsTheNonceBothManagersAndBothKeys) {
    // The fields are the nonce, the accepting id, the pairing id and the two keys.
    const ProofContext context{randomBytes(32), "accepting", "pairing", "key-a", "key-p"};
    const QByteArray proof = pairingProof("8061", context);
    EXPECT_EQ(proof.size(), 32);
    EXPECT_TRUE(proofMatches(proof, pairingProof("8061", context)));
    EXPECT_FALSE(proofMatches(proof, QByteArray()));
    EXPECT_FALSE(proofMatches(proof, pairingProof("8062", context)));
    // A proof made for one pairing is worth nothing for any other.
    const QList<ProofContext> others{
        {randomBytes(32), "accepting", "pairing", "key-a", "key-p"},
        {context.nonce, "other", "pairing", "key-a", "key-p"},
        {context.nonce, "accepting", "other", "key-a", "key-p"},
        {context.nonce, "pairing", "accepting", "key-a", "key-p"},
        {context.nonce, "accepting", "pairing", "key-x", "key-p"},
        {context.nonce, "accepting", "pairing", "key-a", "key-x"},
        {context.nonce, "accepting", "pairin", "gkey-a", "key-p"},
    };
    // Each context changes one thing: a new nonce, either id, the two ids swapped, either key, or
    // the boundary between pairing id and first key moved so the joined text reads the same.
    for (const ProofContext& other : others)
        EXPECT_FALSE(proofMatches(proof, pairingProof("8061", other)))
            << other.acceptingId.toStdString() << ' ' << other.pairingId.toStdString();
}

TEST(LinkSettingsTest, ReadsPortRanges) {
    struct Case {
        const char* text;
        bool accepted;
        quint16 first;
        quint16 last;
    };
    // At most 64 ports: 1-64 passes and 1-65 fails. Reversed bounds, port 0, a port past 65535, a
    // single number, letters and empty text are refused, and surrounding spaces are ignored.
    for (const Case& c :
         {Case{"47000-47009", true, 47000, 47009}, Case{" 5-5 ", true, 5, 5},
          Case{"1-64", true, 1, 64}, Case{"1-65", false, 0, 0}, Case{"9-8", false, 0, 0},
          Case{"0-3", false, 0, 0}, Case{"65535-65536", false, 0, 0}, Case{"12", false, 0, 0},
          Case{"a-b", false, 0, 0}, Case{"", false, 0, 0}}) {
        LinkSettings settings;
        const quint16 defaultFirst = settings.firstPort;
        EXPECT_EQ(settings.setPortRange(c.text), c.accepted) << c.text;
        // A refused range leaves the default first port unchanged.
        EXPECT_EQ(settings.firstPort, c.accepted ? c.first : defaultFirst) << c.text;
        if (c.accepted) {
            EXPECT_EQ(settings.lastPort, c.last) << c.text;
        }
    }
}

TEST(LinkSettingsTest, TakesLoopbackAndPortsFromTheEnvironment) {
    const QByteArray before = qgetenv("QUILLON_LINK_PORTS");
    qputenv("QUILLON_LINK_PORTS", "47100-47103");
    const LinkSettings pinned = LinkSettings::fromEnvironment();
    // Restored right after reading, so later tests see the run's own range.
    qputenv("QUILLON_LINK_PORTS", before);
    EXPECT_TRUE(pinned.loopbackOnly);  // the test main pins the whole program to loopback
    EXPECT_EQ(pinned.firstPort, 47100);
    EXPECT_EQ(pinned.lastPort, 47103);
}

}  // namespace
}  // namespace quillon::link::testing
