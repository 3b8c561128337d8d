#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A name holding a backslash, a line feed or a carriage return cannot stand
// as it is on a line of a hash file. Such a line starts with "\" and its name
// has each of these written as "\\", "\n" and "\r", as coreutils writes them.
bool NeedsEscape(QStringView name);
QString EscapedName(QStringView name);
// The name back from its escaped text; nothing for an escape never written.
std::optional<QString> UnescapedName(QStringView text);
