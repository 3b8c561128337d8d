// The arguments at start: the input is cut at NUL bytes into the current
// folder and the arguments.
#include "FuzzInput.h"
#include "list/CommandLine.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList arguments = fuzz::Parts(fuzz::Bytes(data, size));
    const QString currentDirectory = arguments.takeFirst();
    const CommandLineRequest request = ReadCommandLine(arguments, currentDirectory);
    if (request.kind == CommandLineRequest::Kind::Nothing && !request.path.isEmpty())
        std::abort();
    return 0;
}
