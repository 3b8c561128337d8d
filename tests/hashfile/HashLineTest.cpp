/*
 * Tests ReadHashLine, which cuts a line at each run of two spaces into LABEL->value digest fields
 * and a final path, and the writers LabelledHashLine, GnuHashLine and SfvHashLine. The
 * parameterized cases pair a raw line with the path and digests it must give, and every kind a
 * case does not list must come back empty. The round-trip test sends awkward names through
 * LabelledHashLine and back through ReadHashLine, so the writer's escaping and the reader's
 * unescaping have to stay in step.
 */
#include "TestSupport.h"
#include "hashfile/HashLine.h"

#include <gtest/gtest.h>

namespace {

using Digests = std::array<std::optional<QString>, DigestKindCount>;

// One parsing case: name also becomes the test's suffix, lower asks for lower-case digest values,
// and digests lists only the kinds expected to be set.
struct ReadCase {
    const char* name;
    QString line;
    bool lower;
    QString path;
    std::vector<std::pair<DigestKind, QString>> digests;
};

// Lets gtest show a failing parameter by its case name.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadHashLineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadHashLineTest, CutsFieldsAndMatchesLabels)
{
    const ReadCase& c = GetParam();
    const std::optional<HashLine> read = ReadHashLine(c.line, c.lower);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, c.path);
    // Every kind starts empty, so a digest read for a kind the case does not list fails the
    // comparison below.
    Digests expected;
    for (const auto& [kind, value] : c.digests)
        expected[IndexOf(kind)] = value;
    for (int kind = 0; kind < DigestKindCount; ++kind)
        EXPECT_EQ(read->digests[kind], expected[kind]) << "kind " << kind;
}

