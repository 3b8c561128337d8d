/*
 * Builds, as path and bytes, the per-user files that put a Tallyfern entry in the Dolphin,
 * Nautilus and Nemo context menus and that tie *.hash files to the program. It also edits
 * mimeapps.list in place so that the hash desktop entry becomes the type's default. The builders
 * write nothing: each returns a GeneratedFile for the caller to write. Every path is built from
 * DataHome or ConfigHome, so the files that removal names are the ones that writing filled. Only
 * WriteDefaultApplication touches the disk: it reads the old list, then writes the new one whole
 * through QSaveFile.
 */
#include "desktop/DesktopEntries.h"

#include "platform/posix/DesktopFiles.h"
#include "platform/posix/Folders.h"
#include "platform/posix/PathCodec.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace DesktopEntries {

namespace {

// Put at the top of every context-menu file; in the Nautilus script it comes after the shebang
// line, where '#' also starts a comment for sh.
const QString ContextMenuComment = QStringLiteral(
    "# Written by Tallyfern for its \"Add Context Menu\" option; turning the option off removes it.\n");
const QString AssocComment = QStringLiteral(
    "# Written by Tallyfern for its \"Association Hash File\" option.\n");
// Used as both the MIME package's comment and the desktop entry's Comment, so the two show the
// same description.
const QString HashDescription = QStringLiteral("Tallyfern 哈希值数据");
// Compared with a trimmed line, so a header with spaces around it is still found.
const QByteArray DefaultSection = "[Default Applications]";

// These three paths are both where ContextMenuFiles writes and what ContextMenuPaths lists for
// removal, so changing one here moves both.
QString DolphinPath() { return DataHome() + QStringLiteral("/kio/servicemenus/tallyfern.desktop"); }
QString NautilusPath() { return DataHome() + QStringLiteral("/nautilus/scripts/Tallyfern"); }
QString NemoPath() { return DataHome() + QStringLiteral("/nemo/actions/tallyfern.nemo_action"); }

// The Exec value: the quoted program, then the arguments, which are field codes
// or plain words that need no quoting.
QString ExecValue(const QString& programPath, const QString& arguments)
{
    // Only the program path goes through DesktopExecArgument; the joined line then goes through
    // DesktopStringValue as a whole, so arguments must already be valid Exec text, such as %f, %F
    // or /HASH %f.
    return platform::DesktopStringValue(platform::DesktopExecArgument(programPath) + u' ' + arguments);
}

GeneratedFile DolphinServiceMenu(const QString& programPath)
{
    // KDE runs the command once for each chosen item with %f.
    const QString text = ContextMenuComment
                         + QStringLiteral("[Desktop Entry]\n"
                                          "Type=Service\n"
                                          "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                                          "MimeType=all/all;\n"
                                          "Actions=tallyfern;\n"
                                          "\n"
                                          "[Desktop Action tallyfern]\n"
                                          "Name=Tallyfern\n"
                                          "Icon=tallyfern\n"
                                          "Exec=")
                         + ExecValue(programPath, QStringLiteral("%f")) + u'\n';
    // Dolphin runs service menus of the user's folder only when they are executable.
    return {DolphinPath(), text.toUtf8(), true};
}

GeneratedFile NautilusScript(const QString& programPath)
{
    // Nautilus passes the chosen names, relative to the folder it shows; "./"
    // keeps a name that starts with '-' from reading as an option.
    QByteArray text = "#!/bin/sh\n";
    text += ContextMenuComment.toUtf8();
    // Turns a relative name into a path that cannot read as an option: "-x" becomes "./-x", while
    // "/home/a/-x" is left as it is.
    text += "for f in \"$@\"; do\n"
            "  case $f in\n"
            "    /*) ;;\n"
            "    *) f=./$f ;;\n"
            "  esac\n"
            "  ";
    // The program path is written here as a shell word rather than with desktop-file escaping,
    // which is why the script is built as bytes and not through ExecValue.
    text += platform::ShellWord(platform::EncodePath(programPath));
    // The trailing '&' starts each chosen name's run in the background, so the loop does not wait
    // for one run to end before starting the next.
    text += " \"$f\" &\n"
            "done\n";
    return {NautilusPath(), text, true};
}

GeneratedFile NemoAction(const QString& programPath)
{
    const QString text = ContextMenuComment
                         + QStringLiteral("[Nemo Action]\n"
                                          "Active=true\n"
                                          "Name=Tallyfern\n"
                                          "Comment=Add to the Tallyfern list\n"
                                          "Icon-Name=tallyfern\n"
                                          "Selection=s\n"
                                          "Extensions=any;\n"
                                          "Exec=")
                         + ExecValue(programPath, QStringLiteral("%F")) + u'\n';
    // The false flag leaves the action without execute permission; only the Dolphin menu and the
    // Nautilus script are written executable.
    return {NemoPath(), text.toUtf8(), false};
}

// Replaces or adds the type's line in the [Default Applications] section.
QByteArray WithDefaultApplication(const QByteArray& old)
{
    // For example, key is "application/x-tallyfern-hash=" and line is that key followed by
    // "tallyfern-hash.desktop".
    const QByteArray key = QByteArray(HashMimeType) + '=';
    const QByteArray line = key + HashDesktopFileName;
    QList<QByteArray> lines = old.split('\n');
    // Drops the empty piece that split leaves after a final newline, so the join plus '\n'
    // restores one newline instead of adding a blank line on every run.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype section = -1;
    // Looks for the key only inside [Default Applications]: the next header ends the search, so
    // the same key under a section such as [Added Associations] is never changed.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            if (section >= 0)
                break;
            if (trimmed == DefaultSection)
                section = i;
        } else if (section >= 0 && trimmed.startsWith(key)) {
            // Replaces the whole line, so any other desktop files listed for the type on that line
            // are dropped.
            lines[i] = line;
            return lines.join('\n') + '\n';
        }
    }
    // With no section, the header and line are appended after one blank line, or stand alone when
    // the file was empty.
    if (section < 0) {
        if (!lines.isEmpty())
            lines << QByteArray();
        lines << DefaultSection << line;
    } else {
        // The new line goes after the section's last non-blank line. Example: header at 0, "a=b"
        // at 1, "" at 2, "[Other]" at 3. end stops at 3, backs up to 2, and the line is inserted
        // at 2, keeping the blank line before [Other].
        qsizetype end = section + 1;
        while (end < lines.size() && !lines[end].trimmed().startsWith('['))
            ++end;
        while (end > section + 1 && lines[end - 1].trimmed().isEmpty())
            --end;
        lines.insert(end, line);
    }
    return lines.join('\n') + '\n';
}

