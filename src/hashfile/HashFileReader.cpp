#include "hashfile/HashFileReader.h"

#include "platform/PathCodec.h"

bool HashFileReader::Open(const QString& path)
{
    m_source = ChecksumSourceOf(path);
    return m_lines.Open(path);
}

LineReader::Status HashFileReader::Next(HashLine& line, bool bLower)
{
    for (;;) {
        const LineReader::Status status = m_lines.Next(m_bytes);
        if (status != LineReader::Status::Line)
            return status;
        if (std::optional<HashLine> read = ReadChecksumLine(platform::DecodePath(m_bytes), m_source, bLower)) {
            line = std::move(*read);
            return status;
        }
    }
}
