/*
 * Turns each listed path into the name a hash file in one folder saves for it. The constructor
 * makes the folder absolute and, when its text needs no resolving, keeps it with a "/" as a
 * prefix. NameOf cuts that prefix off where it can; otherwise it names the file's parent through
 * FolderName and keeps that name for later rows with the same parent. FolderName compares texts
 * when no path climbs, and otherwise uses resolved real paths, looking up the list's folder only
 * once.
 */
#include "hashfile/SavedName.h"

#include "platform/posix/PathCodec.h"

#include <QDir>
#include <QStringList>

namespace {

QString Absolute(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

QStringList Components(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

bool Climbs(const QString& name) { return Components(name).contains(QStringLiteral("..")); }

// A name with nothing to resolve: no empty, "." or ".." component.
bool IsPlain(QStringView name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.endsWith(u'/'))
        return false;
    for (const QStringView part : name.tokenize(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

// The relative name of an absolute path from an absolute folder, by their text alone.
QString RelativeText(const QString& path, const QString& folder)
{
    const QStringList to = Components(path);
    const QStringList from = Components(folder);
    qsizetype common = 0;
    // From "/a/c/d" seen from "/a/b": one common component "a", one ".." for "b", then "c/d",
    // giving "../c/d".
    while (common < to.size() && common < from.size() && to[common] == from[common])
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < from.size(); ++i)
        parts << QStringLiteral("..");
    parts << to.mid(common);
    return parts.join(QLatin1Char('/'));
}

} // namespace

SavedNames::SavedNames(const QString& folder) : m_folder(Absolute(folder))
{
    // Trailing slashes go, so "/x/" and "/x" give the same prefix; the root keeps its single "/".
    while (m_folder.size() > 1 && m_folder.endsWith(QLatin1Char('/')))
        m_folder.chop(1);
    if (m_folder == QStringLiteral("/") || IsPlain(QStringView(m_folder).sliced(1)))
        m_prefix = m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
}

QString SavedNames::NameOf(const QString& path)
{
    const QString absolute = Absolute(path);
    if (!m_prefix.isEmpty() && absolute.startsWith(m_prefix) && IsPlain(QStringView(absolute).sliced(m_prefix.size())))
        return absolute.sliced(m_prefix.size());
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString fileName = absolute.sliced(slash + 1);
    if (fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return absolute;
    // For "/f" the slash is at index 0, so the parent is kept as "/" rather than empty.
    const QString parent = absolute.first(std::max<qsizetype>(slash, 1));
    if (m_lastParent.isNull() || parent != m_lastParent) {
        m_lastParent = parent;
        m_lastParentName = FolderName(parent);
    }
    if (!m_lastParentName)
        return absolute;
    return m_lastParentName->isEmpty() ? fileName : *m_lastParentName + QLatin1Char('/') + fileName;
}

// The name of a folder from the list's folder, "" for the list's own: by
// their texts where it lies within, else from the real folders; nothing when
// those cannot be found.
std::optional<QString> SavedNames::FolderName(const QString& folder)
{
    if (!Climbs(folder) && !Climbs(m_folder)) {
        const QString relative = RelativeText(folder, m_folder);
        // A relative name that still climbs out is left to the real folders, since ".." there
        // follows links the text does not show.
        if (!Climbs(relative))
            return relative;
    }
    // The lookup for the list's folder runs once; a failure is stored as an empty inner value and
    // not retried.
    if (!m_realFolder)
        m_realFolder = platform::RealPath(m_folder);
    const std::optional<QString> real = platform::RealPath(folder);
    if (!*m_realFolder || !real)
        return std::nullopt;
    return RelativeText(*real, **m_realFolder);
}
