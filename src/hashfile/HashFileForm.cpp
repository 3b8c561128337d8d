/*
 * Turns the save forms in HashFileForms into dialog filters and extensions, picks the forms
 * offered for a kind selection and finds a form from a path's extension. It also writes one list
 * row as a line in a chosen form. Gnu and Sfv lines take their names from SavedNames, while the
 * labelled form writes its path as given.
 */
#include "hashfile/HashFileForm.h"

#include "hashfile/HashLine.h"

namespace {

QString Text(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

} // namespace

QString FilterOf(const HashFileForm& form)
{
    QString description;
    switch (form.style) {
    case HashFileForm::Style::Labelled: description = QStringLiteral("Hash"); break;
    case HashFileForm::Style::Gnu: description = KindText(InfoOf(form.kind).name); break;
    case HashFileForm::Style::Sfv: description = QStringLiteral("SFV"); break;
    }
    return description + QStringLiteral(" File(*.") + Text(form.extension) + QLatin1Char(')');
}

QString ExtensionOf(const HashFileForm& form) { return Text(form.extension); }

std::vector<HashFileForm> OfferedForms(const DigestKindSet& selected)
{
    // The loop skips the Labelled style and MD5, so the first two table entries, which the header
    // names as the labelled and MD5 forms, are not added twice.
    std::vector<HashFileForm> forms{HashFileForms[0], HashFileForms[1]};
    for (const HashFileForm& form : HashFileForms) {
        if (form.style != HashFileForm::Style::Labelled && form.kind != DigestKind::MD5 &&
            selected.test(IndexOf(form.kind)))
            forms.push_back(form);
    }
    return forms;
}

std::optional<HashFileForm> FormOfName(const QString& path)
{
    const QString name = path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 means the whole name is an extension, as in ".md5", so such a name names no
    // form; neither does a name without a dot.
    if (dot <= 0)
        return std::nullopt;
    const QStringView extension = QStringView(name).sliced(dot + 1);
    for (const HashFileForm& form : HashFileForms) {
        if (extension.compare(Text(form.extension), Qt::CaseInsensitive) == 0)
            return form;
    }
    return std::nullopt;
}

DigestKindSet KindsWritten(const HashFileForm& form, const DigestKindSet& selected)
{
    return form.style == HashFileForm::Style::Labelled ? selected : SetOf(form.kind);
}

QString FormLine(const HashFileForm& form, const std::array<std::optional<QString>, DigestKindCount>& digests,
                 const QString& path, SavedNames& names)
{
    // A missing digest of the form's kind becomes "*", which readers take as a digest not
    // obtained; the labelled form ignores this and writes every digest it is given.
    const QString digest = digests[IndexOf(form.kind)].value_or(QStringLiteral("*"));
    switch (form.style) {
    case HashFileForm::Style::Labelled: return LabelledHashLine(digests, path);
    case HashFileForm::Style::Gnu: return GnuHashLine(digest, names.NameOf(path));
    case HashFileForm::Style::Sfv:
        // SFV has no way to say that a CRC32 is missing; the GNU form's "*"
        // keeps the row, and RHash reports the line as one it cannot check.
        if (digest == QStringLiteral("*"))
            return GnuHashLine(digest, names.NameOf(path));
        return SfvHashLine(names.NameOf(path), digest);
    }
    return {};
}
