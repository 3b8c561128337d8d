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
// a row). Fields are cut at every pair of spaces from the left; a field before
// the path counts when the text before its first "->", upper-cased, is a
// kind's name; a later field of a kind replaces an earlier one. Digest texts
// are lower-cased when bLower, else upper-cased.
std::optional<HashLine> ReadHashLine(QStringView line, bool bLower);

// A saved line in the labelled form: "MD5->…  " for each digest given, then the path.
QString LabelledHashLine(const std::array<std::optional<QString>, DigestKindCount>& digests, const QString& path);
// A saved line in the MD5 form: the digest, two spaces, the file name alone.
QString Md5HashLine(const QString& md5, const QString& path);
