/*
 * Computes digests for the paths on the command line and prints them in the chosen form. Run gives
 * each run of neighbouring plain files one CalcRun and each folder a run of its own, in
 * command-line order. The run calls AddHash_File once a file and Yield for progress. A failed file
 * sets the exit status to 1 and is complained about on standard error; only the labelled and CSV
 * forms still print a line for it.
 */
#include "cli/DigestPrinter.h"

#include "hashfile/CsvLine.h"
#include "hashfile/HashLine.h"
#include "list/CalcRun.h"
#include "platform/posix/mod_Main.h"

#include <QDir>
#include <algorithm>

namespace {

// The labelled form and the CSV name every file by its full path, as the
// window's rows do; the other forms by the name given, as md5sum does.
QString FullPath(const QString& path)
{
    // A relative "x.iso" run in "/data" becomes "/data/x.iso"; any ".." parts are kept as given.
    return path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

void PrintCsvHeader(const DigestKindSet& kinds)
{
    // After "File" come the captions of the chosen kinds in table order, the same order
    // PrintDigests fills the cells in.
    QStringList cells{QStringLiteral("File")};
    for (const DigestKindInfo& info : DigestKinds) {
        if (kinds.test(IndexOf(info.kind)))
            cells << KindText(info.name);
    }
    cells << QStringLiteral("Size") << QStringLiteral("Creation Time") << QStringLiteral("Write Time")
          << QStringLiteral("Result");
    PrintLine(stdout, CsvLine(cells));
}

} // namespace

DigestPrinter::DigestPrinter(const CliOptions& options) : m_options(options) {}

int DigestPrinter::Run()
{
    if (m_options.format == CliOptions::Format::Csv)
        PrintCsvHeader(m_options.kinds);
    // Files next to each other on the command line are read ahead as one run.
    QStringList files;
    // Called before each folder and at the end, so that output keeps command-line order.
    const auto flush = [&] {
        if (!files.isEmpty())
            CalcRun(*this).Files(files);
        files.clear();
    };
    for (const QString& path : m_options.paths) {
        // "a b dir c" gives three runs: a and b together, then dir, then c.
        if (mod_Main::IsDirectory(path)) {
            flush();
            CalcRun(*this).Add(path);
        } else {
            files << path;
        }
    }
    flush();
    m_progress.Clear();
    std::fflush(stdout);
    return m_failed ? 1 : 0;
}

void DigestPrinter::AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes)
{
    // Failed files are counted too, so the progress count covers every file reported.
    ++m_files;
    m_current = path;
    if (!hashes.error.isEmpty()) {
        m_failed = true;
        m_progress.Clear();
        std::fflush(stdout);
        Complain(path, hashes.error);
        // Only the forms that can say "not obtained" list the file.
        if (m_options.format != CliOptions::Format::Hash && m_options.format != CliOptions::Format::Csv)
            return;
    }
    PrintDigests(path, hashes);
}

void DigestPrinter::PrintDigests(const QString& path, const mod_Hash::FileHashes& hashes)
{
    // The one kind of the GNU and SFV forms.
    const auto only = std::find_if(DigestKinds.begin(), DigestKinds.end(), [this](const DigestKindInfo& info) {
        return m_options.kinds.test(IndexOf(info.kind));
    });
    const QString& onlyDigest = hashes.texts[IndexOf(only->kind)];
    switch (m_options.format) {
    case CliOptions::Format::Hash: {
        // Only the chosen kinds are filled; the rest stay empty optionals.
        std::array<std::optional<QString>, DigestKindCount> digests;
        for (int i = 0; i < DigestKindCount; ++i) {
            if (m_options.kinds.test(i))
                digests[i] = hashes.texts[i];
        }
        PrintLine(stdout, LabelledHashLine(digests, FullPath(path)));
        break;
    }
    case CliOptions::Format::Gnu: PrintLine(stdout, GnuHashLine(onlyDigest, path)); break;
    case CliOptions::Format::Sfv: PrintLine(stdout, SfvHashLine(path, onlyDigest)); break;
    // One line per chosen kind, in table order: "-k md5,sha1 --format bsd" prints two lines a
    // file.
    case CliOptions::Format::Bsd:
        for (const DigestKindInfo& info : DigestKinds) {
            if (m_options.kinds.test(IndexOf(info.kind)))
                PrintLine(stdout, TagHashLine(info.kind, hashes.texts[IndexOf(info.kind)], path));
        }
        break;
    case CliOptions::Format::Csv: {
        QStringList cells{FullPath(path)};
        for (int i = 0; i < DigestKindCount; ++i) {
            if (m_options.kinds.test(i))
                cells << hashes.texts[i];
        }
        // Uses the facts gathered with the digests when there are any, and otherwise asks about
        // the file now.
        const mod_Main::FileFactsText facts =
            hashes.facts ? mod_Main::FactsText(*hashes.facts) : mod_Main::GetFileFactsText(path);
        // The last cell is "*" for a file read whole, else the error text.
        cells << facts.size << facts.creationTime << facts.writeTime
              << (hashes.error.isEmpty() ? QStringLiteral("*") : hashes.error);
        PrintLine(stdout, CsvLine(cells));
        break;
    }
    }
}

void DigestPrinter::Yield() { m_progress.Show(m_files, m_current); }
