// The status bar's path shortening: the first byte is the width, the rest the path.
#include "FuzzInput.h"
#include "list/mod_GetPath.h"
#include "platform/posix/mod_Main.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int budget = data[0];
    const QString path = QString::fromUtf8(fuzz::Bytes(data + 1, size - 1));
    const QString shortPath = mod_GetPath::ShortenPath(path, budget);
    const QString shortName = mod_GetPath::ShortenName(path, budget);
    if (mod_Main::AnsiByteLength(shortPath) > budget || mod_Main::AnsiByteLength(shortName) > budget)
        std::abort();
    return 0;
}
