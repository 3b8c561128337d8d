#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <string_view>

// The eight digest kinds in their fixed order: the order in which digests are
// computed, shown, saved and copied. Everything that lists the kinds (columns,
// menus, INI keys, hash-file labels, tool windows) is built from this table.
enum class DigestKind { MD5, MD4, MD2, SHA1, SHA256, SHA384, SHA512, CRC32 };

inline constexpr int DigestKindCount = 8;

struct DigestKindInfo {
    DigestKind kind;
    int algId;             // the CALG_* identifier; 0 for CRC32, which has none
    int selectionIndex;    // index into DigestSelection and the Hash menu
    std::string_view columnKey;
    std::string_view name; // column caption, INI key, hash-file label
    int columnWidthTwips;
    int copyMenuIndex;
    std::string_view compareCaption; // entry of the compare window's kind box
    int digestBytes;
};

inline constexpr std::array<DigestKindInfo, DigestKindCount> DigestKinds{{
    {DigestKind::MD5, 0x8003, 0, "h_MD5", "MD5", 4000, 0, "MD5", 16},
    {DigestKind::MD4, 0x8002, 1, "h_MD4", "MD4", 4000, 1, "MD4", 16},
    {DigestKind::MD2, 0x8001, 2, "h_MD2", "MD2", 4000, 2, "MD2", 16},
    {DigestKind::SHA1, 0x8004, 4, "h_SHA1", "SHA1", 4500, 3, "SHA-1", 20},
    {DigestKind::SHA256, 0x800C, 5, "h_SHA256", "SHA256", 4500, 4, "SHA-256", 32},
    {DigestKind::SHA384, 0x800D, 6, "h_SHA384", "SHA384", 4500, 5, "SHA-384", 48},
    {DigestKind::SHA512, 0x800E, 7, "h_SHA512", "SHA512", 4500, 6, "SHA-512", 64},
    {DigestKind::CRC32, 0, 9, "h_CRC32", "CRC32", 2000, 7, "CRC32", 4},
}};

constexpr int IndexOf(DigestKind kind) { return static_cast<int>(kind); }

constexpr const DigestKindInfo& InfoOf(DigestKind kind) { return DigestKinds[IndexOf(kind)]; }

// The label of a kind's row in the tool windows: "MD5:", "SHA256:"...
inline QString DigestCaption(const DigestKindInfo& info)
{
    return QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size())) + QLatin1Char(':');
}

// A set of kinds, indexed by IndexOf.
using DigestKindSet = std::bitset<DigestKindCount>;

inline DigestKindSet SetOf(DigestKind kind)
{
    DigestKindSet set;
    set.set(IndexOf(kind));
    return set;
}
