/*
 * Writes and removes the context-menu and hash-association files that DesktopEntries builds,
 * running every step even after one fails. Each step's result passes through Noted, which records
 * "path: reason" when a failures list was given. Callers may therefore pass null and get only the
 * overall boolean.
 */
#include "desktop/mod_Menu.h"

#include "platform/posix/DesktopFiles.h"
#include "platform/widgets/IconFile.h"
#include "desktop/DesktopEntries.h"
#include "desktop/HashIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mod_Menu {

namespace {

// Adds the failed step's file and reason to the failures, when the caller asked
// for them; gives back whether the step succeeded.
bool Noted(bool ok, const QString& path, const QString& reason, QStringList* failures)
{
    if (!ok && failures)
        *failures << path + QStringLiteral(": ") + reason;
    return ok;
}

bool Write(const DesktopEntries::GeneratedFile& file, QStringList* failures)
{
    QString reason;
    const bool ok = platform::WriteGeneratedFile(file.path, file.content, file.executable, &reason);
    return Noted(ok, file.path, reason, failures);
}

bool Remove(const QString& path, QStringList* failures)
{
    QString reason;
    return Noted(platform::RemoveGeneratedFile(path, &reason), path, reason, failures);
}

} // namespace

bool SetContextMenu(bool bAdd, QStringList* failures)
{
    bool ok = true;
    if (!bAdd) {
        for (const QString& path : DesktopEntries::ContextMenuPaths())
            ok = Remove(path, failures) && ok;
        return ok;
    }
    const auto files = DesktopEntries::ContextMenuFiles(GetExePath());
    for (const auto& file : files)
        ok = Write(file, failures) && ok;
    // Any listed path missing from the built files counts as a failure with its own reason, so a
    // left-out Nemo action makes the result false even when every write succeeded.
    for (const QString& path : DesktopEntries::ContextMenuPaths()) {
        const bool written =
            std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.path == path; });
        ok = Noted(written, path,
                   QCoreApplication::translate("mod_Menu", "Left out: the program's path holds a '%', which this "
                                                           "file manager would take for a field code"),
                   failures)
             && ok;
    }
    return ok;
}

bool SetHashFileAssoc(bool bAdd, QStringList* failures)
{
    const QString program = GetExePath();
    WriteIconFile();
    bool result;
    if (bAdd) {
        const bool package = Write(DesktopEntries::MimePackage(), failures);
        const bool entry = Write(DesktopEntries::HashDesktopEntry(program), failures);
        QString reason;
        // All three steps run even when an earlier one fails, so each failure gets its own line.
        const bool chosen = Noted(DesktopEntries::SetDefaultApplication(&reason), DesktopEntries::MimeAppsListPath(),
                                  reason, failures);
        result = package && entry && chosen;
    } else {
        // MimePackage is built here only for its path, which does not depend on the program's
        // path.
        result = Remove(DesktopEntries::MimePackage().path, failures);
    }
    NotifyAssocChanged();
    return result;
}

QString GetExePath() { return QCoreApplication::applicationFilePath(); }

QString WriteIconFile()
{
    const QString path = DesktopEntries::IconFilePath();
    const QImage picture = HashIconPicture();
    platform::WriteGeneratedFile(path, platform::IcoBytes24(picture), false);
    const QString png = DesktopEntries::IconPngPath();
    // QImage::save creates no folders, so the hicolor folder is made first; the ICO's writer is
    // given no reason out, and its result is dropped.
    if (QDir().mkpath(QFileInfo(png).absolutePath()))
        picture.save(png, "PNG");
    return path;
}

void NotifyAssocChanged()
{
    const QString data = DesktopEntries::DataHome();
    // Each tool runs only when its folder exists, so on a removal where nothing was ever written
    // nothing is refreshed.
    if (QFileInfo::exists(data + QStringLiteral("/mime/packages")))
        platform::RunTool(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    if (QFileInfo::exists(data + QStringLiteral("/applications")))
        platform::RunTool(QStringLiteral("update-desktop-database"), {data + QStringLiteral("/applications")});
}

} // namespace mod_Menu
