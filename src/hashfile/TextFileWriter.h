#pragma once

#include <QString>
#include <functional>

// Writes lineCount lines, each in UTF-8 without a byte-order mark and followed
// by CR LF, as a new version of the file at path (platform::FileReplacement):
// the old file is replaced only once every line is written, keeps its owner,
// group and mode, and a failure leaves it as it was and no partial file.
// Texts that hold lone surrogates for bytes of a file name that were not UTF-8
// get those bytes back. False, with errorText set to the system's message
// where it gave one, on a failure.
bool WriteTextFile(const QString& path, qsizetype lineCount, const std::function<QString(qsizetype)>& lineAt,
                   QString& errorText);
