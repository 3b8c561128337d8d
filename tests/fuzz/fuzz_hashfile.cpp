// A hash file read line by line, as Open Hash File reads it, both casings.
// Names may hold two spaces in a row (the checksum tools' form keeps them), so
// what is checked is that every line reads without a fault of ours.
#include "FuzzInput.h"
#include "hashfile/HashFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInputFile(fuzz::Bytes(data, size));
    for (const bool bLower : {false, true}) {
        HashFileReader reader;
        if (!reader.Open(path))
            std::abort();
        ChecksumEntry entry;
        while (reader.Next(entry, bLower) == LineReader::Status::Line) {
        }
    }
    return 0;
}
