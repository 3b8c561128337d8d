/*
 * Shows the program's file, folder and font dialogs, or hands each request to the answerers set
 * through SetDialogAnswerers, and puts every answer through the same rules. For a save,
 * ShowFileDialog clamps the filter index and appends the chosen filter's suffix through
 * SuffixOfFilter and WithDefaultSuffix; ShowFontDialog rounds the size to tenths of a point and
 * clamps it to the request's limits. AskPerson and AskPersonForFont build the Qt dialogs
 * themselves, the latter putting the request's own values back for what the person left as shown.
 */
#include "platform/widgets/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

DialogAnswerers& Answerers()
{
    // Lives for the whole program; SetDialogAnswerers replaces all three at once, and an empty
    // function means a person is asked.
    static DialogAnswerers answerers;
    return answerers;
}

FileDialogResult AskPerson(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.first());
    if (request.mode == FileDialogRequest::Mode::Save) {
        // The dialog asks before overwriting the name that the chosen filter completes.
        dialog.setDefaultSuffix(SuffixOfFilter(request, 1));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            // A filter not in the list gives -1 from indexOf, so 0, which yields the request's
            // default suffix.
            dialog.setDefaultSuffix(SuffixOfFilter(request, int(request.filters.indexOf(filter)) + 1));
        });
    } else {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    switch (request.mode) {
    case FileDialogRequest::Mode::OpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // Links are listed as themselves, not as what they point to.
        dialog.setOption(QFileDialog::DontResolveSymlinks);
        break;
    case FileDialogRequest::Mode::OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Mode::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // A cancel gives no paths and index 0; a selected filter missing from the list also gives 0,
    // which ShowFileDialog raises to 1.
    return {dialog.selectedFiles(), static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1};
}

QString AskPersonForFolder(QWidget* parent, const QString& title)
{
    // Only file URLs are offered, and a choice that is still not a local file gives "".
    const QUrl url = QFileDialog::getExistingDirectoryUrl(parent, title, QUrl(), QFileDialog::ShowDirsOnly,
                                                          {QStringLiteral("file")});
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// What the person leaves as the chooser showed it keeps the request's own
// value: a family that is not installed opens on a stand-in, and Qt's chooser
// takes whole points only, so OK alone would otherwise change the font. Its
// typed size is held to the limits where its size field can be found.
std::optional<QFont> AskPersonForFont(QWidget* parent, const FontDialogRequest& request)
{
    QFontDialog dialog(request.initial, parent);
    // The size field is found by its QIntValidator; when no line edit has one, the limits are left
    // to ShowFontDialog.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (auto* sizes = qobject_cast<QIntValidator*>(const_cast<QValidator*>(edit->validator())))
            sizes->setRange(request.minimumPointSize, request.maximumPointSize);
    }
    // Read before exec: the font the dialog starts on, which can differ from request.initial when
    // its family is missing or its size has a fraction.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont font = dialog.selectedFont();
    // Each part the person left as shown takes the request's value: an initial 10.5 points shows
    // as a whole size, and when that size comes back unchanged, 10.5 is restored.
    if (font.family() == shown.family())
        font.setFamily(request.initial.family());
    // Weight and italic are restored together, as both come from the one style choice.
    if (font.weight() == shown.weight() && font.italic() == shown.italic()) {
        font.setWeight(request.initial.weight());
        font.setItalic(request.initial.italic());
    }
    if (font.pointSize() == shown.pointSize())
        font.setPointSizeF(request.initial.pointSizeF());
    return font;
}

} // namespace

void SetDialogAnswerers(DialogAnswerers answerers) { Answerers() = std::move(answerers); }

QString WithDefaultSuffix(const QString& path, const QString& suffix)
{
    // An empty suffix or path, or a path naming a folder by its trailing "/", is returned as it
    // is.
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A leading dot names a hidden file; it is no extension.
    if (name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString SuffixOfFilter(const FileDialogRequest& request, int filterIndex)
{
    // Any index outside the list, 0 for a cancel included, falls back to the default suffix.
    if (filterIndex < 1 || filterIndex > request.filters.size())
        return request.defaultSuffix;
    QStringView filter = request.filters[filterIndex - 1];
    const qsizetype open = filter.indexOf(u'(');
    if (open >= 0 && filter.endsWith(u')'))
        filter = filter.sliced(open + 1).chopped(1);
    if (!filter.startsWith(u"*.") || filter.size() < 3)
        return request.defaultSuffix;
    const QStringView suffix = filter.sliced(2);
    for (const QChar c : suffix) {
        // Any of these means several patterns ("*.a *.b"), a wildcard or a double extension such
        // as "*.tar.gz", none of which gives one suffix.
        if (c == u'*' || c == u'?' || c == u'.' || c == u' ' || c == u'[')
            return request.defaultSuffix;
    }
    return suffix.toString();
}

FileDialogResult ShowFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    FileDialogResult result = Answerers().file ? Answerers().file(request) : AskPerson(parent, request);
    // No paths, from a cancel or from an answerer, always gives the empty result with index 0.
    if (result.paths.isEmpty())
        return {};
    // max keeps the clamp's range valid with no filters: the index becomes 1, and SuffixOfFilter
    // then falls back to the default suffix.
    result.filterIndex = std::clamp(result.filterIndex, 1, static_cast<int>(std::max<qsizetype>(1, request.filters.size())));
    if (request.mode == FileDialogRequest::Mode::Save) {
        for (QString& path : result.paths)
            path = WithDefaultSuffix(path, SuffixOfFilter(request, result.filterIndex));
    }
    return result;
}

QString ShowFolderDialog(QWidget* parent, const QString& title)
{
    return Answerers().folder ? Answerers().folder(title) : AskPersonForFolder(parent, title);
}

std::optional<QFont> ShowFontDialog(QWidget* parent, const FontDialogRequest& request)
{
    std::optional<QFont> font = Answerers().font ? Answerers().font(request) : AskPersonForFont(parent, request);
    if (!font)
        return std::nullopt;
    // The chooser speaks in tenths of a point, within the limits asked for.
    const double size = std::round(font->pointSizeF() * 10.0) / 10.0;
    font->setPointSizeF(std::clamp(size, double(request.minimumPointSize), double(request.maximumPointSize)));
    return font;
}

} // namespace platform
