#pragma once

#include "digest/DigestKinds.h"

#include <QString>

enum class Library { OpenSsl, Nettle, Libdeflate, XxHash };

// Whether the library has the digest kind at all.
bool Serves(Library library, DigestKind kind);

// Reads the file in 1 MiB pieces on this thread and digests it with the
// library's own interface, as a program without the engine would.
void DigestDirectly(Library library, DigestKind kind, const QString& path);
