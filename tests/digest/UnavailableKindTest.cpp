/*
 * Checks what happens when OpenSSL's legacy provider cannot load, and that every kind is available
 * otherwise. ChecksWithoutLegacyProvider runs in a death-test child, so whatever NoLegacyProvider
 * changes stays out of the parent. The child prints MD4's reason to stderr and exits with
 * checks.Failed(); the parent requires exit code 0 and that printed line.
 */
#include "TestSupport.h"
#include "digest/DigestEngine.h"
#include "digest/Hasher.h"
#include "digest/mod_Hash.h"

#include <gtest/gtest.h>

namespace {

// In a process without OpenSSL's legacy provider: MD4 alone is unavailable, with
// OpenSSL's own words for why, and every other kind computes as usual.
int ChecksWithoutLegacyProvider()
{
    const NoLegacyProvider noLegacy;
    const TempDir dir;
    const QString file = dir.Write("abc", "abc");
    ChildChecks checks;

    const QString reason = UnavailableReason(DigestKind::MD4);
    // EXPECT_EXIT's pattern matches this line in the child's stderr.
    std::fprintf(stderr, "MD4: %s\n", reason.toUtf8().constData());
    checks.Check(reason.startsWith("OpenSSL's legacy provider did not load: "), "the reason names the provider");
    checks.Check(reason.contains(noLegacy.Folder() + "/legacy.so"), "OpenSSL's detail names the module it looked for");
    checks.Check(!MakeHasher(DigestKind::MD4), "no MD4 hasher");
    checks.Check(mod_Hash::GetTextHash("abc", DigestKind::MD4, false) == "*", "a text's MD4 is \"*\"");
    for (const DigestKindInfo& info : DigestKinds) {
        if (info.kind == DigestKind::MD4)
            continue;
        const QString name = KindText(info.name);
        checks.Check(UnavailableReason(info.kind).isEmpty(), name + " is available");
        checks.Check(DigestEngine::DigestBytes("abc", info.kind).size() == info.digestBytes, name + " computes");
    }

    // One unavailable kind is mixed with two available ones: MD4's slot becomes "*" and the error
    // carries its reason, while MD5 and SHA256 still get the digests of "abc".
    const DigestKindSet kinds = SetOf(DigestKind::MD5) | SetOf(DigestKind::MD4) | SetOf(DigestKind::SHA256);
    const mod_Hash::FileHashes hashes = mod_Hash::ComputeFileHashes(file, kinds, true);
    checks.Check(hashes.texts[IndexOf(DigestKind::MD5)] == "900150983cd24fb0d6963f7d28e17f72", "the file's MD5");
    checks.Check(hashes.texts[IndexOf(DigestKind::SHA256)]
                     == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                 "the file's SHA256");
    checks.Check(hashes.texts[IndexOf(DigestKind::MD4)] == "*", "the file's MD4 is \"*\"");
    checks.Check(hashes.error == "MD4: " + reason, "the file's error names MD4 and why: " + hashes.error);
    checks.Check(hashes.facts.has_value(), "the file's facts are taken");
    return checks.Failed();
}

TEST(UnavailableKindTest, AMissingLegacyProviderTakesAwayMd4Alone)
{
    // The threadsafe style re-executes the test binary for the child instead of forking this
    // process as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit ends the child at once with the returned value as its status and skips exit
    // handlers.
    EXPECT_EXIT(std::_Exit(ChecksWithoutLegacyProvider()), testing::ExitedWithCode(0),
                "MD4: OpenSSL's legacy provider did not load: ");
}

TEST(UnavailableKindTest, EveryKindIsAvailableWithTheUsualProviders)
{
    for (const DigestKindInfo& info : DigestKinds)
        EXPECT_EQ(UnavailableReason(info.kind), "") << info.name;
}

} // namespace
