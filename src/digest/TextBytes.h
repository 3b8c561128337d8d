#pragma once

#include <QByteArray>
#include <QString>

// The bytes a typed text is digested as. Texts travel as UTF-8 in this build.
namespace TextBytes {

// Every byte of the text in UTF-8.
QByteArray Utf8(const QString& text);

// The text's UTF-16LE code units after a round trip through UTF-8, which keeps
// every character and turns a lone surrogate into "?".
QByteArray Utf16(const QString& text);

} // namespace TextBytes
