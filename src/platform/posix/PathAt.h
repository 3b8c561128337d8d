#pragma once

#include <QByteArray>

namespace platform {

// A path of any length as a folder descriptor and a name relative to it. The
// system takes at most PATH_MAX bytes in one call, so a longer path is opened
// folder by folder, each piece relative to the one before; a shorter one is
// used as it is (with AT_FDCWD).
class PathAt {
public:
    explicit PathAt(const QByteArray& path);
    ~PathAt();
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;

    // False, with errno set, when a folder on the way could not be opened.
    bool Reached() const { return m_dir != -1; }
    int Dir() const { return m_dir; }
    const char* Name() const { return m_name.constData(); }

private:
    int m_dir = -1; // AT_FDCWD, a descriptor of ours, or -1
    QByteArray m_name;
};

} // namespace platform
