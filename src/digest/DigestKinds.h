#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <string_view>

// The digest kinds in their fixed order: the order in which digests are
// computed, shown, saved and copied. Everything that lists the kinds (columns,
// menus, INI keys, hash-file labels, checksum tags, tool windows, the library
// that computes each) is built from this table. The eight first kinds keep
// their places; later kinds come after them.
enum class DigestKind {
    MD5,
    MD4,
    MD2,
    SHA1,
    SHA256,
    SHA384,
    SHA512,
    CRC32,
    SHA224,
    SHA512_256,
    SHA3_256,
    SHA3_512,
    BLAKE2b_512,
    BLAKE2s_256,
    XXH3_128,
};

inline constexpr int DigestKindCount = 15;

// The library that computes a kind; Hasher.cpp holds one maker for each. OpenSSL
// keeps MD4 in its legacy provider, which is set up apart from the default one.
enum class DigestLibrary { OpenSsl, OpenSslLegacy, Nettle, Libdeflate, XxHash };

constexpr bool ServedByOpenSsl(DigestLibrary library)
{
    return library == DigestLibrary::OpenSsl || library == DigestLibrary::OpenSslLegacy;
}

struct DigestKindInfo {
    DigestKind kind;
    int algId;             // the CALG_* identifier; 0 for kinds that have none
    int selectionIndex;    // index into DigestSelection and the Hash menu
    std::string_view columnKey;
    std::string_view name; // column caption, INI key, hash-file label
    int columnWidthTwips;
    int copyMenuIndex;
    std::string_view compareCaption; // entry of the compare window's kind box
    int digestBytes;
    // The name checksum files give the kind: the BSD tag of `sha224sum --tag`,
    // `b2sum --tag`, `rhash --bsd`, `xxh128sum --tag`, also read as a file's
    // name ("SHA224SUMS", "x.sha3-256").
    std::string_view tag;
    // A further name that reads as this kind in a tag or a file's name ("" for
    // none): OpenSSL's and b2sum's names.
    std::string_view alias;
    // The extension of Save Hash's one-kind form, "" for a kind without one.
    std::string_view extension;
    DigestLibrary library;
    std::string_view libraryName; // OpenSSL's name for EVP_MD_fetch
};

inline constexpr std::array<DigestKindInfo, DigestKindCount> DigestKinds{{
    {DigestKind::MD5, 0x8003, 0, "h_MD5", "MD5", 4000, 0, "MD5", 16, "MD5", "", "md5", DigestLibrary::OpenSsl, "MD5"},
    {DigestKind::MD4, 0x8002, 1, "h_MD4", "MD4", 4000, 1, "MD4", 16, "MD4", "", "md4", DigestLibrary::OpenSslLegacy,
     "MD4"},
    {DigestKind::MD2, 0x8001, 2, "h_MD2", "MD2", 4000, 2, "MD2", 16, "MD2", "", "", DigestLibrary::Nettle, ""},
    {DigestKind::SHA1, 0x8004, 4, "h_SHA1", "SHA1", 4500, 3, "SHA-1", 20, "SHA1", "", "sha1", DigestLibrary::OpenSsl,
     "SHA1"},
    {DigestKind::SHA256, 0x800C, 5, "h_SHA256", "SHA256", 4500, 4, "SHA-256", 32, "SHA256", "", "sha256",
     DigestLibrary::OpenSsl, "SHA256"},
    {DigestKind::SHA384, 0x800D, 6, "h_SHA384", "SHA384", 4500, 5, "SHA-384", 48, "SHA384", "", "sha384",
     DigestLibrary::OpenSsl, "SHA384"},
    {DigestKind::SHA512, 0x800E, 7, "h_SHA512", "SHA512", 4500, 6, "SHA-512", 64, "SHA512", "", "sha512",
     DigestLibrary::OpenSsl, "SHA512"},
    {DigestKind::CRC32, 0, 9, "h_CRC32", "CRC32", 2000, 7, "CRC32", 4, "CRC32", "", "sfv", DigestLibrary::Libdeflate,
     ""},
    {DigestKind::SHA224, 0, 11, "h_SHA224", "SHA224", 4500, 11, "SHA-224", 28, "SHA224", "", "sha224",
     DigestLibrary::OpenSsl, "SHA224"},
    {DigestKind::SHA512_256, 0, 12, "h_SHA512/256", "SHA512/256", 4500, 12, "SHA-512/256", 32, "SHA512/256",
     "SHA512-256", "sha512-256", DigestLibrary::OpenSsl, "SHA512-256"},
    {DigestKind::SHA3_256, 0, 13, "h_SHA3-256", "SHA3-256", 4500, 13, "SHA3-256", 32, "SHA3-256", "", "sha3-256",
     DigestLibrary::OpenSsl, "SHA3-256"},
    {DigestKind::SHA3_512, 0, 14, "h_SHA3-512", "SHA3-512", 4500, 14, "SHA3-512", 64, "SHA3-512", "", "sha3-512",
     DigestLibrary::OpenSsl, "SHA3-512"},
    {DigestKind::BLAKE2b_512, 0, 15, "h_BLAKE2b-512", "BLAKE2b-512", 4500, 15, "BLAKE2b-512", 64, "BLAKE2b", "B2",
     "b2", DigestLibrary::OpenSsl, "BLAKE2B-512"},
    {DigestKind::BLAKE2s_256, 0, 16, "h_BLAKE2s-256", "BLAKE2s-256", 4500, 16, "BLAKE2s-256", 32, "BLAKE2s", "",
     "blake2s", DigestLibrary::OpenSsl, "BLAKE2S-256"},
    {DigestKind::XXH3_128, 0, 17, "h_XXH3-128", "XXH3-128", 4000, 17, "XXH3-128", 16, "XXH128", "", "xxh128",
     DigestLibrary::XxHash, ""},
}};

// The length of a menu whose items are indexed by one of the table's indexes,
// with separators (or other items) where no kind has the index.
constexpr int MenuLength(int DigestKindInfo::*index)
{
    int count = 0;
    for (const DigestKindInfo& info : DigestKinds)
        count = info.*index + 1 > count ? info.*index + 1 : count;
    return count;
}

// The Hash menu, indexed like DigestSelection.
inline constexpr int HashMenuCount = MenuLength(&DigestKindInfo::selectionIndex);

constexpr int IndexOf(DigestKind kind) { return static_cast<int>(kind); }

constexpr const DigestKindInfo& InfoOf(DigestKind kind) { return DigestKinds[IndexOf(kind)]; }

// A name of the table as text.
inline QString KindText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The label of a kind's row in the tool windows: "MD5:", "SHA256:"...
inline QString DigestCaption(const DigestKindInfo& info) { return KindText(info.name) + QLatin1Char(':'); }

// A set of kinds, indexed by IndexOf.
using DigestKindSet = std::bitset<DigestKindCount>;

inline DigestKindSet SetOf(DigestKind kind)
{
    DigestKindSet set;
    set.set(IndexOf(kind));
    return set;
}
