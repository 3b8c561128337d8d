#include "platform/posix/IniFile.h"

#include "platform/posix/FileFacts.h"
#include "platform/posix/Folders.h"
#include "platform/posix/PathCodec.h"
#include "platform/posix/RegularFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <limits>
#include <unistd.h>

namespace platform {

namespace {

QStringList SplitLines(const QByteArray& bytes)
{
    // Every byte-order mark in front goes, not only the first: a second one
    // would be saved as the file's first bytes and be skipped when read back,
    // and the first line would change its meaning.
    QString text = QString::fromUtf8(bytes);
    while (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

std::optional<QStringView> SectionName(QStringView line)
{
    line = line.trimmed();
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    if (!line.startsWith(QLatin1Char('[')) || close < 0)
        return std::nullopt;
    return line.sliced(1, close - 1).trimmed();
}

// A comment, a blank line, a section header or a line without "=" has no key.
std::optional<QStringView> KeyName(QStringView line)
{
    line = line.trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || line.startsWith(QLatin1Char(';')) || SectionName(line))
        return std::nullopt;
    const QStringView key = line.first(equals).trimmed();
    return key.isEmpty() ? std::nullopt : std::optional(key);
}

bool IsQuoted(QStringView value)
{
    return value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
}

QString ValueOf(QStringView line)
{
    QStringView value = line.sliced(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (IsQuoted(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// Quotes keep the blanks around a value, and the quotes of a quoted one, from
// being taken away when it is read back.
QString StoredForm(const QString& value)
{
    const bool needsQuotes = IsQuoted(value) || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

bool SameName(QStringView name, QAnyStringView wanted)
{
    return QAnyStringView::compare(name, wanted, Qt::CaseInsensitive) == 0;
}

int LeadingInt(QStringView text)
{
    qsizetype at = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        ++at;
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 number = 0;
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at)
        number = std::min(limit, number * 10 + (text[at].unicode() - u'0'));
    return static_cast<int>(negative ? -number : number);
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
    // Only a regular file of a size an INI file has is read: a FIFO would
    // wait for a writer, a device or a huge file would not end.
    RegularFile file;
    if (!file.Open(m_path) || file.Size() > MaxFileBytes)
        return;
    QByteArray bytes(file.Size(), Qt::Uninitialized);
    const qint64 got = file.Read(bytes.data(), bytes.size());
    if (got >= 0)
        m_lines = SplitLines(bytes.left(got));
}

std::optional<QString> IniFile::Value(QAnyStringView section, QAnyStringView key) const
{
    const std::optional<SectionSpan> span = FindSection(section);
    const std::optional<qsizetype> line = span ? FindKey(*span, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    return ValueOf(m_lines[*line]);
}

QString IniFile::ReadString(QAnyStringView section, QAnyStringView key, const QString& defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

int IniFile::ReadInt(QAnyStringView section, QAnyStringView key, int defaultValue) const
{
    const std::optional<QString> value = Value(section, key);
    return value && !value->isEmpty() ? LeadingInt(*value) : defaultValue;
}

bool IniFile::WriteString(QAnyStringView section, QAnyStringView key, const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    const std::optional<SectionSpan> span = FindSection(section);
    if (!span) {
        m_lines << QLatin1Char('[') + section.toString() + QLatin1Char(']')
                << key.toString() + QLatin1Char('=') + StoredForm(value);
        return true;
    }
    if (const std::optional<qsizetype> line = FindKey(*span, key)) {
        m_lines[*line] = KeyName(m_lines[*line])->toString() + QLatin1Char('=') + StoredForm(value);
        return true;
    }
    // After the section's last line that is not blank, so that blank lines
    // before the next section stay between the two.
    qsizetype insertAt = span->end;
    while (insertAt - 1 > span->header && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key.toString() + QLatin1Char('=') + StoredForm(value));
    return true;
}

bool IniFile::Save() const
{
    m_error = MakeFolders(QFileInfo(m_path).absolutePath());
    if (!m_error.isEmpty())
        return false;
    // What is no regular file (a FIFO, or a link to a device) gives way to
    // one; a link to a regular file is written through.
    if (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) {
        if (QueryPath(m_path).type != FileType::Regular)
            ::unlink(EncodePath(m_path).constData());
    }
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(m_path);
    // Unbuffered: a buffered write that fails (a full disk) goes unnoticed by
    // QSaveFile, whose commit then puts an empty file in place of the old one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    m_error = file.errorString();
    return false;
}

std::optional<IniFile::SectionSpan> IniFile::FindSection(QAnyStringView section) const
{
    for (qsizetype header = 0; header < m_lines.size(); ++header) {
        const std::optional<QStringView> name = SectionName(m_lines[header]);
        if (!name || !SameName(*name, section))
            continue;
        qsizetype end = header + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end]))
            ++end;
        return SectionSpan{header, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::FindKey(const SectionSpan& span, QAnyStringView key) const
{
    for (qsizetype line = span.header + 1; line < span.end; ++line) {
        const std::optional<QStringView> name = KeyName(m_lines[line]);
        if (name && SameName(*name, key))
            return line;
    }
    return std::nullopt;
}

} // namespace platform
