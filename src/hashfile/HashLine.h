#pragma once

#include "digest/DigestKinds.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// One line of a hash file, read: the path (the last field) and the digest
// text of each kind the line carries, indexed by IndexOf.
struct HashLine {
    QString path;
    std::array<std::optional<QString>, DigestKindCount> digests;
};

// Reads a line, or nothing for a line to skip (empty, or without two spaces in
// a row). Fields are cut at every pair of spaces from the left. The path is the
// rest of the line from the first field that starts with "/", so that a path
// holding two spaces stays whole; without such a field it is the last field.
// A field before the path counts when the text before its first "->",
// upper-cased, is a kind's name; a later field of a kind replaces an earlier
// one. Digest texts are lower-cased when bLower, else upper-cased. A line
// marked with a leading "\" has its path escaped (NameEscape.h).
std::optional<HashLine> ReadHashLine(QStringView line, bool bLower);

// A saved line in the labelled form: "MD5->…  " for each digest given, then
// the path, escaped on a marked line where it needs it.
QString LabelledHashLine(const std::array<std::optional<QString>, DigestKindCount>& digests, const QString& path);
// A line as md5sum, sha256sum and RHash write and check it: the digest, two
// spaces and the name, escaped on a marked line where it needs it; "./"
// before "-" and before a name that starts with a blank.
QString GnuHashLine(const QString& digest, const QString& name);
// A line of the BSD tag form, as `sha256sum --tag` and `rhash --bsd` write it:
// "SHA256 (name) = digest", with the kind's tag, escaped on a marked line
// where the name needs it.
QString TagHashLine(DigestKind kind, const QString& digest, const QString& name);
// A line of an SFV file: the name, a space and the CRC32, escaped on a marked
// line where it needs it, as RHash reads it; "./" before "-" and before a
// name that starts with a blank, ";" or "#".
QString SfvHashLine(const QString& name, const QString& crc32);
