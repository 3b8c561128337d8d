#pragma once

#include <QString>

// Fits a file path into a display width for the status bar, replacing its
// middle with "...". Every budget, position and cut is a width
// (mod_Main::AnsiByteLength: 2 for a wide character, 1 for any other) and
// positions count from 1. A cut never splits a character: one that the cut
// would split is left out, so a piece may fall one short of its budget.
namespace mod_GetPath {

// The root (up to and including the first "/"), "...", and as many trailing
// folders and the name as fit; a name too long by itself is cut by ShortenName.
QString ShortenPath(const QString& path, int budget);
// The name with its middle cut to fit, keeping the extension where it can.
QString ShortenName(const QString& name, int budget);

// The leading characters that fit in n columns.
QString AnsiLeftB(const QString& text, int n);
// The trailing characters that fit in n columns.
QString AnsiRightB(const QString& text, int n);
// The characters from column start to the end.
QString AnsiMidB(const QString& text, int start);
// The column where sought first begins at or after column start; 0 if nowhere.
int AnsiInStrB(const QString& text, const QString& sought, int start);
// The column where sought last begins; 0 if nowhere.
int AnsiInStrRevB(const QString& text, const QString& sought);

} // namespace mod_GetPath
