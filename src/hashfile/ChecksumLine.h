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
    // The kind the name gives when the program does not compute it ("SM3" for
    // "SM3SUMS"), or the family of the kind it gives when that family comes in
    // several lengths ("BLAKE2b" for ".b2"), else "": the length of a value
    // then does not tell its kind, as 128 digits of BLAKE2b are no SHA512
    // digest and 64 digits in "B2SUMS" are BLAKE2b-256, no SHA256.
    QString otherKind;
};

ChecksumSource ChecksumSourceOf(const QString& hashFilePath);

// The kind a tag or a file's name gives: its name, tag, further name or
// extension in the digest-kind table, without regard to case, also with
// OpenSSL's "SHA2-" and RHash's "SHA-" before a SHA-2 kind's digits.
std::optional<DigestKind> KindOfName(QStringView name);

// A line read: the file with the digests of the kinds the program computes,
// and the kind of a digest it carries that the program cannot compare ("" for
// none). A digest text "*" is one that was not obtained when the line was saved.
struct ChecksumEntry {
    HashLine line;
    QString otherKind;
    // The file's name as the line gives it, escapes undone, before it is taken
    // from the checksum file's folder: what the checking tools print.
    QString name;
};

// Reads a line of a hash file in any form that the checking tools (md5sum -c,
// sha*sum -c, rhash -c) or the program itself write, or nothing for a line to
// skip:
// - empty lines, and comments (starting with ";" as in SFV or "#" as in the
//   files of coreutils) are skipped; white space before a line's text is not
//   part of it;
// - the BSD tag form `SHA256 (name) = hex`, also what `--tag` of coreutils and
//   `--bsd` of rhash write, and OpenSSL's `MD5(name)= hex`; the tag names the
//   kind, one of the program's or another (then the line has otherKind);
// - the GNU form `hex  name`, `hex *name` (binary marker) or `hex name` (BSD
//   `md5 -r`), which is also the program's own MD5 form, where "*" stands for
//   a digest that was not obtained. The kind is the source's when the value has
//   that kind's length, else the kind of that length (32 digits: MD5) unless
//   the source names another kind;
// - SFV `name CRC32`, tried first in an ".sfv" file and elsewhere only for a
//   line without two spaces in a row;
// - the labelled form, read as ReadHashLine does, when at least one field has
//   a label of the program's kinds.
// In the GNU, tag and SFV forms a line starting with "\" has "\\", "\n" and
// "\r" escapes in its name. Names of these three forms that are relative
// resolve against the source's folder (one climbing out with ".." to the file
// the system finds there); the labelled form keeps its path as written.
// Digest texts are lower-cased when bLower, else upper-cased.
std::optional<ChecksumEntry> ReadChecksumLine(QStringView line, const ChecksumSource& source, bool bLower);