// The cases pin these rules. Labels match without regard to case, and values are upper-cased
// unless lower is set. A field with leading spaces, an unknown label or no arrow is dropped, and a
// value is cut only at its first arrow. A later field for a kind replaces an earlier one. A path
// starting with / keeps its spaces, while a relative one loses everything up to its last two-space
// run. A leading backslash marks an escaped path only if every escape in it is valid.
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
        ReadCase{"UnknownLabelAndNoArrow", "SM3->AA  junk  CRC32->0A  /f", false, "/f",
                 {{DigestKind::CRC32, "0A"}}},
        ReadCase{"ArrowInValue", "MD5->a->b  /f", false, "/f", {{DigestKind::MD5, "A->B"}}},
        ReadCase{"LaterFieldWins", "MD5->AA  MD5->BB  /f", false, "/f", {{DigestKind::MD5, "BB"}}},
        ReadCase{"FourSpacesMakeAnEmptyField", "MD5->AA    /f", false, "/f", {{DigestKind::MD5, "AA"}}},
        ReadCase{"EmptyValue", "MD5->  /f", false, "/f", {{DigestKind::MD5, ""}}},
        ReadCase{"AbsolutePathKeepsItsSpaces", "MD5->AA  /my  dir/  f  ", false, "/my  dir/  f  ",
                 {{DigestKind::MD5, "AA"}}},
        ReadCase{"RelativePathWithTwoSpacesIsCut", "MD5->AA  my  dir/f", false, "dir/f", {{DigestKind::MD5, "AA"}}},
        ReadCase{"MarkedPathIsUnescaped", "\\MD5->AA  CRC32->0A  /d/a\\nb\\r\\\\c", false, "/d/a\nb\r\\c",
                 {{DigestKind::MD5, "AA"}, {DigestKind::CRC32, "0A"}}},
        ReadCase{"MarkWithABadEscapeIsNoMark", "\\MD5->AA  /d/a\\qb", false, "/d/a\\qb", {}},
        ReadCase{"EndsInTwoSpaces", "MD5->AA  ", false, "", {{DigestKind::MD5, "AA"}}},
        ReadCase{"SpacesInsideALabel", " MD5->AA  M D5->BB  /f", false, "/f", {}},
        ReadCase{"NulAndLoneSurrogate", QString("MD5->A") + QChar(0) + "b  /x" + QChar(0xDCFF), false,
                 QString("/x") + QChar(0xDCFF), {{DigestKind::MD5, QString("A") + QChar(0) + "B"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A line counts as a hash line only if it holds two spaces in a row, so empty text, a single space
// and single-spaced text all give nullopt.
TEST(ReadHashLine, SkipsLinesWithoutTwoSpacesInARow)
{
    for (const QString& line : {QString(), QString(" "), QString("MD5->AA /f"), QString("a b c")})
        EXPECT_FALSE(ReadHashLine(line, false)) << line.toStdString();
}

// 20,000,000 spaces make about ten million empty fields. The path after them must still be found.
TEST(ReadHashLine, MillionsOfEmptyFieldsStayCheap)
{
    const QString line = QString(20'000'000, QLatin1Char(' ')) + "/f";
    const std::optional<HashLine> read = ReadHashLine(line, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, "/f");
}

// Labelled lines give each set digest as LABEL->value, two spaces apart, then the path. A CR, LF
// or backslash in the path adds a leading backslash mark and escapes. GNU lines give digest, two
// spaces, name, and SFV lines give name, one space, CRC. A name starting with a space or '-' gets
// './' in both forms, and one starting with ';' or '#' gets it in SFV only.
TEST(SavedHashLine, LabelledGnuAndSfvForms)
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
    EXPECT_EQ(LabelledHashLine(crcOnly, "/d/a\nb\rc\\d"), "\\CRC32->*  /d/a\\nb\\rc\\\\d");
    EXPECT_EQ(GnuHashLine("D41D8CD98F00B204E9800998ECF8427E", "empty.txt"), "D41D8CD98F00B204E9800998ECF8427E  empty.txt");
    EXPECT_EQ(GnuHashLine("*", "sub/locked  two.bin"), "*  sub/locked  two.bin");
    EXPECT_EQ(GnuHashLine("AB", "a\\b\nc"), "\\AB  a\\\\b\\nc");
    EXPECT_EQ(SfvHashLine("sub/a b.txt", "0A0B0C0D"), "sub/a b.txt 0A0B0C0D");
    EXPECT_EQ(SfvHashLine("x\ry", "0A0B0C0D"), "\\x\\ry 0A0B0C0D");
    EXPECT_EQ(SfvHashLine(" lead", "0A0B0C0D"), "./ lead 0A0B0C0D");
    EXPECT_EQ(SfvHashLine(";x", "0A0B0C0D"), "./;x 0A0B0C0D");
    EXPECT_EQ(SfvHashLine("#x", "0A0B0C0D"), "./#x 0A0B0C0D");
    EXPECT_EQ(GnuHashLine("AB", " lead"), "AB  ./ lead");
    EXPECT_EQ(GnuHashLine("AB", "#x"), "AB  #x");
    EXPECT_EQ(GnuHashLine("AB", "-"), "AB  ./-");
    EXPECT_EQ(SfvHashLine("-", "0A0B0C0D"), "./- 0A0B0C0D");
}

// Every name reads back as written, whatever it holds.
TEST(SavedHashLine, ReadsBackEveryName)
{
    // Each name hits a different escaping case: double spaces, an LF, a lone surrogate followed by
    // a CR, a trailing backslash, a leading '-', a literal backslash-n that must not become a line
    // break, and trailing spaces.
    const QString names[] = {"/d/plain", "/d/two  spaces", "/d/a\nb", QString("/d/x") + QChar(0xDCFF) + "\r",
                             "/d/back\\slash\\", "/d/-dash", "/d/\\n literal", "/d/ends  "};
    Digests digests;
    digests[IndexOf(DigestKind::SHA256)] = "AB";
    for (const QString& name : names) {
        const std::optional<HashLine> read = ReadHashLine(LabelledHashLine(digests, name), false);
        ASSERT_TRUE(read) << name.toStdString();
        EXPECT_EQ(read->path, name);
        EXPECT_EQ(read->digests[IndexOf(DigestKind::SHA256)], "AB");
    }
}

} // namespace
