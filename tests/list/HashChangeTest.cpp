/*
 * Tests the two text builders in HashChange. ChangedText compares a row's held digest texts with
 * freshly computed ones and names the kinds that differ. ResultText joins an error text with that
 * change text. The cases use With to fill per-kind arrays, and they expect that letter case is
 * ignored, a "*" on either side is not a change, and the names follow the digest order (MD5, SHA1,
 * CRC32) whatever order the kinds were given in.
 */
#include "TestSupport.h"
#include "list/HashChange.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::array<QString, DigestKindCount>;

// Puts each listed text at its kind's IndexOf slot, so kinds left out stay empty QStrings; if a
// kind is listed twice, the later text wins.
Texts With(std::initializer_list<std::pair<DigestKind, QString>> texts)
{
    Texts result;
    for (const auto& [kind, text] : texts)
        result[IndexOf(kind)] = text;
    return result;
}

TEST(HashChange, NamesTheKindsThatChangedInTheDigestOrder)
{
    struct Case {
        const char* what;
        Texts held;
        Texts fresh;
        QString changed;
    };
    const Case cases[] = {
        {"all the same", With({{DigestKind::MD5, "AA"}, {DigestKind::CRC32, "0A"}}),
         With({{DigestKind::MD5, "AA"}, {DigestKind::CRC32, "0A"}}), ""},
        {"letter case does not count", With({{DigestKind::SHA1, "abcdef"}}), With({{DigestKind::SHA1, "ABCDEF"}}), ""},
        {"one changed", With({{DigestKind::MD5, "AA"}, {DigestKind::SHA1, "BB"}}),
         With({{DigestKind::MD5, "AA"}, {DigestKind::SHA1, "CC"}}), "Hash Changed: SHA1"},
        {"several, in the digest order",
         With({{DigestKind::CRC32, "01"}, {DigestKind::SHA1, "02"}, {DigestKind::MD5, "03"}}),
         With({{DigestKind::CRC32, "11"}, {DigestKind::SHA1, "12"}, {DigestKind::MD5, "13"}}),
         "Hash Changed: MD5, SHA1, CRC32"},
        {"a file that can no longer be read failed, it did not change", With({{DigestKind::MD5, "AA"}}),
         With({{DigestKind::MD5, "*"}}), ""},
        {"a digest that was not known before", With({{DigestKind::MD5, "*"}}), With({{DigestKind::MD5, "AA"}}), ""},
        {"a kind not computed or without a column", With({{DigestKind::MD5, "AA"}, {DigestKind::SHA256, "BB"}}),
         With({{DigestKind::SHA256, "CC"}}), "Hash Changed: SHA256"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashChange::ChangedText(c.held, c.fresh), c.changed) << c.what;
}

TEST(HashChange, ResultTextPutsTheErrorFirst)
{
    // With neither an error nor a change, the result is "*", so the result cell is never left
    // empty.
    EXPECT_EQ(HashChange::ResultText("", ""), "*");
    EXPECT_EQ(HashChange::ResultText("Input/output error", ""), "Input/output error");
    EXPECT_EQ(HashChange::ResultText("", "Hash Changed: MD5"), "Hash Changed: MD5");
    // When both texts are present they are joined by a single space, with the error text first.
    EXPECT_EQ(HashChange::ResultText("Input/output error", "Hash Changed: MD5"),
              "Input/output error Hash Changed: MD5");
}

} // namespace
