#pragma once

#include <QString>
#include <optional>

namespace platform {
struct OpenFileFacts;
} // namespace platform

// Facts about files and the small text helpers the program shares: the part of
// mod_Main that needs no window, kept at the bottom so that the digest engine
// and the options can use it. The rest of mod_Main sits with the widgets it
// works on: platform/widgets/WindowOps.h (SetTopMost, the fonts),
// platform/widgets/Clipboard.h (SetClipboardText), platform/widgets/ListView.h
// (ClearSelection) and ui/main/ListCommands.h (the list's Edit commands).
namespace mod_Main {

// The length of a regular file, -1 for anything else or when it cannot be had.
qint64 GetFileSize(const QString& path);
// "*" when the size cannot be had, "0" for an empty file, else grouped digits.
QString FormatFileSize(const QString& path);
// The creation-time cell of a readable file on a file system that keeps no creation time.
inline const QString NoCreationTime = QStringLiteral("Not recorded");
// Local times as yyyy-mm-dd hh:mm:ss; "*" for anything but a regular file that
// opens for reading. A creation time the file system does not keep is
// NoCreationTime, a write time "*".
QString GetCreationTimeText(const QString& path);
QString GetWriteTimeText(const QString& path);
// The three texts above for one file, looked up together: one look at the
// path and one open, where the separate helpers take several each.
struct FileFactsText {
    QString size;
    QString creationTime;
    QString writeTime;
};
FileFactsText GetFileFactsText(const QString& path);
// The same texts from what the digest pass saw of the file it had open.
FileFactsText FactsText(const platform::OpenFileFacts& facts);
// Seconds since the epoch, UTC, in the local time zone's rules for that date.
QString FormatFileTime(std::optional<qint64> utcSeconds);
// Digits grouped with the system locale's separator; "0" for zero.
QString FormatCount(qint64 count);
// The same with that many decimals, after the locale's decimal point.
QString FormatDecimal(double value, int decimals);
bool IsFile(const QString& path);
bool IsDirectory(const QString& path);
// The text up to its first NUL.
QString TrimNull(const QString& text);
// The width of a text: 2 for each East Asian wide or fullwidth character, 1 for any other.
int AnsiByteLength(const QString& text);
// The system's message for errno; "" when errno is 0.
QString GetLastDllErrorText();
// The part of a path after its last "/"; the whole path when it has none.
QString GetFileName(const QString& path);

} // namespace mod_Main
