#pragma once

#include <QString>

// Whether a folder walk's name pattern matches the whole full path, without
// regard to case. "*" stands for any run of characters (also "/" and none),
// "?" for one character, "#" for one digit 0-9, "[list]" for one character in
// the list and "[!list]" for one not in it, where a list holds characters and
// ranges such as a-z; every other character stands for itself. A pattern that
// cannot be read (a "[" without its "]", a range running backwards) matches
// every path, so the file is not lost.
bool WalkPatternMatches(const QString& fullPath, const QString& pattern);
