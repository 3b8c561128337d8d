#pragma once

#include "digest/DigestKinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What tallyfern-cli was asked to do, read from its arguments.
struct CliOptions {
    enum class Mode { Digest, Check, Help, Version };
    enum class Format { Hash, Gnu, Bsd, Sfv, Csv };

    Mode mode = Mode::Digest;
    Format format = Format::Hash;
    bool recursive = false;
    // The kinds asked for with -k, in the table's order; MD5 alone without -k
    // (CRC32 alone for --format sfv).
    DigestKindSet kinds;
    bool quiet = false;
    bool status = false;
    bool ignoreMissing = false;
    QStringList paths;
};

// The options, or why the arguments are not a valid call (for standard error).
struct CliParse {
    std::optional<CliOptions> options;
    QString error;
};

// Reads the arguments after the program's name. A kind is named as -k lists
// them: its column caption, tag or further name, without regard to case
// ("sha256", "sha3-256", "blake2b", "xxh128"), several joined with commas.
CliParse ParseCliArguments(const QStringList& arguments);

// The text of --help.
QString CliHelpText();
