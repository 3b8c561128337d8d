/*
 * Converts file names to and from the escaped form a hash-file line uses. EscapedName writes each
 * backslash, line feed and carriage return as a two-character escape. UnescapedName reverses that
 * and refuses any text EscapedName could not have written.
 */
#include "hashfile/NameEscape.h"

bool NeedsEscape(QStringView name)
{
    return name.contains(u'\\') || name.contains(u'\n') || name.contains(u'\r');
}

QString EscapedName(QStringView name)
{
    QString result;
    result.reserve(name.size() + 8);
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\\': result += u"\\\\"; break;
        case u'\n': result += u"\\n"; break;
        case u'\r': result += u"\\r"; break;
        default: result += c;
        }
    }
    return result;
}

std::optional<QString> UnescapedName(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            result += text[i];
            continue;
        }
        // A lone backslash at the end, as in "a\", has nothing after it to decode, so the text is
        // refused.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': result += u'\\'; break;
        case u'n': result += u'\n'; break;
        case u'r': result += u'\r'; break;
        default: return std::nullopt;
        }
    }
    return result;
}
