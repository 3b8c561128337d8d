/*
 * Pins how checksum lines are read: ReadChecksumLine parses one line in the GNU, BSD tag, OpenSSL,
 * SFV or labelled form against a ChecksumSource built from the hash file's path, and
 * HashFileReader applies it to a whole file. The source's folder completes relative names. Its
 * kind, taken from the file name, picks among kinds of equal digest length, while a tag or a
 * different length overrides it. Each result is compared as a path plus an array of optional
 * digests indexed by IndexOf(kind), with otherKind naming a kind the line holds that the program
 * does not compute.
 */
#include "TestSupport.h"
#include "hashfile/ChecksumLine.h"
#include "hashfile/HashFileReader.h"

#include <gtest/gtest.h>

namespace {

using Digests = std::array<std::optional<QString>, DigestKindCount>;

const QString Md5 = "d41d8cd98f00b204e9800998ecf8427e";
const QString Sha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const QString Sha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Each listed kind fills its slot and every other slot stays empty, the form of an unread kind in
// ChecksumEntry.
Digests Expected(const std::vector<std::pair<DigestKind, QString>>& digests)
{
    Digests expected;
    for (const auto& [kind, value] : digests)
        expected[IndexOf(kind)] = value;
    return expected;
}

// A line read from a hash file named fileName in the folder /sums.
struct LineCase {
    const char* name;
    const char* fileName;
    QString line;
    QString path;
    std::vector<std::pair<DigestKind, QString>> digests;
    // Empty unless the line holds a digest of a kind the program cannot compute, such as
    // BLAKE2b-256 or SM3; in that case digests is empty.
    QString otherKind = {};
};

// gtest uses this to print a failing case by its name instead of dumping its fields.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ReadChecksumLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadChecksumLineTest, GivesThePathAndDigests)
{
    const LineCase& c = GetParam();
    // false asks for upper-case digests, which is why every expected value here is upper case.
    const std::optional<ChecksumEntry> read =
        ReadChecksumLine(c.line, ChecksumSourceOf(QStringLiteral("/sums/") + c.fileName), false);
    // ASSERT rather than EXPECT, since the checks below dereference the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->line.path, c.path);
    EXPECT_EQ(read->line.digests, Expected(c.digests));
    EXPECT_EQ(read->otherKind, c.otherKind);
}

// The lambda makes each case's name the test's suffix, so names must stay unique identifiers. The
// cases pin the precedence. A 64-digit GNU line in list.md5 reads as SHA256, because length beats
// the extension, while 32 digits in list.MD4 read as MD4, because the extension picks among kinds
// of one length. A tag beats the extension. In a labelled line such as "CRC32->0A  /f  0BADCAFE",
// everything after the fields, spaces included, is the path.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadChecksumLineTest,
    testing::Values(
        // GNU form: "hex  name" (text) and "hex *name" (binary), also the program's own MD5 form.
        LineCase{"Gnu", "list.md5", Md5 + "  empty.txt", "/sums/empty.txt", {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"GnuBinaryMarker", "SHA256SUMS", Sha256 + " *disk.iso", "/sums/disk.iso",
                 {{DigestKind::SHA256, Sha256.toUpper()}}},
        LineCase{"GnuNameWithTwoSpaces", "list.md5", Md5 + "  my  file", "/sums/my  file",
                 {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"GnuEscapes", "list.md5", "\\" + Md5 + "  a\\\\b\\nc\\rd", "/sums/a\\b\nc\rd",
                 {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"GnuAbsoluteName", "list.sha1", Sha1 + "  /data/f", "/data/f",
                 {{DigestKind::SHA1, Sha1.toUpper()}}},
        LineCase{"GnuDotSlash", "list.sha1", Sha1 + "  ././sub/f", "/sums/sub/f",
                 {{DigestKind::SHA1, Sha1.toUpper()}}},
        LineCase{"GnuOneSpace", "list.md5", Md5 + " f", "/sums/f", {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"LeadingWhiteSpace", "list.md5", " \t " + Md5 + "  f", "/sums/f", {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"SixtyFourDigitsInAnMd5File", "list.md5", Sha256 + "  f", "/sums/f",
                 {{DigestKind::SHA256, Sha256.toUpper()}}},
        LineCase{"ExtensionPicksAmongKindsOfOneLength", "list.MD4", Md5 + "  f", "/sums/f",
                 {{DigestKind::MD4, Md5.toUpper()}}},
        LineCase{"LengthWithoutExtension", "CHECKSUMS", Sha1 + "  f", "/sums/f",
                 {{DigestKind::SHA1, Sha1.toUpper()}}},
        LineCase{"KindNamedByTheFile", "list.sha224", QString(56, 'a') + "  f", "/sums/f",
                 {{DigestKind::SHA224, QString(56, 'A')}}},
        LineCase{"Sha224ByLength", "CHECKSUMS", QString(56, 'a') + "  f", "/sums/f",
                 {{DigestKind::SHA224, QString(56, 'A')}}},
        LineCase{"LaterKindOfALengthNamedByTheFile", "list.sha3-256", Sha256 + "  f", "/sums/f",
                 {{DigestKind::SHA3_256, Sha256.toUpper()}}},
        LineCase{"B2sumDefaultLength", "B2SUMS", QString(128, 'a') + "  f", "/sums/f",
                 {{DigestKind::BLAKE2b_512, QString(128, 'A')}}},
        // `b2sum -l 256` writes 64 digits: BLAKE2b-256, neither SHA256 nor BLAKE2b-512.
        LineCase{"B2sumOtherLength", "B2SUMS", Sha256 + "  f", "/sums/f", {}, "BLAKE2b"},
        LineCase{"KindTheProgramLacksNamedByTheFile", "SM3SUMS", Sha256 + "  f", "/sums/f", {}, "SM3"},
        LineCase{"SumExtension", "distro.iso.sha256sum", Sha256 + "  distro.iso", "/sums/distro.iso",
                 {{DigestKind::SHA256, Sha256.toUpper()}}},
        LineCase{"OwnMd5FormFailedDigest", "list.md5", "*  locked.bin", "/sums/locked.bin", {{DigestKind::MD5, "*"}}},
        // BSD tag form, also written by coreutils' --tag and rhash --bsd.
        LineCase{"Tag", "list.hash", "SHA256 (two  sp) = " + Sha256, "/sums/two  sp",
                 {{DigestKind::SHA256, Sha256.toUpper()}}},
        LineCase{"TagOverExtension", "list.md5", "SHA1 (f) = " + Sha1, "/sums/f", {{DigestKind::SHA1, Sha1.toUpper()}}},
        LineCase{"TagEscaped", "x", "\\MD5 (a\\\\b) = " + Md5, "/sums/a\\b", {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"TagPadded", "x", "CRC32   (f) = 0badcafe", "/sums/f", {{DigestKind::CRC32, "0BADCAFE"}}},
        LineCase{"TagNameHoldingTheSeparator", "x", "MD5 (a) = b) = " + Md5, "/sums/a) = b",
                 {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"TagOfAnotherKind", "x", "BLAKE2b-256 (f) = " + Sha256, "/sums/f", {}, "BLAKE2b-256"},
        LineCase{"TagOfAKindTheProgramLacks", "x", "SM3 (f) = " + Sha256, "/sums/f", {}, "SM3"},
        // The tags of sha224sum, b2sum, rhash --bsd and xxh128sum --tag, and OpenSSL's names.
        LineCase{"TagSha3", "x", "SHA3-256 (f) = " + Sha256, "/sums/f", {{DigestKind::SHA3_256, Sha256.toUpper()}}},
        LineCase{"TagSha224", "x", "SHA224 (f) = " + QString(56, 'a'), "/sums/f",
                 {{DigestKind::SHA224, QString(56, 'A')}}},
        LineCase{"TagB2sum", "x", "BLAKE2b (f) = " + QString(128, 'b'), "/sums/f",
                 {{DigestKind::BLAKE2b_512, QString(128, 'B')}}},
        LineCase{"TagRhashBlake2s", "x", "BLAKE2s (f) = " + Sha256, "/sums/f",
                 {{DigestKind::BLAKE2s_256, Sha256.toUpper()}}},
        LineCase{"TagXxh128", "x", "XXH128 (f) = " + Md5, "/sums/f", {{DigestKind::XXH3_128, Md5.toUpper()}}},
        LineCase{"OpenSslSha512Slash256", "x", "SHA2-512/256(f)= " + Sha256, "/sums/f",
                 {{DigestKind::SHA512_256, Sha256.toUpper()}}},
        LineCase{"OpenSslBlake2b", "x", "BLAKE2B-512(f)= " + QString(128, 'c'), "/sums/f",
                 {{DigestKind::BLAKE2b_512, QString(128, 'C')}}},
        LineCase{"TagInBase32", "x", "TTH   (f) = asd4ujseh5m47pdyb46kbtsqtsgdklbhyxomuia", "/sums/f", {}, "TTH"},
        LineCase{"OpenSsl", "x", "MD5(f)= " + Md5, "/sums/f", {{DigestKind::MD5, Md5.toUpper()}}},
        LineCase{"OpenSslSha2", "x", "SHA2-256(a b)= " + Sha256, "/sums/a b", {{DigestKind::SHA256, Sha256.toUpper()}}},
        LineCase{"TagNameNotUtf8", "x", QString("MD5 (x") + QChar(0xDCFF) + ") = " + Md5,
                 QString("/sums/x") + QChar(0xDCFF), {{DigestKind::MD5, Md5.toUpper()}}},
        // SFV.
        LineCase{"Sfv", "disk.sfv", "sub/my  file.txt 0badcafe", "/sums/sub/my  file.txt",
                 {{DigestKind::CRC32, "0BADCAFE"}}},
        LineCase{"SfvElsewhere", "x", "f 0BADCAFE", "/sums/f", {{DigestKind::CRC32, "0BADCAFE"}}},
        LineCase{"SfvNameLikeAnOpenSslLine", "x", "dir/f(1)= 0BADCAFE", "/sums/dir/f(1)=",
                 {{DigestKind::CRC32, "0BADCAFE"}}},
        LineCase{"SfvEscaped", "disk.sfv", "\\a\\nb\\\\c 0BADCAFE", "/sums/a\nb\\c",
                 {{DigestKind::CRC32, "0BADCAFE"}}},
        LineCase{"SfvBackslashNotAnEscape", "disk.sfv", "\\dir\\file 0BADCAFE", "/sums/\\dir\\file",
                 {{DigestKind::CRC32, "0BADCAFE"}}},
        // The labelled form reads as it always did: no name resolving, no length test.
        LineCase{"LabelledInAnMd5File", "list.md5", "md5->aa  SHA1->bb  rel/f", "rel/f",
                 {{DigestKind::MD5, "AA"}, {DigestKind::SHA1, "BB"}}},
        LineCase{"LabelledLaterKinds", "list.hash", "sha3-512->aa  BLAKE2s-256->bb  SHA512/256->cc  /f", "/f",
                 {{DigestKind::SHA3_512, "AA"}, {DigestKind::BLAKE2s_256, "BB"}, {DigestKind::SHA512_256, "CC"}}},
        LineCase{"LabelledCrc32", "list.hash", "CRC32->0A  /f  0BADCAFE", "/f  0BADCAFE",
                 {{DigestKind::CRC32, "0A"}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// ReadChecksumLine refuses every line here. For example, "f 0badcafe0" has nine hex digits, not
// CRC32's eight; "MD5 (f) = 0123" has a tagged value too short for MD5; and Md5 followed by two
// spaces has no name.
TEST(ReadChecksumLine, SkipsBlankAndCommentLinesAndLinesOfNoForm)
{
    // The source is SFV, so even lines that could pass as SFV are refused.
    const ChecksumSource sfv = ChecksumSourceOf("/sums/disk.sfv");
    const QString skipped[] = {"",          "; Generated by RHash  v1.4", ";  5  12:00.00 2026-12-13 f",
                               "# made by  md5sum", "no pair", "MD5 (f) = ", "MD5 (f) = 12 34", "f 0badcafe0",
                               // A value of its kind's length, or a labelled field of a kind of the program's.
                               "MD5 (f) = 0123", "0123  f", "junk  with  two  spaces", "SM3->aa  /f",
                               "  ", "\t# indented comment", Md5 + "  "};
    for (const QString& line : skipped)
        EXPECT_FALSE(ReadChecksumLine(line, sfv, false)) << line.toStdString();
}

TEST(ReadChecksumLine, CasesDigestsAsAskedAndReadsTheFileName)
{
    // The extension makes SHA1 this source's kind, and the folder is the path without its last
    // part.
    const ChecksumSource source = ChecksumSourceOf("/sums/list.sha1");
    EXPECT_EQ(source.folder, "/sums");
    // true asks for lower case, so an upper-case digest in the file comes back lower case; the
    // lower-case tag "sha1" is also recognised.
    EXPECT_EQ(ReadChecksumLine(Sha1.toUpper() + "  f", source, true)->line.digests[IndexOf(DigestKind::SHA1)], Sha1);
    EXPECT_EQ(ReadChecksumLine("sha1 (f) = " + Sha1.toUpper(), source, true)->line.digests[IndexOf(DigestKind::SHA1)],
              Sha1);

    struct Named {
        const char* path;
        std::optional<DigestKind> kind;
        bool sfv;
        QString otherKind;
    };
    // Each row is what ChecksumSourceOf takes from the name alone: a kind from an extension or a
    // SUMS or sums name, sfv for b.SFV, and otherKind for names of kinds the program lacks. The
    // name b.b2 gives both BLAKE2b_512 and otherKind "BLAKE2b", while .hash and CHECKSUMS give no
    // kind.
    const Named names[] = {
        {"/a/b.sha512", DigestKind::SHA512, false, ""},   {"/a/SHA384SUMS", DigestKind::SHA384, false, ""},
        {"/a/md5sums", DigestKind::MD5, false, ""},       {"/a/b.SFV", DigestKind::CRC32, true, ""},
        {"/a/b.hash", std::nullopt, false, ""},           {"/a/CHECKSUMS", std::nullopt, false, ""},
        {"/a/x.iso.md5sum", DigestKind::MD5, false, ""},  {"/a/check.sha1sum", DigestKind::SHA1, false, ""},
        {"/a/b.b2", DigestKind::BLAKE2b_512, false, "BLAKE2b"},
        {"/a/SHA224SUMS", DigestKind::SHA224, false, ""},
        {"/a/x.sha3-256", DigestKind::SHA3_256, false, ""},
        {"/a/x.sha512-256", DigestKind::SHA512_256, false, ""},
        {"/a/SM3SUMS", std::nullopt, false, "SM3"}};
    for (const Named& n : names) {
        const ChecksumSource s = ChecksumSourceOf(n.path);
        EXPECT_EQ(s.kind, n.kind) << n.path;
        EXPECT_EQ(s.sfv, n.sfv) << n.path;
        EXPECT_EQ(s.otherKind, n.otherKind) << n.path;
    }
}

TEST(HashFileReader, ReadsAChecksumFileWithCrLfBlankAndCommentLines)
{
    TempDir dir;
    // Lines end in CRLF and include blank and comment lines; the upper-case digest and binary
    // marker of "b c" and the 64-digit line in an .md5 file must also be read.
    const QString sums = dir.Write("sums.md5", ("# made by hand\r\n\r\n" + Md5 + "  a\r\n" + Md5.toUpper() +
                                                " *b c\r\n\r\n; not a line\r\n" + Sha256 + "  d")
                                                   .toUtf8());
    HashFileReader reader;
    ASSERT_TRUE(reader.Open(sums));
    QStringList read;
    ChecksumEntry entry;
    // Next returns Line for each entry read; any other status ends the loop.
    while (reader.Next(entry, false) == LineReader::Status::Line) {
        QStringList digests;
        // Each entry becomes path=slot,slot,... with "-" for each empty slot, one slot per kind in
        // index order.
        for (const std::optional<QString>& digest : entry.line.digests)
            digests << digest.value_or("-");
        read << entry.line.path + "=" + digests.join(',');
    }
    // Blank and comment lines do not add to SkippedLines.
    EXPECT_EQ(reader.SkippedLines(), 0);
    // MD5 takes the first slot, leaving DigestKindCount - 1 dashes; the SHA256 row below puts four
    // dashes before its digest, so SHA256 is the fifth slot, followed by DigestKindCount - 5
    // dashes.
    const QString dash = QString(",-").repeated(DigestKindCount - 1);
    // Names are joined to the sums file's own folder, so they come back as full paths inside dir.
    EXPECT_EQ(read, QStringList({dir.Path("a") + "=" + Md5.toUpper() + dash,
                                 dir.Path("b c") + "=" + Md5.toUpper() + dash,
                                 dir.Path("d") + "=-,-,-,-," + Sha256.toUpper() + QString(",-").repeated(DigestKindCount - 5)}));
}

} // namespace
