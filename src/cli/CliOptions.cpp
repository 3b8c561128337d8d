/*
 * Reads tallyfern-cli's arguments into CliOptions in two passes. ParseCliArguments walks them in
 * order, sorting paths from options and filling fields, and stops at the first unknown option or
 * bad value. Settled then applies the checks that need the whole call: it fills in the default
 * kinds and refuses formats that conflict with the kinds asked for. Each refusal carries a message
 * for standard error and no options. CliHelpText builds the --help text, taking the kind names
 * from the digest table.
 */
#include "cli/CliOptions.h"

#include "hashfile/ChecksumLine.h"

namespace {

// Pairs a --format value with its format. The match is exact, so "GNU" in capitals is no format.
struct FormatName {
    const char* name;
    CliOptions::Format format;
};

constexpr FormatName FormatNames[] = {
    {"hash", CliOptions::Format::Hash}, {"gnu", CliOptions::Format::Gnu}, {"bsd", CliOptions::Format::Bsd},
    {"sfv", CliOptions::Format::Sfv},   {"csv", CliOptions::Format::Csv},
};

// A refused parse: no options, only the error text.
CliParse Refused(const QString& error) { return {std::nullopt, error}; }

// Trims each comma-separated name and adds its kind to the set already built, so "md5, sha256"
// sets two kinds. Repeating a name sets the same kind again. The first unknown name stops the loop
// with an error, and the kinds added before it stay set.
std::optional<QString> ReadKinds(const QString& list, DigestKindSet& kinds)
{
    for (const QString& name : list.split(QLatin1Char(','))) {
        const std::optional<DigestKind> kind = KindOfName(name.trimmed());
        if (!kind)
            return QStringLiteral("unknown digest kind '%1'").arg(name);
        kinds.set(IndexOf(*kind));
    }
    return std::nullopt;
}

// A linear search of the table. Any value not listed, such as "GNU", gives nullopt.
std::optional<CliOptions::Format> FormatOf(const QString& name)
{
    for (const FormatName& entry : FormatNames) {
        if (name == QLatin1String(entry.name))
            return entry.format;
    }
    return std::nullopt;
}

// Checks what only the whole call tells.
CliParse Settled(CliOptions options)
{
    // Help and version are accepted whatever else was given, paths and other switches included.
    if (options.mode == CliOptions::Mode::Help || options.mode == CliOptions::Mode::Version)
        return {options, {}};
    // With no path at all the call is refused, in words that fit the mode.
    if (options.paths.isEmpty())
        return Refused(options.mode == CliOptions::Mode::Check ? QStringLiteral("no checksum file named")
                                                               : QStringLiteral("no file or folder named"));
    // In digest mode the switches that only shape checking are refused rather than ignored.
    if (options.mode == CliOptions::Mode::Digest && (options.quiet || options.status || options.ignoreMissing))
        return Refused(QStringLiteral("--quiet, --status and --ignore-missing go with --check"));
    // Defaults apply only when no kind was named: "--format sfv" alone gives CRC32, and every
    // other form gives MD5.
    if (options.kinds.none())
        options.kinds = SetOf(options.format == CliOptions::Format::Sfv ? DigestKind::CRC32 : DigestKind::MD5);
    // GNU and SFV lines hold one digest each, so "-k md5,sha1 --format gnu" is refused here.
    const bool oneKind = options.format == CliOptions::Format::Gnu || options.format == CliOptions::Format::Sfv;
    if (oneKind && options.kinds.count() != 1)
        return Refused(QStringLiteral("--format gnu and sfv hold one digest kind a file"));
    // Even with one kind, sfv needs that kind to be CRC32, so "-k md5 --format sfv" is refused.
    if (options.format == CliOptions::Format::Sfv && !options.kinds.test(IndexOf(DigestKind::CRC32)))
        return Refused(QStringLiteral("--format sfv holds CRC32"));
    return {options, {}};
}

} // namespace

