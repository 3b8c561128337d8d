#pragma once

#include "hashfile/HashLine.h"

#include <QString>
#include <QStringView>
#include <optional>

// What a hash file's own name tells about its lines.
struct ChecksumSource {
    // The file's folder, where relative names in its lines lead.
    QString folder;
    // The kind its extension (".md5", ".sha256", ".sfv") or a name such as
    // "SHA256SUMS" gives, if any.
    std::optional<DigestKind> kind;
    // An ".sfv" file: its lines are read as "name CRC32" before any other form.
    bool sfv = false;
    // The name gives a kind the program does not know (".b2", "SHA224SUMS"):
    // the length of a value does not tell its kind, as 128 digits of BLAKE2b
    // are no SHA512 digest.
    bool otherKind = false;
};

ChecksumSource ChecksumSourceOf(const QString& hashFilePath);

// Reads a line of a hash file in any form the program knows, or nothing for a
// line to skip:
// - empty lines, and comments (starting with ";" as in SFV or "#" as in the
//   files of coreutils) are skipped;
// - the BSD tag form `SHA256 (name) = hex`, also what `--tag` of coreutils
//   writes; the tag names the kind;
// - the GNU form `hex  name` or `hex *name` (binary marker), which is also the
//   program's own MD5 form; "*" for the value is a digest that was not
//   obtained. The kind is the source's when the value has that kind's length,
//   else the kind of that length (32 digits: MD5) unless the source names
//   another kind;
// - SFV `name CRC32`, tried first in an ".sfv" file and elsewhere only for a
//   line without two spaces in a row;
// - any other line is read as the labelled form, exactly as ReadHashLine does.
// In the GNU, tag and SFV forms a line starting with "\" has "\\", "\n" and
// "\r" escapes in its name. Names of these three forms that are relative
// resolve against the source's folder (one climbing out with ".." to the file
// the system finds there); the labelled form keeps its path as written.
// Digest texts are lower-cased when bLower, else upper-cased.
std::optional<HashLine> ReadChecksumLine(QStringView line, const ChecksumSource& source, bool bLower);
