#pragma once

#include "digest/ByteSink.h"
#include "digest/DigestKinds.h"

#include <QByteArray>
#include <QString>
#include <memory>

// One running digest of one kind, computed by the library that serves it.
class Hasher : public ByteSink {
public:
    // The digest bytes of everything given so far; ends the hasher's use.
    virtual QByteArray Final() = 0;
};

// Nothing when the library that serves the kind could not be set up.
std::unique_ptr<Hasher> MakeHasher(DigestKind kind);

// "" when the kind can be computed; otherwise why not, in the words of the
// library that serves it. Each library (and each of OpenSSL's providers) is set
// up once, on its own: one that fails takes away its own kinds and no others.
QString UnavailableReason(DigestKind kind);
