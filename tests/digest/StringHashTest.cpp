/*
 * Checks mod_Hash::GetStringHash on the RFC 1319–1321 suites and the FIPS 180 messages, under both
 * settings of Settings.LowerHash. The tests also pin how the function picks the algorithm from the
 * family flag and the index, and how it turns text into bytes with and without unicode mode.
 * Results are compared as upper-case hex. Vector names its text indirectly, and Message expands
 * the names alnum, digits and fips448 into the long texts before hashing.
 */
#include "TestSupport.h"
#include "digest/mod_Hash.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
    // True selects the MD family, where the vectors put MD5 at index 0, MD4 at 1 and MD2 at 2;
    // false selects the SHA family, with SHA1, SHA256, SHA384 and SHA512 at indexes 0 to 3.
    bool mdFamily;
    int index;
    const char* text;
    const char* digest; // lower case, as published
};

const QString Alnum = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
// Eight copies of the ten digits make 80 characters, the last message of the RFC suites.
const QString Digits = QStringLiteral("1234567890").repeated(8);
const QString Fips448 = QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");

// The test suites of RFC 1321 (MD5), RFC 1320 (MD4), RFC 1319 (MD2) and the
// FIPS 180 messages "abc" and the 448-bit message.
const Vector Vectors[] = {
    {true, 0, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {true, 0, "a", "0cc175b9c0f1b6a831c399e269772661"},
    {true, 0, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {true, 0, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {true, 0, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {true, 0, "alnum", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {true, 0, "digits", "57edf4a22be3c955ac49da2e2107b67a"},
    {true, 1, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
    {true, 1, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
    {true, 1, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
    {true, 1, "message digest", "d9130a8164549fe818874806e1c7014b"},
    {true, 1, "abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
    {true, 1, "alnum", "043f8582f241db351ce627e153e7f0e4"},
    {true, 1, "digits", "e33b4ddc9c38f2199c3e7b164fcc0536"},
    {true, 2, "", "8350e5a3e24c153df2275c9f80692773"},
    {true, 2, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
    {true, 2, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
    {true, 2, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
    {true, 2, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
    {true, 2, "alnum", "da33def2a42df13975352846c30338cd"},
    {true, 2, "digits", "d5976f79d83d3a0dc9806c3c66f3efd8"},
    {false, 0, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {false, 0, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {false, 0, "fips448", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {false, 1, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {false, 1, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {false, 1, "fips448", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {false, 2, "", "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
    {false, 2, "abc", "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {false, 2, "fips448", "3391fdddfc8dc7393707a65b1b4709397cf8b1d162af05abfe8f450de5f36bc6b0455a8520bc4e6f5fe95b1fe3c8452b"},
    {false, 3, "", "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {false, 3, "abc", "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {false, 3, "fips448", "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a71dd70354ec631238ca3445"},
};

QString Message(const char* name)
{
    // Names are matched exactly; any other text, the empty one included, is hashed as written.
    const QString text = QString::fromLatin1(name);
    if (text == u"alnum")
        return Alnum;
    if (text == u"digits")
        return Digits;
    if (text == u"fips448")
        return Fips448;
    return text;
}

TEST(GetStringHash, PublishedVectorsInUpperCaseWhateverLowerHashSays)
{
    // Both settings expect the same upper-case digest, so a GetStringHash that followed LowerHash
    // would fail the lower pass.
    for (const bool lower : {false, true}) {
        Settings.LowerHash = lower;
        for (const Vector& v : Vectors) {
            // The last argument, false, selects the non-unicode mode, in which these ASCII texts
            // are hashed one byte per character.
            EXPECT_EQ(mod_Hash::GetStringHash(Message(v.text), v.mdFamily, v.index, false),
                      QString::fromLatin1(v.digest).toUpper())
                << (v.mdFamily ? "MD " : "SHA ") << v.index << " of \"" << v.text << "\"";
        }
    }
    // EXPECT_EQ does not end the test on failure, so this reset is always reached and later tests
    // start from LowerHash false.
    Settings.LowerHash = false;
}

TEST(GetStringHash, IndexesPastTheFamilyGiveMd2AndSha512)
{
    // Index 7 lies past the three MD kinds and gives the same digest as index 2, which is MD2.
    EXPECT_EQ(mod_Hash::GetStringHash("abc", true, 7, false), mod_Hash::GetStringHash("abc", true, 2, false));
    EXPECT_EQ(mod_Hash::GetStringHash("abc", false, 9, false), mod_Hash::GetStringHash("abc", false, 3, false));
    // A negative index in the SHA family also gives the digest of index 3, which is SHA512.
    EXPECT_EQ(mod_Hash::GetStringHash("abc", false, -1, false), mod_Hash::GetStringHash("abc", false, 3, false));
}

TEST(GetStringHash, UnicodeModeHashesUtf16LittleEndian)
{
    // MD5 of the six bytes 61 00 62 00 63 00, as md5sum gives it.
    EXPECT_EQ(mod_Hash::GetStringHash("abc", true, 0, true), "CE1473CF80C6B3FDA8E3DFC006ADC315");
    // The empty text gives the empty-message digest in either mode.
    EXPECT_EQ(mod_Hash::GetStringHash("", true, 0, true), "D41D8CD98F00B204E9800998ECF8427E");
    // Characters outside the Latin range survive the trip: U+4E2D U+6587 as 2D 4E 87 65.
    EXPECT_EQ(mod_Hash::GetStringHash(QStringLiteral("中文"), true, 0, true), "73C6C8CD2F94355EF015E5265D5E65B1");
    // A lone surrogate cannot cross UTF-8 and comes back as "?" (3F 00).
    EXPECT_EQ(mod_Hash::GetStringHash(QString(QChar(0xD800)), true, 0, true), "8B5DC2D9D601605E8F7E231F8C9464EB");
}

TEST(GetStringHash, TextStopsAtItsFirstNulWithoutUnicode)
{
    const QString startsWithNul = QString(QChar(u'\0')) + QStringLiteral("abc");
    // The cut falls at position 0, so the text is empty and gives the empty-message MD5 listed in
    // Vectors.
    EXPECT_EQ(mod_Hash::GetStringHash(startsWithNul, true, 0, false), "D41D8CD98F00B204E9800998ECF8427E");
    const QString nulInside = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    // The cut falls at position 2 and leaves "ab"; the "cd" after the NUL adds nothing.
    EXPECT_EQ(mod_Hash::GetStringHash(nulInside, true, 0, false), mod_Hash::GetStringHash("ab", true, 0, false));
}

TEST(GetStringHash, NonAsciiTextIsHashedAsUtf8)
{
    // printf 'é' | md5sum (the two bytes C3 A9).
    EXPECT_EQ(mod_Hash::GetStringHash(QStringLiteral("é"), true, 0, false), "66DDCD97CFDEABB2F6FB8A999B4BC76F");
}

} // namespace
