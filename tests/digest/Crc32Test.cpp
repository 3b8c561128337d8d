/*
 * Tests cls_CRC32: checksums of texts, switching to CRC-16, a register that runs across several
 * pieces, reading and writing that register, and file checksums checked against rhash.
 * Settings.LowerHash is a global, so each test that sets it turns it off again before it ends.
 */
#include "TestSupport.h"
#include "digest/cls_CRC32.h"
#include "list/RunState.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc32, TextsGiveThePublishedCheckValues)
{
    struct Case {
        const char* text;
        bool unicode;
        const char* crc;
    };
    // Results always have eight digits, so "ob" gives 000065E3. The unicode flag changes the bytes
    // summed, so "abc" gives a different value with it. An empty text gives 00000000 either way.
    const Case cases[] = {
        {"123456789", false, "CBF43926"}, {"abc", false, "352441C2"}, {"a", false, "E8B7BE43"},
        {"ae", false, "00E7DDCE"},        {"ob", false, "000065E3"},  {"abc", true, "AD957AB0"},
        {"", false, "00000000"},          {"", true, "00000000"},
    };
    cls_CRC32 crc;
    Settings.LowerHash = true; // texts stay upper case regardless
    for (const Case& c : cases)
        EXPECT_EQ(crc.GetCRC32Hash_String(c.text, c.unicode), c.crc) << c.text << " unicode " << c.unicode;
    Settings.LowerHash = false;
}

TEST(Crc32, AlgorithmSwitchesToCrc16AndReadsBackAsFlag)
{
    cls_CRC32 crc;
    // A new object reads -1, and setting 5 still reads -1; only 0 reads 0 and selects CRC-16.
    EXPECT_EQ(crc.Algorithm(), -1);
    crc.Algorithm(5);
    EXPECT_EQ(crc.Algorithm(), -1);
    crc.Algorithm(0);
    EXPECT_EQ(crc.Algorithm(), 0);
    // CRC-16/XMODEM check value.
    EXPECT_EQ(crc.GetCRC32Hash_String("123456789", false), "000031C3");
    crc.Algorithm(1);
    EXPECT_EQ(crc.GetCRC32Hash_String("123456789", false), "CBF43926");
}

TEST(Crc32, RegisterRunsAcrossPiecesUntilCleared)
{
    for (const int algorithm : {1, 0}) {
        cls_CRC32 crc;
        crc.Algorithm(algorithm);
        // CalculateBytes gives the whole checksum, which the pieces below must reproduce.
        const int whole = crc.CalculateBytes("123456789");
        crc.Clear();
        crc.AddBytes("1234");
        // An empty piece returns the current value and leaves the register as it is.
        EXPECT_EQ(crc.AddBytes(QByteArrayView()), crc.Value()) << "an empty piece changes nothing";
        EXPECT_EQ(crc.AddString("56789"), whole) << "algorithm " << algorithm;
        EXPECT_EQ(crc.CalculateBytes("123456789"), whole) << "CalculateBytes starts afresh";
    }
    cls_CRC32 crc;
    // The default is CRC-32; the cast makes the unsigned check value the negative int that is
    // returned.
    EXPECT_EQ(crc.CalculateBytes("123456789"), static_cast<int>(0xCBF43926u));
}

TEST(Crc32, ValueReadsTheInvertedRegisterAndWritesItAsIs)
{
    cls_CRC32 crc;
    crc.Clear();
    // After Clear the value reads 0, and writing 0 reads back as -1: reading inverts the register,
    // while writing stores it unchanged.
    EXPECT_EQ(crc.Value(), 0);
    crc.Value(0);
    EXPECT_EQ(crc.Value(), -1);
    // Writing a register and going on continues from it: the register after
    // "1234" (before inversion) followed by "56789" gives the whole checksum.
    const int afterFirst = crc.CalculateBytes("1234");
    // Value reads the register inverted, so writing back ~afterFirst restores the raw register and
    // the next bytes continue from it.
    crc.Value(static_cast<qint64>(~static_cast<quint32>(afterFirst)));
    EXPECT_EQ(crc.AddBytes("56789"), static_cast<int>(0xCBF43926u));
    crc.Algorithm(0);
    crc.Value(0x12345);
    // Under CRC-16 only the low 16 bits are kept: 0x12345 reads back as 0x2345.
    EXPECT_EQ(crc.Value(), 0x2345);
}

TEST(Crc32, FileChecksumsMatchRhashAndFailuresGiveStar)
{
    TempDir dir;
    cls_CRC32 crc;
    // Sizes span 32 MiB by one byte either way.
    for (const qint64 size : {qint64(0), qint64(1), qint64(33554431), qint64(33554432), qint64(33554433)}) {
        const QString path = dir.Write(QStringLiteral("f%1").arg(size), PatternBytes(size));
        // rhash prints lower case, while the default output is upper case.
        EXPECT_EQ(crc.GetCRC32Hash_File(path), ToolDigest("rhash", {"--simple", "--crc32"}, path).toUpper())
            << size;
        EXPECT_EQ(RunState.LastError, "");
    }
    Settings.LowerHash = true;
    const QString path = dir.Write("abc", "abc");
    EXPECT_EQ(crc.GetCRC32Hash_File(path), "352441c2");
    Settings.LowerHash = false;

    EXPECT_EQ(crc.GetCRC32Hash_File(dir.Path("missing")), "*");
    EXPECT_EQ(RunState.LastError, "No such file or directory");
    // dir.Path("") is the folder itself, so opening it fails with "Is a directory".
    EXPECT_EQ(crc.GetCRC32Hash_File(dir.Path("")), "*");
    EXPECT_EQ(RunState.LastError, "Is a directory");
}

TEST(Crc32, FileChecksumFollowsTheSelectedAlgorithm)
{
    TempDir dir;
    cls_CRC32 crc;
    crc.Algorithm(0);
    EXPECT_EQ(crc.GetCRC32Hash_File(dir.Write("digits", "123456789")), "000031C3");
}

} // namespace
