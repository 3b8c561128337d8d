#include "hashfile/SavedName.h"

#include "platform/PathCodec.h"

#include <QDir>
#include <cstdlib>
#include <optional>

namespace {

QStringList Components(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// The relative name of an absolute path from an absolute folder, by their text alone.
QString RelativeText(const QString& path, const QString& folder)
{
    const QStringList to = Components(path);
    const QStringList from = Components(folder);
    qsizetype common = 0;
    while (common < to.size() && common < from.size() && to[common] == from[common])
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < from.size(); ++i)
        parts << QStringLiteral("..");
    parts << to.mid(common);
    return parts.join(QLatin1Char('/'));
}

std::optional<QString> RealPath(const QString& path)
{
    char* resolved = ::realpath(platform::EncodePath(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    const QString result = platform::DecodePath(resolved);
    std::free(resolved);
    return result;
}

bool Climbs(const QString& name)
{
    return Components(name).contains(QStringLiteral(".."));
}

// The checking tools read a lone "-" as their standard input.
QString NotStandardInput(const QString& relative)
{
    return relative == QStringLiteral("-") ? QStringLiteral("./-") : relative;
}

} // namespace

QString SavedName(const QString& path, const QString& folder)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const QString folderPath = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder;
    if (!Climbs(absolute) && !Climbs(folderPath)) {
        const QString relative = RelativeText(absolute, folderPath);
        if (!relative.isEmpty() && !Climbs(relative))
            return NotStandardInput(relative);
    }
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    const std::optional<QString> realFolder = RealPath(folderPath);
    const std::optional<QString> realParent = RealPath(absolute.first(std::max<qsizetype>(slash, 1)));
    const QString fileName = absolute.sliced(slash + 1);
    if (!realFolder || !realParent || fileName.isEmpty() || fileName == QStringLiteral(".."))
        return absolute;
    const QString relative = RelativeText(*realParent + QLatin1Char('/') + fileName, *realFolder);
    return relative.isEmpty() ? absolute : NotStandardInput(relative);
}
