#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// An INI file read and written by the rules of the Windows profile functions:
// sections and keys match without regard to case, blanks around names and
// values do not count, and every line the program does not write (unknown
// sections and keys, comments, blank lines) stays where it was. A value in
// matching quotes reads without them. Reading accepts CR LF, LF and CR line
// ends and skips a UTF-8 byte-order mark; saving writes UTF-8 without one, every
// line ending in CR LF.
class IniFile {
public:
    // Files larger than this are no INI file of the program's.
    static constexpr qint64 MaxFileBytes = qint64(1) << 20;

    // Reads the file; a missing or unreadable file, one that is no regular
    // file and one larger than MaxFileBytes read as empty.
    explicit IniFile(QString path);

    // The value of the first such key in the first such section.
    std::optional<QString> Value(QAnyStringView section, QAnyStringView key) const;
    QString ReadString(QAnyStringView section, QAnyStringView key, const QString& defaultValue) const;
    // The default when the key is absent or empty, else the value's leading,
    // optionally signed decimal number (saturated to int), 0 when it has none.
    int ReadInt(QAnyStringView section, QAnyStringView key, int defaultValue) const;

    // Replaces the key's value in place, or appends the key at the end of its
    // section, or the section at the end of the file. A value with a line break
    // cannot be written and is refused.
    bool WriteString(QAnyStringView section, QAnyStringView key, const QString& value);

    // Writes the whole file under a temporary name in its folder (made if
    // missing) and renames it over the old one: the old file survives whole
    // when the save fails, and ErrorText() then gives the system's reason.
    bool Save() const;
    const QString& ErrorText() const { return m_error; }

    const QString& Path() const { return m_path; }

private:
    struct SectionSpan {
        qsizetype header;   // index of the "[name]" line
        qsizetype end;      // one past its last line
    };

    std::optional<SectionSpan> FindSection(QAnyStringView section) const;
    std::optional<qsizetype> FindKey(const SectionSpan& span, QAnyStringView key) const;

    QString m_path;
    QStringList m_lines;
    // Why the latest save failed; kept by Save() const, which changes no value.
    mutable QString m_error;
};

} // namespace platform
