/*
 * Checks every digest kind against published test vectors, and checks that bytes fed in pieces
 * give the same digest as the whole message. Each Vector names its message indirectly: Message
 * turns the name into bytes, DigestEngine::DigestBytes hashes them, and Hex turns the result into
 * lower-case text to compare with the published value. The first test also requires at least one
 * vector for each entry of DigestKinds, so a kind added without a vector fails it. The piece test
 * drives MakeHasher's Update and Final directly and compares the result with DigestBytes on a
 * 5000-byte sanity buffer.
 */
#include "digest/DigestEngine.h"
#include "digest/Hasher.h"
#include "digest/mod_Hash.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// The xxHash project's sanity buffer: byte i is the top byte of
// 2654435761 * 11400714785074694797^i, modulo 2^64.
QByteArray XxhSanityBuffer(int length)
{
    // Uninitialized skips filling because the loop below writes every one of the length bytes; a
    // length of 0 gives an empty buffer and the loop never runs.
    QByteArray buffer(length, Qt::Uninitialized);
    quint64 generator = 2654435761u;
    for (int i = 0; i < length; ++i) {
        // The byte is taken before the multiply, so byte 0 comes from the starting value itself,
        // which matches the exponent 0 in the rule above.
        buffer[i] = static_cast<char>(generator >> 56);
        generator *= 11400714785074694797ull;
    }
    return buffer;
}

QByteArray Message(std::string_view name)
{
    // Named messages are checked first, so a literal text equal to one of these names can never be
    // hashed as itself.
    if (name == "fips448")
        return "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // A name such as "xxh222" keeps the digits after the three-letter prefix, so std::stoi gives
    // 222 and the buffer is 222 bytes long; "xxh0" gives an empty buffer.
    if (name.starts_with("xxh"))
        return XxhSanityBuffer(std::stoi(std::string(name.substr(3))));
    // Any other name is the message itself, the empty string included, which hashes zero bytes.
    return QByteArray(name.data(), qsizetype(name.size()));
}

struct Vector {
    DigestKind kind;
    std::string_view message; // the text itself, "fips448", or "xxhN": N bytes of xxHash's sanity buffer
    std::string_view digest;  // lower case, as published
};

