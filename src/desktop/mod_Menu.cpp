#include "desktop/mod_Menu.h"

#include "platform/posix/DesktopFiles.h"
#include "platform/widgets/IconFile.h"
#include "desktop/DesktopEntries.h"
#include "desktop/HashIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mod_Menu {

namespace {

bool Write(const DesktopEntries::GeneratedFile& file)
{
    return platform::WriteGeneratedFile(file.path, file.content, file.executable);
}

} // namespace

bool SetContextMenu(bool bAdd)
{
    bool ok = true;
    if (!bAdd) {
        for (const QString& path : DesktopEntries::ContextMenuPaths())
            ok = platform::RemoveGeneratedFile(path) && ok;
        return ok;
    }
    const auto files = DesktopEntries::ContextMenuFiles(GetExePath());
    for (const auto& file : files)
        ok = Write(file) && ok;
    return ok && files.size() == DesktopEntries::ContextMenuPaths().size();
}

bool SetHashFileAssoc(bool bAdd)
{
    const QString program = GetExePath();
    WriteIconFile();
    bool result;
    if (bAdd) {
        Write(DesktopEntries::MimePackage());
        Write(DesktopEntries::HashDesktopEntry(program));
        result = DesktopEntries::SetDefaultApplication();
    } else {
        result = platform::RemoveGeneratedFile(DesktopEntries::MimePackage().path);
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
    if (QDir().mkpath(QFileInfo(png).absolutePath()))
        picture.save(png, "PNG");
    return path;
}

void NotifyAssocChanged()
{
    const QString data = DesktopEntries::DataHome();
    if (QFileInfo::exists(data + QStringLiteral("/mime/packages")))
        platform::RunTool(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    if (QFileInfo::exists(data + QStringLiteral("/applications")))
        platform::RunTool(QStringLiteral("update-desktop-database"), {data + QStringLiteral("/applications")});
}

} // namespace mod_Menu
