// The digest engine against the libraries it stands on and against the
// command-line tools a user would pick instead, on the same page-cached file.

#include "BenchSupport.h"
#include "LibraryDirect.h"
#include "digest/DigestKinds.h"
#include "digest/cls_CRC32.h"
#include "digest/mod_Hash.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// 1024 MiB counts as 1073.74 MB in the MB/s figures, since they divide bytes by 1e6.
constexpr qint64 WorkFileBytes = 1024 * MiB;
// MD2 runs at a few MB/s; a smaller file keeps the run short.
constexpr qint64 Md2FileBytes = 64 * MiB;

// CRC32 goes through its own class. Kinds with no algId take the multi-digest path with a one-kind
// set, and their text is read at that kind's index. The rest take the single-digest call by algId.
QString EngineDigest(DigestKind kind, const QString& path)
{
    if (kind == DigestKind::CRC32)
        return cls_CRC32().GetCRC32Hash_File(path);
    if (InfoOf(kind).algId == 0)
        return mod_Hash::GetFileHashes(path, SetOf(kind)).texts[IndexOf(kind)];
    return mod_Hash::GetFileHash(path, InfoOf(kind).algId);
}

void SingleKinds(const QString& bigFile, const QString& md2File, int repetitions)
{
    std::printf("\nEach digest alone: the engine against the faster library called directly (reading the same file)\n");
    std::printf("%-11s %10s %10s %10s %10s %12s %8s\n", "digest", "OpenSSL", "nettle", "libdeflate", "xxHash",
                "engine", "ratio");
    for (const DigestKindInfo& info : DigestKinds) {
        // Only MD2 reads the smaller file, and its MB figure follows from it: 64 MiB is 67.11 MB.
        const QString& path = info.kind == DigestKind::MD2 ? md2File : bigFile;
        const double mb = (info.kind == DigestKind::MD2 ? Md2FileBytes : WorkFileBytes) / 1e6;
        // best keeps the fastest library rate, so a ratio above 1 means the engine beat every
        // library that serves the kind.
        double best = 0;
        std::printf("%-11s", std::string(info.name).c_str());
        for (const Library library : {Library::OpenSsl, Library::Nettle, Library::Libdeflate, Library::XxHash}) {
            // A library without the kind prints a dash and is left out of best.
            if (!Serves(library, info.kind)) {
                std::printf(" %10s", "-");
                continue;
            }
            const double rate = mb / MedianSeconds(repetitions, [&] { DigestDirectly(library, info.kind, path); });
            best = std::max(best, rate);
            std::printf(" %7.0f MB/s", rate);
        }
        const double engine = mb / MedianSeconds(repetitions, [&] { EngineDigest(info.kind, path); });
        std::printf(" %7.0f MB/s %8.2f\n", engine, engine / best);
    }
}

void AgainstTools(const QString& bigFile, int repetitions)
{
    std::printf("\nWall time on the same file (lower ratio is better)\n");
    if (HasTool("md5sum")) {
        // Each side is the median of its own runs, timed one after the other rather than in turns.
        const double tool = MedianSeconds(repetitions, [&] { RunTool("md5sum", {bigFile}); });
        const double engine = MedianSeconds(repetitions, [&] { mod_Hash::GetFileHash(bigFile, CALG_MD5); });
        std::printf("MD5 alone:        engine %6.2f s   md5sum %6.2f s   ratio %.2f\n", engine, tool, engine / tool);
    }
    // Built by enum order: every kind up to CRC32 except MD2, to stand beside the seven digests
    // named in the rhash arguments.
    DigestKindSet seven;
    for (const DigestKindInfo& info : DigestKinds)
        seven.set(IndexOf(info.kind), info.kind != DigestKind::MD2 && info.kind <= DigestKind::CRC32);
    if (HasTool("rhash")) {
        const QStringList arguments{"--md5", "--md4", "--sha1", "--sha256", "--sha384", "--sha512", "--crc32", bigFile};
        const double tool = MedianSeconds(repetitions, [&] { RunTool("rhash", arguments); });
        const double engine = MedianSeconds(repetitions, [&] { mod_Hash::GetFileHashes(bigFile, seven); });
        std::printf("Seven in one pass: engine %6.2f s   rhash  %6.2f s   ratio %.2f\n", engine, tool, engine / tool);
    } else {
        std::printf("rhash is not installed: the seven-digest comparison is skipped\n");
    }
}

} // namespace

int EngineBench(const QString& folder, int repetitions)
{
    // An empty folder leaves QTemporaryDir its system default. The folder and both files are
    // removed when work is destroyed on return.
    QTemporaryDir work(WorkDirTemplate(folder));
    const QString bigFile = work.filePath("work-1GiB");
    const QString md2File = work.filePath("work-64MiB");
    if (!work.isValid() || !MakeFile(bigFile, WorkFileBytes) || !MakeFile(md2File, Md2FileBytes)) {
        std::fprintf(stderr, "Cannot write the work files in %s\n", qPrintable(work.path()));
        return 1;
    }
    std::printf("Work files in %s; median of %d runs each; the files are page-cached by a first read.\n",
                qPrintable(work.path()), repetitions);
    // One read of both files through cat puts them in the page cache before any timing, so each
    // run measures digesting rather than the disk.
    RunTool("cat", {bigFile, md2File});
    SingleKinds(bigFile, md2File, repetitions);
    AgainstTools(bigFile, repetitions);
    return 0;
}
