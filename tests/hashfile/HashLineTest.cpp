#include "TestSupport.h"
#include "hashfile/HashLine.h"

#include <gtest/gtest.h>

namespace {

using Digests = std::array<std::optional<QString>, DigestKindCount>;

struct ReadCase {
    const char* name;
    QString line;
    bool lower;
    QString path;
    std::vector<std::pair<DigestKind, QString>> digests;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadHashLineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadHashLineTest, CutsFieldsAndMatchesLabels)
{
    const ReadCase& c = GetParam();
    const std::optional<HashLine> read = ReadHashLine(c.line, c.lower);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, c.path);
    Digests expected;
    for (const auto& [kind, value] : c.digests)
        expected[IndexOf(kind)] = value;
    for (int kind = 0; kind < DigestKindCount; ++kind)
        EXPECT_EQ(read->digests[kind], expected[kind]) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadHashLineTest,
    testing::Values(
        ReadCase{"Labelled",
                 "MD5->D41D8CD98F00B204E9800998ECF8427E  SHA1->DA39A3EE5E6B4B0D3255BFEF95601890AFD80709  "
                 "CRC32->00000000  /data/empty.txt",
                 false, "/data/empty.txt",
                 {{DigestKind::MD5, "D41D8CD98F00B204E9800998ECF8427E"},
                  {DigestKind::SHA1, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
                  {DigestKind::CRC32, "00000000"}}},
        ReadCase{"FailedDigests", "MD5->*  SHA1->*  CRC32->*  /data/locked.bin", false, "/data/locked.bin",
                 {{DigestKind::MD5, "*"}, {DigestKind::SHA1, "*"}, {DigestKind::CRC32, "*"}}},
        ReadCase{"Md5Form", "D41D8CD98F00B204E9800998ECF8427E  empty.txt", false, "empty.txt", {}},
        ReadCase{"LowerLabelUpperValue", "md5->abcdef  /f", false, "/f", {{DigestKind::MD5, "ABCDEF"}}},
        ReadCase{"MixedLabelLowerValue", "Sha256->ABCdef  /f", true, "/f", {{DigestKind::SHA256, "abcdef"}}},
        ReadCase{"LabelAfterThreeSpaces", "MD5->AA   SHA1->BB  /f", false, "/f", {{DigestKind::MD5, "AA"}}},
        ReadCase{"UnknownLabelAndNoArrow", "SHA224->AA  junk  CRC32->0A  /f", false, "/f",
                 {{DigestKind::CRC32, "0A"}}},
        ReadCase{"ArrowInValue", "MD5->a->b  /f", false, "/f", {{DigestKind::MD5, "A->B"}}},
        ReadCase{"LaterFieldWins", "MD5->AA  MD5->BB  /f", false, "/f", {{DigestKind::MD5, "BB"}}},
        ReadCase{"FourSpacesMakeAnEmptyField", "MD5->AA    /f", false, "/f", {{DigestKind::MD5, "AA"}}},
        ReadCase{"EmptyValue", "MD5->  /f", false, "/f", {{DigestKind::MD5, ""}}},
        ReadCase{"PathWithTwoSpacesIsCut", "MD5->AA  /my  dir/f", false, "dir/f", {{DigestKind::MD5, "AA"}}},
        ReadCase{"EndsInTwoSpaces", "MD5->AA  ", false, "", {{DigestKind::MD5, "AA"}}},
        ReadCase{"SpacesInsideALabel", " MD5->AA  M D5->BB  /f", false, "/f", {}},
        ReadCase{"NulAndLoneSurrogate", QString("MD5->A") + QChar(0) + "b  /x" + QChar(0xDCFF), false,
                 QString("/x") + QChar(0xDCFF), {{DigestKind::MD5, QString("A") + QChar(0) + "B"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadHashLine, SkipsLinesWithoutTwoSpacesInARow)
{
    for (const QString& line : {QString(), QString(" "), QString("MD5->AA /f"), QString("a b c")})
        EXPECT_FALSE(ReadHashLine(line, false)) << line.toStdString();
}

TEST(ReadHashLine, MillionsOfEmptyFieldsStayCheap)
{
    const QString line = QString(20'000'000, QLatin1Char(' ')) + "/f";
    const std::optional<HashLine> read = ReadHashLine(line, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, "/f");
}

TEST(SavedHashLine, LabelledAndMd5Forms)
{
    Digests digests;
    digests[IndexOf(DigestKind::MD5)] = "D41D8CD98F00B204E9800998ECF8427E";
    digests[IndexOf(DigestKind::SHA1)] = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
    digests[IndexOf(DigestKind::CRC32)] = "00000000";
    EXPECT_EQ(LabelledHashLine(digests, "/data/empty.txt"),
              "MD5->D41D8CD98F00B204E9800998ECF8427E  SHA1->DA39A3EE5E6B4B0D3255BFEF95601890AFD80709  "
              "CRC32->00000000  /data/empty.txt");
    Digests crcOnly;
    crcOnly[IndexOf(DigestKind::CRC32)] = "*";
    EXPECT_EQ(LabelledHashLine(crcOnly, "/data/locked.bin"), "CRC32->*  /data/locked.bin");
    EXPECT_EQ(Md5HashLine("D41D8CD98F00B204E9800998ECF8427E", "/data/empty.txt"),
              "D41D8CD98F00B204E9800998ECF8427E  empty.txt");
    EXPECT_EQ(Md5HashLine("*", "/data/locked.bin"), "*  locked.bin");
}

} // namespace
