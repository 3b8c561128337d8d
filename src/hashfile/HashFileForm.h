#pragma once

#include "digest/DigestKinds.h"
#include "hashfile/SavedName.h"

#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The forms Save Hash writes: the program's labelled form, the form of
// md5sum, sha1sum… (one kind a file) and SFV for CRC32. MD2 has no form of its
// own: no checking tool reads it.
struct HashFileForm {
    enum class Style { Labelled, Gnu, Sfv };
    Style style;
    DigestKind kind; // the one kind a Gnu or Sfv file holds
    std::string_view description;
    std::string_view extension;
};

inline constexpr std::array<HashFileForm, 8> HashFileForms{{
    {HashFileForm::Style::Labelled, DigestKind::MD5, "Hash File", "hash"},
    {HashFileForm::Style::Gnu, DigestKind::MD5, "MD5 File", "md5"},
    {HashFileForm::Style::Gnu, DigestKind::MD4, "MD4 File", "md4"},
    {HashFileForm::Style::Gnu, DigestKind::SHA1, "SHA1 File", "sha1"},
    {HashFileForm::Style::Gnu, DigestKind::SHA256, "SHA256 File", "sha256"},
    {HashFileForm::Style::Gnu, DigestKind::SHA384, "SHA384 File", "sha384"},
    {HashFileForm::Style::Gnu, DigestKind::SHA512, "SHA512 File", "sha512"},
    {HashFileForm::Style::Sfv, DigestKind::CRC32, "SFV File", "sfv"},
}};

// The save dialog's filter of a form: "Hash File(*.hash)".
QString FilterOf(const HashFileForm& form);
QString ExtensionOf(const HashFileForm& form);

// The forms offered for a selection: the labelled form and the MD5 form
// always, in that order, then the form of each further selected kind.
std::vector<HashFileForm> OfferedForms(const DigestKindSet& selected);

// The form that the extension of the path's file name names, if any.
std::optional<HashFileForm> FormOfName(const QString& path);

// The kinds whose columns a form writes.
DigestKindSet KindsWritten(const HashFileForm& form, const DigestKindSet& selected);

// The line of one list row: its digests by kind (those of KindsWritten) and
// its path, which Gnu and Sfv forms name as the hash file's names give it.
QString FormLine(const HashFileForm& form, const std::array<std::optional<QString>, DigestKindCount>& digests,
                 const QString& path, SavedNames& names);