// FIPS 180-4 examples (SHA-224, SHA-512/256), FIPS 202 examples (SHA3),
// RFC 7693 appendices A and B (BLAKE2b-512, BLAKE2s-256), the xxHash
// project's XXH128 sanity values (high half first, as xxh128sum writes), and
// one published value for each of the eight first kinds.
constexpr Vector Vectors[] = {
    {DigestKind::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {DigestKind::MD4, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
    {DigestKind::MD2, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
    {DigestKind::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {DigestKind::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {DigestKind::SHA384, "abc",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {DigestKind::SHA512, "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e"
     "2a9ac94fa54ca49f"},
    {DigestKind::CRC32, "123456789", "cbf43926"},
    {DigestKind::SHA224, "", "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
    {DigestKind::SHA224, "abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {DigestKind::SHA224, "fips448", "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {DigestKind::SHA512_256, "abc", "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23"},
    {DigestKind::SHA512_256, "", "c672b8d1ef56ed28ab87c3622c5114069bdd3ad7b8f9737498d0c01ecef0967a"},
    {DigestKind::SHA3_256, "", "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {DigestKind::SHA3_256, "abc", "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {DigestKind::SHA3_256, "fips448", "41c0dba2a9d6240849100376a8235e2c82e1b9998a999e21db32dd97496d3376"},
    {DigestKind::SHA3_512, "",
     "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e3"
     "01758586281dcd26"},
    {DigestKind::SHA3_512, "abc",
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5a5"
     "6592f8274eec53f0"},
    {DigestKind::SHA3_512, "fips448",
     "04a371e84ecfb5b8b77cb48610fca8182dd457ce6f326a0fd3d7ec2f1e91636dee691fbe0c985302ba1b0d8dc78c086346b533b49c030d99"
     "a27daf1139d6e75e"},
    {DigestKind::BLAKE2b_512, "abc",
     "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925a"
     "b92386edd4009923"},
    {DigestKind::BLAKE2s_256, "abc", "508c5e8c327c14e2e1a72ba34eeb452f37458b209ed63a294d999b4c86675982"},
    {DigestKind::XXH3_128, "xxh0", "99aa06d3014798d86001c324468d497f"},
    {DigestKind::XXH3_128, "xxh1", "a6cd5e9392000f6ac44bdff4074eecdb"},
    {DigestKind::XXH3_128, "xxh6", "082afe0b8162d12a3e7039bdda43cfc6"},
    {DigestKind::XXH3_128, "xxh12", "6e3efd8fc7802b18061a192713f69ad9"},
    {DigestKind::XXH3_128, "xxh24", "0ce966e4678d37611e7044d28b1b901d"},
    {DigestKind::XXH3_128, "xxh48", "a002ac4e5478227ef942219aed80f67b"},
    {DigestKind::XXH3_128, "xxh81", "4952f58181ab00425e8bafb9f95fb803"},
    {DigestKind::XXH3_128, "xxh222", "337e09641b948717f1aebd597cec6b3a"},
    {DigestKind::XXH3_128, "xxh403", "1b6de21e332dd73dcdeb804d65c6dea4"},
    {DigestKind::XXH3_128, "xxh512", "18d2d110dcc9bca1617e49599013cb6b"},
    {DigestKind::XXH3_128, "xxh2048", "f736557fd47073a5dd59e2c3a5f038e0"},
    {DigestKind::XXH3_128, "xxh2240", "ccb134fbfa7ce49d6e73a90539cf2948"},
    {DigestKind::XXH3_128, "xxh2367", "e89c0f6ff369b427cb37aeb9e5d361ed"},
};

// QByteArray::toHex writes lower-case digits, which is why every published digest in Vectors is
// stored in lower case.
QString Hex(const QByteArray& digest) { return QString::fromLatin1(digest.toHex()); }

TEST(DigestKinds, EveryKindGivesThePublishedValuesAtItsLength)
{
    for (const DigestKindInfo& info : DigestKinds) {
        // Counts this kind's vectors so that a kind with none fails below instead of passing
        // silently.
        int checked = 0;
        for (const Vector& v : Vectors) {
            if (v.kind != info.kind)
                continue;
            ++checked;
            const QByteArray digest = DigestEngine::DigestBytes(Message(v.message), v.kind);
            EXPECT_EQ(Hex(digest), QString::fromLatin1(v.digest.data(), v.digest.size()))
                << info.name << " of " << v.message;
            // The length is checked against the digestBytes of DigestKinds, so the table and the
            // engine must agree for every vector.
            EXPECT_EQ(digest.size(), info.digestBytes) << info.name;
        }
        EXPECT_GT(checked, 0) << info.name << " has no published value here";
    }
}

// As RHash's tests do: the digest may not depend on how the bytes are cut.
TEST(DigestKinds, TheDigestDoesNotDependOnHowTheBytesArrive)
{
    const QByteArray message = XxhSanityBuffer(5000);
    for (const DigestKindInfo& info : DigestKinds) {
        const QByteArray whole = DigestEngine::DigestBytes(message, info.kind);
        // A piece of 1 feeds single bytes, and 1000 feeds five equal slices; for 7 the last slice
        // starts at 4998 and holds 2 bytes, and for 64 it starts at 4992 and holds 8.
        for (const qsizetype piece : {1, 7, 64, 1000}) {
            const std::unique_ptr<Hasher> hasher = MakeHasher(info.kind);
            // A kind that MakeHasher cannot build stops this test here rather than dereferencing a
            // null hasher.
            ASSERT_TRUE(hasher) << info.name;
            for (qsizetype at = 0; at < message.size(); at += piece)
                hasher->Update(QByteArrayView(message).sliced(at, std::min(piece, message.size() - at)));
            EXPECT_EQ(Hex(hasher->Final()), Hex(whole)) << info.name << " in pieces of " << piece;
        }
    }
}

// One million "a", the long message of FIPS 180 and FIPS 202.
TEST(DigestKinds, OneMillionA)
{
    // The table above holds messages of at most 2367 bytes; this million-byte message is checked
    // only for the two kinds listed here.
    const QByteArray million(1000000, 'a');
    const std::pair<DigestKind, const char*> known[] = {
        {DigestKind::SHA224, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},
        {DigestKind::SHA3_256, "5c8875ae474a3634ba4fd55ec85bffd661f32aca75c6d699d0cdcb6c115891c1"},
    };
    for (const auto& [kind, digest] : known)
        EXPECT_EQ(Hex(DigestEngine::DigestBytes(million, kind)), digest) << InfoOf(kind).name;
}

} // namespace
