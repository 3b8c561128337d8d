#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class FileType { Missing, Regular, Directory, Other };

// The kind that a stat mode (st_mode, stx_mode) names.
FileType TypeOfMode(unsigned mode);

// What stat says of a path, following symbolic links.
struct PathFacts {
    FileType type = FileType::Missing;
    qint64 size = -1;
    int error = 0; // errno when the path could not be examined
};

PathFacts QueryPath(const QString& path);

// Times in seconds since the epoch, UTC; empty where the file system keeps none.
struct FileTimes {
    std::optional<qint64> birth;
    std::optional<qint64> write;
};

// The times of a regular file that opens for reading; nothing for anything else.
std::optional<FileTimes> ReadableFileTimes(const QString& path);

// What one look at a path says of a regular file there: its length, and its
// times when it also opens for reading (a file that does not open has none).
struct ReadableFileFacts {
    FileType type = FileType::Missing;
    qint64 size = -1;
    std::optional<FileTimes> times;
};

ReadableFileFacts QueryReadableFile(const QString& path);

// The write and change times in nanoseconds: what tells that a file was
// written to, whatever its length.
struct ChangeStamp {
    qint64 write = 0;
    qint64 change = 0;
    bool operator==(const ChangeStamp&) const = default;
};

// The kind, length and times of a file already open.
struct OpenFileFacts {
    FileType type = FileType::Other;
    qint64 size = 0;
    FileTimes times;
    ChangeStamp stamp;
};

std::optional<OpenFileFacts> FactsOfOpenFile(int fd);

} // namespace platform