// "" when mimeapps.list names the hash desktop entry, else the system's reason.
QString WriteDefaultApplication()
{
    // A missing list is not an error: content stays empty, and WithDefaultApplication then yields
    // just the header and our line.
    QFile old(MimeAppsListPath());
    QByteArray content;
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return old.errorString();
        content = old.readAll();
        old.close();
    }
    // The config folder may not exist yet, and QSaveFile cannot create its temporary file without
    // it.
    if (const QString failure = platform::MakeFolders(ConfigHome()); !failure.isEmpty())
        return failure;
    QSaveFile file(MimeAppsListPath());
    const QByteArray updated = WithDefaultApplication(content);
    // Unbuffered, as in IniFile::Save: a failed buffered write would commit an
    // empty file in place of the user's associations.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(updated) == updated.size()
        && file.commit())
        return {};
    // Reached when the open, the full write or the commit fails; an uncommitted QSaveFile leaves
    // the old list in place.
    return file.errorString();
}

} // namespace

QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString ConfigHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
QString IconFilePath() { return DataHome() + QStringLiteral("/Tallyfern/HashIconClass.ico"); }
// This copy sits in the hicolor theme, where the icon name application-x-tallyfern-hash, used by
// MimePackage and HashDesktopEntry, can be looked up.
QString IconPngPath()
{
    return DataHome() + QStringLiteral("/icons/hicolor/32x32/mimetypes/application-x-tallyfern-hash.png");
}

std::vector<GeneratedFile> ContextMenuFiles(const QString& programPath)
{
    // Dolphin and Nautilus are always built. Example: for /opt/a%b/tallyfern only these two are
    // built, and SetContextMenu then reports the Nemo path as left out.
    std::vector<GeneratedFile> files{DolphinServiceMenu(programPath), NautilusScript(programPath)};
    if (!programPath.contains(u'%'))
        files.push_back(NemoAction(programPath));
    return files;
}

// Lists all three paths even when ContextMenuFiles built two, so removal also deletes a Nemo
// action that is on disk.
std::vector<QString> ContextMenuPaths() { return {DolphinPath(), NautilusPath(), NemoPath()}; }

GeneratedFile MimePackage()
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeComment(QStringLiteral(" Written by Tallyfern for its \"Association Hash File\" option. "));
    writer.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    writer.writeStartElement(QStringLiteral("mime-info"));
    writer.writeStartElement(QStringLiteral("mime-type"));
    writer.writeAttribute(QStringLiteral("type"), QString::fromLatin1(HashMimeType));
    writer.writeTextElement(QStringLiteral("comment"), HashDescription);
    // writeAttribute after writeEmptyElement sets an attribute on that empty element, so name and
    // pattern belong to icon and glob.
    writer.writeEmptyElement(QStringLiteral("icon"));
    writer.writeAttribute(QStringLiteral("name"), QStringLiteral("application-x-tallyfern-hash"));
    writer.writeEmptyElement(QStringLiteral("glob"));
    writer.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.hash"));
    // Closes the mime-type and mime-info elements that are still open.
    writer.writeEndDocument();
    // The path does not depend on the program's path, so removal can find the file by building it
    // again.
    return {DataHome() + QStringLiteral("/mime/packages/tallyfern-hash.xml"), xml, false};
}

GeneratedFile HashDesktopEntry(const QString& programPath)
{
    // NoDisplay keeps the entry out of application menus while it still serves as the opener of
    // the MIME type; its file name is the one WithDefaultApplication writes into mimeapps.list.
    const QString text = AssocComment
                         + QStringLiteral("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Tallyfern\n"
                                          "Comment=")
                         + HashDescription
                         + QStringLiteral("\n"
                                          "Icon=application-x-tallyfern-hash\n"
                                          "MimeType=application/x-tallyfern-hash;\n"
                                          "NoDisplay=true\n"
                                          "Terminal=false\n"
                                          "Exec=")
                         + ExecValue(programPath, QStringLiteral("/HASH %f")) + u'\n';
    return {DataHome() + QStringLiteral("/applications/") + QString::fromLatin1(HashDesktopFileName), text.toUtf8(),
            false};
}

QString MimeAppsListPath() { return ConfigHome() + QStringLiteral("/mimeapps.list"); }

bool SetDefaultApplication(QString* reason)
{
    const QString failure = WriteDefaultApplication();
    // On success reason is left untouched.
    if (!failure.isEmpty() && reason)
        *reason = failure;
    return failure.isEmpty();
}

} // namespace DesktopEntries
