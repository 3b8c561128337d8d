// The walk's name pattern: the input is a path, a NUL byte and a pattern.
#include "FuzzInput.h"
#include "list/WalkPattern.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList parts = fuzz::Parts(fuzz::Bytes(data, size));
    const QString path = parts.value(0);
    const QString pattern = parts.value(1);
    const bool matches = WalkPatternMatches(path, pattern);
    // A pattern of one star more still matches whatever it matched.
    if (matches && !WalkPatternMatches(path, pattern + u'*'))
        std::abort();
    return 0;
}
