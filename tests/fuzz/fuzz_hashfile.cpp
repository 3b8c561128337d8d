// A hash file read line by line, as Open Hash File reads it, both casings.
#include "FuzzInput.h"
#include "hashfile/HashFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInputFile(fuzz::Bytes(data, size));
    for (const bool bLower : {false, true}) {
        HashFileReader reader;
        if (!reader.Open(path))
            std::abort();
        HashLine line;
        while (reader.Next(line, bLower) == LineReader::Status::Line) {
            if (line.path.contains(QLatin1String("  ")))
                std::abort(); // the path is the field after the last pair of spaces
        }
    }
    return 0;
}
