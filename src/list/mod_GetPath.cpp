#include "list/mod_GetPath.h"

#include "platform/posix/mod_Main.h"

#include <limits>

namespace mod_GetPath {

namespace {

const QString Ellipsis = QStringLiteral("...");

int Width(const QString& text) { return mod_Main::AnsiByteLength(text); }

// The characters that lie wholly within the columns [from, to), counted from 0.
QString ColumnSlice(const QString& text, int from, int to)
{
    QString slice;
    int column = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        const int width = Width(character);
        if (column >= from && column + width <= to)
            slice += character;
        column += width;
        i += character.size();
    }
    return slice;
}

// The start of the text, "...", and its last two characters, within the budget.
QString CutMiddle(const QString& text, int budget)
{
    return AnsiLeftB(text, budget - 5) + Ellipsis + AnsiRightB(text, 2);
}

// A name whose last dot is at column dot, 9 or later: the base name is cut in
// its middle, and a long extension first in its own.
QString CutBaseName(const QString& name, int dot, int budget)
{
    QString extension = AnsiMidB(name, dot + 1);
    if (Width(extension) + 8 > budget)
        extension = CutMiddle(extension, budget - 8);
    const QString dotted = QStringLiteral(".") + extension;
    return CutMiddle(AnsiLeftB(name, dot - 1), budget - Width(dotted)) + dotted;
}

// Drops whole leading folders after the root's "/" until the rest, from a
// "/" on, fits in the width: the longest such rest. When none fits, the last
// name alone, without its "/", and fits is false. Each folder's width is
// counted once, so a path of thousands of folders costs no more than its length.
QString FittingTail(const QString& path, qsizetype rootSlash, int width, bool& fits)
{
    int rest = Width(path.sliced(rootSlash));
    qsizetype at = rootSlash;
    for (qsizetype next = path.indexOf(u'/', at + 1); next >= 0; next = path.indexOf(u'/', at + 1)) {
        rest -= Width(path.sliced(at, next - at));
        at = next;
        if (rest <= width) {
            fits = true;
            return path.sliced(at);
        }
    }
    fits = false;
    return path.sliced(at + 1);
}

} // namespace

QString ShortenPath(const QString& path, int budget)
{
    if (budget < 18)
        return AnsiLeftB(path, budget);
    if (Width(path) <= budget)
        return path;
    const qsizetype firstSlash = path.indexOf(u'/');
    if (firstSlash < 0)
        return ShortenName(path, budget);
    const QString root = path.left(firstSlash + 1);
    const int rootWidth = Width(root);
    // A root (a relative path's first folder) that leaves no room for "..."
    // and a "/" would push the answer past the budget.
    if (rootWidth + 4 > budget)
        return ShortenName(path, budget);

    bool fits = false;
    QString tail = FittingTail(path, firstSlash, budget - (rootWidth + 3), fits);
    if (!path.sliced(firstSlash + 1).contains(u'/'))
        return root + ShortenName(tail, budget - rootWidth);
    if (!fits)
        tail = QStringLiteral("/") + ShortenName(tail, budget - rootWidth - 4);
    return root + Ellipsis + tail;
}

QString ShortenName(const QString& name, int budget)
{
    if (budget < 15)
        return AnsiLeftB(name, budget);
    if (Width(name) <= budget)
        return name;
    const int dot = AnsiInStrRevB(name, QStringLiteral("."));
    if (dot >= 9)
        return CutBaseName(name, dot, budget);
    if (dot >= 1)
        return AnsiLeftB(name, dot) + CutMiddle(AnsiMidB(name, dot + 1), budget - dot);
    return CutMiddle(name, budget);
}

QString AnsiLeftB(const QString& text, int n) { return ColumnSlice(text, 0, n); }

QString AnsiRightB(const QString& text, int n)
{
    const int width = Width(text);
    return ColumnSlice(text, width - n, width);
}

QString AnsiMidB(const QString& text, int start)
{
    return ColumnSlice(text, start - 1, std::numeric_limits<int>::max());
}

int AnsiInStrB(const QString& text, const QString& sought, int start)
{
    for (qsizetype at = text.indexOf(sought); at >= 0; at = text.indexOf(sought, at + 1)) {
        const int column = Width(text.left(at)) + 1;
        if (column >= start)
            return column;
    }
    return 0;
}

int AnsiInStrRevB(const QString& text, const QString& sought)
{
    const qsizetype at = text.lastIndexOf(sought);
    return at < 0 ? 0 : Width(text.left(at)) + 1;
}

} // namespace mod_GetPath