// Later options override earlier ones: the last --format wins, and so does the last of -c, -h and
// --version for the mode.
CliParse ParseCliArguments(const QStringList& arguments)
{
    CliOptions options;
    bool kindsGiven = false;
    // Set by "--": every argument after it is a path, even "-r".
    bool onlyPaths = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" and anything not starting with "-" is taken as a path.
        if (onlyPaths || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            options.paths << argument;
            continue;
        }
        // "-kmd5" and "--format=csv" as well as "-k md5" and "--format csv".
        QString name = argument;
        std::optional<QString> value;
        // Only long options split at "=": "--format=csv" gives the name "--format" and the value
        // "csv". Because section(..., 1) keeps the rest of the argument, any later "=" stays in
        // the value.
        if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('='))) {
            name = argument.section(QLatin1Char('='), 0, 0);
            value = argument.section(QLatin1Char('='), 1);
        } else if (argument.startsWith(QLatin1String("-k")) && argument.size() > 2) {
            name = QStringLiteral("-k");
            value = argument.sliced(2);
        }
        const bool takesValue = name == QLatin1String("-k") || name == QLatin1String("--kinds") ||
                                name == QLatin1String("--format");
        // An option that takes a value and has none glued on takes the next argument, whatever it
        // looks like. "--format -r" therefore reads "-r" as the format name and is refused there.
        if (takesValue && !value) {
            if (i + 1 >= arguments.size())
                return Refused(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        } else if (!takesValue && value) {
            return Refused(QStringLiteral("%1 takes no value").arg(name));
        }
        if (name == QLatin1String("--")) {
            onlyPaths = true;
        } else if (name == QLatin1String("-r") || name == QLatin1String("--recursive")) {
            options.recursive = true;
        } else if (name == QLatin1String("-k") || name == QLatin1String("--kinds")) {
            if (std::optional<QString> error = ReadKinds(*value, options.kinds))
                return Refused(*error);
            // Kept apart from the kind set so that check mode can refuse any -k, even one listed
            // before -c.
            kindsGiven = true;
        } else if (name == QLatin1String("--format")) {
            const std::optional<CliOptions::Format> format = FormatOf(*value);
            if (!format)
                return Refused(QStringLiteral("unknown format '%1' (hash, gnu, bsd, sfv or csv)").arg(*value));
            options.format = *format;
        } else if (name == QLatin1String("-c") || name == QLatin1String("--check")) {
            options.mode = CliOptions::Mode::Check;
        } else if (name == QLatin1String("--quiet")) {
            options.quiet = true;
        } else if (name == QLatin1String("--status")) {
            options.status = true;
        } else if (name == QLatin1String("--ignore-missing")) {
            options.ignoreMissing = true;
        } else if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
            options.mode = CliOptions::Mode::Help;
        } else if (name == QLatin1String("--version")) {
            options.mode = CliOptions::Mode::Version;
        } else {
            // Names the whole argument, so "--foo=bar" is reported as it was typed.
            return Refused(QStringLiteral("unknown option '%1'").arg(argument));
        }
    }
    // Checked after the loop because options come in any order: "-k md5 -c" and "-c -k md5" are
    // both refused.
    if (options.mode == CliOptions::Mode::Check && (kindsGiven || options.recursive))
        return Refused(QStringLiteral("--check takes its kinds from the checksum files; -k and -r do not apply"));
    return Settled(options);
}

QString CliHelpText()
{
    // The %1 line lists each table entry's kind text in lower case, joined by ", ".
    QStringList kinds;
    for (const DigestKindInfo& info : DigestKinds)
        kinds << KindText(info.name).toLower();
    return QStringLiteral(
               "Usage: tallyfern-cli [-r] [-k KINDS] [--format FORMAT] PATH...\n"
               "  or:  tallyfern-cli --check [--quiet] [--status] [--ignore-missing] FILE...\n"
               "Print or check message digests of files, as the Tallyfern window computes them.\n"
               "\n"
               "  -r, --recursive       walk the subfolders of each folder named (without it a\n"
               "                        folder gives the files in it alone)\n"
               "  -k, --kinds KINDS     the digest kinds, joined by commas (default md5):\n"
               "                        %1\n"
               "      --format FORMAT   hash (Tallyfern's labelled form, the default), gnu\n"
               "                        (md5sum, sha256sum...; one kind), bsd (the tag form of\n"
               "                        --tag), sfv (CRC32) or csv\n"
               "  -c, --check           check the files that hash and checksum files list\n"
               "      --quiet           with --check: print no line for a file that matches\n"
               "      --status          with --check: print nothing; the exit status tells\n"
               "      --ignore-missing  with --check: pass over files that do not exist\n"
               "  -h, --help            print this help and exit\n"
               "      --version         print the version and exit\n"
               "\n"
               "A progress line goes to standard error when it is a terminal.\n"
               "\n"
               "Exit status: 0 when every file was read (with --check: compared and matched),\n"
               "1 when a file failed, changed, is missing or was not checked, or a line of a\n"
               "checksum file was in no known form, 2 for a wrong call, a kind that cannot be\n"
               "computed here (named on standard error with the reason) or a checksum file\n"
               "that cannot be read.\n")
        .arg(kinds.join(QStringLiteral(", ")));
}
