/*
 * Checks that DecodePath and EncodePath turn any byte string into a QString and back unchanged,
 * that valid UTF-8 decodes to its ordinary text, and that a decoded name which is not UTF-8 still
 * reaches its file through QueryPath.
 */
#include "TestSupport.h"
#include "platform/posix/FileFacts.h"
#include "platform/posix/PathCodec.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(PathCodec, EveryByteSequenceSurvivesTheRoundTrip)
{
    const QByteArray names[] = {
        "plain/ascii name.txt",
        "caf\xc3\xa9/\xe4\xb8\xad\xe6\x96\x87",       // valid UTF-8
        "\xf0\x9f\x98\x80",                           // outside the BMP
        "caf\xe9",                                    // Latin-1
        "a\xff\xfe" "b\xc3(z",                        // stray bytes, a cut sequence
        "\xed\xb2\x80",                               // an encoded surrogate is not UTF-8
        "\xc0\xaf",                                   // an overlong "/"
        "\xe4\xb8",                                   // cut at the end
    };
    // Encoding the decoded text must give back the original bytes; a failure is traced in hex.
    for (const QByteArray& bytes : names)
        EXPECT_EQ(platform::EncodePath(platform::DecodePath(bytes)), bytes) << bytes.toHex().toStdString();
}

TEST(PathCodec, ValidUtf8ReadsAsItsText)
{
    EXPECT_EQ(platform::DecodePath("caf\xc3\xa9"), QStringLiteral("café"));
    EXPECT_EQ(platform::EncodePath(QStringLiteral("中文😀")), QByteArray("\xe4\xb8\xad\xe6\x96\x87\xf0\x9f\x98\x80"));
    // Each byte that is not valid UTF-8 becomes one character, so three ASCII letters and one
    // stray byte make four.
    EXPECT_EQ(platform::DecodePath("caf\xe9").size(), 4) << "one stand-in per stray byte";
}

TEST(PathCodec, FileFactsReachANameThatIsNotUtf8)
{
    TempDir dir;
    // The name is built from raw bytes without passing through QString, so the file on disk really
    // has a name that is not UTF-8.
    const QByteArray raw = QFile::encodeName(dir.Path("")) + "/caf\xe9";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "12345", 5), 5);
    ::close(fd);

    // QueryPath gets the decoded name and must encode it back exactly to find the file of five
    // bytes.
    const platform::PathFacts facts = platform::QueryPath(platform::DecodePath(raw));
    ::unlink(raw.constData()); // the temporary folder's cleanup cannot name it
    EXPECT_EQ(facts.type, platform::FileType::Regular);
    EXPECT_EQ(facts.size, 5);
}

} // namespace
