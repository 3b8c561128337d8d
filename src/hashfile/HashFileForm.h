#pragma once

#include "digest/DigestKinds.h"
#include "hashfile/SavedName.h"

#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The forms Save Hash writes: the program's labelled form, the form of
// md5sum, sha1sum… (one kind a file, each kind with an extension in the
// digest-kind table) and SFV for CRC32. MD2 has no form of its own: no
// checking tool reads it.
struct HashFileForm {
    enum class Style { Labelled, Gnu, Sfv };
    Style style;
    DigestKind kind; // the one kind a Gnu or Sfv file holds
    std::string_view extension;
};

inline constexpr int HashFileFormCount =
    1 + int(std::count_if(DigestKinds.begin(), DigestKinds.end(),
                          [](const DigestKindInfo& info) { return !info.extension.empty(); }));

inline constexpr std::array<HashFileForm, HashFileFormCount> HashFileForms = [] {
    std::array<HashFileForm, HashFileFormCount> forms{};
    forms[0] = {HashFileForm::Style::Labelled, DigestKind::MD5, "hash"};
    int next = 1;
    for (const DigestKindInfo& info : DigestKinds) {
        if (!info.extension.empty())
            forms[next++] = {info.kind == DigestKind::CRC32 ? HashFileForm::Style::Sfv : HashFileForm::Style::Gnu,
                             info.kind, info.extension};
    }
    return forms;
}();

// The save dialog's filter of a form: "Hash File(*.hash)", "SHA1 File(*.sha1)", "SFV File(*.sfv)".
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
