/*
 * Builds the requests for the program's file, folder and font dialogs and turns their results into
 * paths, forms and fonts. Each open or save function fills a platform::FileDialogRequest with a
 * mode, title, filters and default extension. ChosenPath reduces the result to its first path and
 * the chosen filter index. An empty string stands for a cancel throughout.
 */
#include "ui/main/mod_Dialog.h"

#include "digest/DigestKinds.h"
#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>
#include <QWidget>

namespace mod_Dialog {

namespace {

using platform::FileDialogRequest;

// The names checksum files go by: each kind's extension in the digest-kind
// table, with and without "sum" (".sha256", ".sha256sum"); ".sfv"; and
// "SHA256SUMS", "md5sums".
QString ChecksumFileFilter()
{
    QStringList patterns;
    for (const DigestKindInfo& info : DigestKinds) {
        const QString extension = KindText(info.extension);
        // Kinds without an extension are skipped, and so is CRC32, which gets no pattern of its
        // own here.
        if (extension.isEmpty() || info.kind == DigestKind::CRC32)
            continue;
        patterns << QStringLiteral("*.") + extension;
        // MD4 gets only the bare extension; every other kind listed also gets the form ending in
        // sum. An extension of sha256 gives *.sha256 and *.sha256sum.
        if (info.kind != DigestKind::MD4)
            patterns << QStringLiteral("*.") + extension + QStringLiteral("sum");
    }
    // *SUMS and *sums match names ending that way, such as SHA256SUMS and md5sums.
    patterns << QStringLiteral("*.sfv") << QStringLiteral("*SUMS") << QStringLiteral("*sums");
    return QCoreApplication::translate("mod_Dialog", "Checksum File(%1)").arg(patterns.join(QLatin1Char(' ')));
}

QString ChosenPath(QWidget* owner, const FileDialogRequest& request, int* filterIndex = nullptr)
{
    const platform::FileDialogResult result = platform::ShowFileDialog(owner, request);
    // A cancel leaves filterIndex untouched, so the caller's default stays.
    if (result.paths.isEmpty())
        return {};
    // The index counts from 1, as the forms lookup in ShowSaveHashDialog shows.
    if (filterIndex)
        *filterIndex = result.filterIndex;
    return result.paths.first();
}

} // namespace

QStringList ShowOpenFilesDialog(QWidget* owner, const QString& title)
{
    const FileDialogRequest request{FileDialogRequest::Mode::OpenFiles,
                                    title,
                                    {QCoreApplication::translate("mod_Dialog", "所有文件(*)"),
                                     QCoreApplication::translate("mod_Dialog", "可执行文件(*.exe *.dll *.sys)"),
                                     QCoreApplication::translate("mod_Dialog", "压缩文件(*.zip *.rar *.iso)")},
                                    {}};
    // Unlike the single-path dialogs, this returns every chosen path.
    return platform::ShowFileDialog(owner, request).paths;
}

QString ShowOpenHashDialog(QWidget* owner, const QString& title)
{
    const FileDialogRequest request{
        FileDialogRequest::Mode::OpenFile,
        title,
        {QCoreApplication::translate("mod_Dialog", "Hash File(*.hash)"), ChecksumFileFilter()},
        {}};
    return ChosenPath(owner, request);
}

QString ShowSaveHashDialog(QWidget* owner, const QString& title, const std::vector<HashFileForm>& forms,
                           HashFileForm& form)
{
    FileDialogRequest request{FileDialogRequest::Mode::Save, title, {}, QStringLiteral("hash")};
    for (const HashFileForm& offered : forms)
        request.filters << FilterOf(offered);
    // Filter indexes count from 1, so index 2 picks forms[1]; at() throws if the index falls
    // outside forms.
    int filterIndex = 1;
    const QString path = ChosenPath(owner, request, &filterIndex);
    if (!path.isEmpty())
        form = FormOfName(path).value_or(forms.at(filterIndex - 1));
    return path;
}

QString ShowSaveListDialog(QWidget* owner, const QString& title)
{
    return ChosenPath(owner, {FileDialogRequest::Mode::Save, title, {QStringLiteral("*.csv")}, QStringLiteral("csv")});
}

QString ShowBrowseFolder(QWidget* owner) { return platform::ShowFolderDialog(owner, QString()); }

bool ShowFontDialog(QWidget* owner, QWidget& list)
{
    // The dialog starts from the list's current font and limits the size to 5 to 72 points.
    const std::optional<QFont> chosen = platform::ShowFontDialog(owner, {list.font(), 5, 72});
    if (!chosen)
        return false;
    // Starting from the list's own font keeps attributes such as underline; only the four set
    // below are replaced.
    QFont font = list.font();
    font.setFamily(chosen->family());
    font.setItalic(chosen->italic());
    font.setWeight(chosen->weight());
    font.setPointSizeF(chosen->pointSizeF());
    list.setFont(font);
    return true;
}

} // namespace mod_Dialog
