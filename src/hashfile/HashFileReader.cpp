#include "hashfile/HashFileReader.h"

#include "platform/PathCodec.h"

LineReader::Status HashFileReader::Next(HashLine& line, bool bLower)
{
    for (;;) {
        const LineReader::Status status = m_lines.Next(m_bytes);
        if (status != LineReader::Status::Line)
            return status;
        // Only a line with two spaces in a row is worth decoding.
        if (!m_bytes.contains("  "))
            continue;
        if (std::optional<HashLine> read = ReadHashLine(platform::DecodePath(m_bytes), bLower)) {
            line = std::move(*read);
            return status;
        }
    }
}
