#pragma once

#include <QString>
#include <optional>

// The names a hash file in one folder gives the files it lists: relative to
// that folder ("sub/a.txt", "../other/b.txt"), so that the list checks the
// same files wherever `md5sum -c` runs in that folder. A name that climbs out
// of the folder is taken from the real folders (links resolved), as the
// system follows ".." there; when those cannot be found the absolute path is
// given.
class SavedNames {
public:
    explicit SavedNames(const QString& folder);
    QString NameOf(const QString& path);

private:
    std::optional<QString> FolderName(const QString& folder);

    QString m_folder;
    // The folder and a "/", when the folder holds no "." or ".." to resolve.
    QString m_prefix;
    std::optional<std::optional<QString>> m_realFolder;
    // Consecutive rows share folders: the last one named, and its name.
    QString m_lastParent;
    std::optional<QString> m_lastParentName;
};
