/*
 * Looks up a file's facts by path through the platform queries and turns them into the texts the
 * list shows: sizes as locale-grouped counts, times as local yyyy-mm-dd hh:mm:ss, and "*" for
 * whatever cannot be had. GetFileFactsText takes all three texts from one query, where the
 * separate helpers query again each time; FactsText builds them from facts of a file already open.
 * The rest are small text helpers: a cut at NUL, a display width, the errno message and the last
 * path component.
 */
#include "platform/posix/mod_Main.h"

#include "platform/posix/ErrorText.h"
#include "platform/posix/FileFacts.h"

#include <QLocale>
#include <cerrno>
#include <ctime>
#include <unicode/uchar.h>

namespace mod_Main {

namespace {

// The cell text for any fact that could not be had.
const QString Unavailable = QStringLiteral("*");

// A file system that keeps no creation time (NFS, sshfs, ext4 with small
// inodes, ISO images) is no failure of the file: the cell says so in words.
QString BirthTimeText(const platform::FileTimes& times)
{
    // An empty birth means the file system keeps none, which is told apart from a failed look.
    return times.birth ? FormatFileTime(times.birth) : NoCreationTime;
}

// Built once: a list of 100,000 rows formats a count per row.
const QLocale& SystemNumbers()
{
    // Built on the first call only; the number options are reset to the defaults so digits are
    // grouped whatever options the system locale came with.
    static const QLocale locale = [] {
        QLocale system = QLocale::system();
        system.setNumberOptions(QLocale::DefaultNumberOptions);
        return system;
    }();
    return locale;
}

} // namespace

qint64 GetFileSize(const QString& path)
{
    const platform::PathFacts facts = platform::QueryPath(path);
    // The query's error is left in errno for a caller that asks GetLastDllErrorText next; errno
    // stays as it was when the query reports none.
    if (facts.error != 0)
        errno = facts.error;
    // Any type but Regular gives -1, even when the query found a size.
    return facts.type == platform::FileType::Regular ? facts.size : -1;
}

QString FormatFileSize(const QString& path)
{
    const qint64 size = GetFileSize(path);
    return size < 0 ? Unavailable : FormatCount(size);
}

QString GetCreationTimeText(const QString& path)
{
    const std::optional<platform::FileTimes> times = platform::ReadableFileTimes(path);
    // An unreadable path gives "*", while a readable file without a creation time gives
    // NoCreationTime.
    return times ? BirthTimeText(*times) : Unavailable;
}

QString GetWriteTimeText(const QString& path)
{
    const std::optional<platform::FileTimes> times = platform::ReadableFileTimes(path);
    return times ? FormatFileTime(times->write) : Unavailable;
}

FileFactsText GetFileFactsText(const QString& path)
{
    const platform::ReadableFileFacts found = platform::QueryReadableFile(path);
    // Each cell stays "*" unless the query found its fact: the size needs a regular file, the
    // times need the file's times.
    FileFactsText facts{Unavailable, Unavailable, Unavailable};
    if (found.type == platform::FileType::Regular)
        facts.size = FormatCount(found.size);
    if (found.times) {
        facts.creationTime = BirthTimeText(*found.times);
        facts.writeTime = FormatFileTime(found.times->write);
    }
    return facts;
}

FileFactsText FactsText(const platform::OpenFileFacts& facts)
{
    // No cell here can be "*" for the size, since the facts come from a file that was open.
    return {FormatCount(facts.size), BirthTimeText(facts.times), FormatFileTime(facts.times.write)};
}

QString FormatFileTime(std::optional<qint64> utcSeconds)
{
    if (!utcSeconds)
        return Unavailable;
    const std::time_t seconds = static_cast<std::time_t>(*utcSeconds);
    std::tm local {};
    // A time the local calendar cannot hold makes localtime_r fail and the cell "*".
    if (!localtime_r(&seconds, &local))
        return Unavailable;
    // std::strftime, not QString::asprintf: a list of 100,000 rows formats two times a row.
    char text[32];
    // strftime returns 0 when the text does not fit in the 32 bytes, which gives "*" rather than a
    // cut time.
    const std::size_t length = std::strftime(text, sizeof text, "%04Y-%m-%d %H:%M:%S", &local);
    return length == 0 ? Unavailable : QString::fromLatin1(text, static_cast<qsizetype>(length));
}

QString FormatCount(qint64 count) { return SystemNumbers().toString(count); }

QString FormatDecimal(double value, int decimals) { return SystemNumbers().toString(value, 'f', decimals); }

bool IsFile(const QString& path)
{
    const platform::FileType type = platform::QueryPath(path).type;
    // Other counts as a file too, so a path can be a file here while GetFileSize gives -1 for it.
    return type == platform::FileType::Regular || type == platform::FileType::Other;
}

bool IsDirectory(const QString& path) { return platform::QueryPath(path).type == platform::FileType::Directory; }

QString TrimNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

int AnsiByteLength(const QString& text)
{
    int width = 0;
    // toUcs4 joins surrogate pairs so each character counts once: "a" then one wide CJK character
    // gives 1 + 2 = 3.
    for (const char32_t c : text.toUcs4()) {
        const auto eaw = static_cast<UEastAsianWidth>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
        width += (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) ? 2 : 1;
    }
    return width;
}

QString GetLastDllErrorText() { return platform::ErrorText(errno); }

// With no "/" lastIndexOf gives -1 and mid(0) is the whole path; a trailing "/" gives "".
QString GetFileName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

} // namespace mod_Main
