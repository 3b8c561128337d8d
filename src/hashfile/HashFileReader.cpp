/*
 * Passes each line from LineReader through byte-order-mark handling and ReadChecksumLine, returns
 * the first line that parses, and counts the skipped lines that are not blank or comments. Open
 * must set the source before Next is called, because every parse uses it.
 */
#include "hashfile/HashFileReader.h"

#include "platform/posix/PathCodec.h"

bool HashFileReader::Open(const QString& path)
{
    m_source = ChecksumSourceOf(path);
    return m_lines.Open(path);
}

LineReader::Status HashFileReader::Next(ChecksumEntry& entry, bool bLower)
{
    for (;;) {
        const LineReader::Status status = m_lines.Next(m_bytes);
        if (status == LineReader::Status::TooLong) {
            // The line count still advances here, so a mark on the line after an over-long first
            // line is not taken off.
            ++m_lineNumber;
            ++m_skipped;
            continue;
        }
        if (status != LineReader::Status::Line)
            return status;
        // Only line one can carry a mark; a UTF-16 mark ends reading with Failed, and the reason
        // goes into m_error.
        if (++m_lineNumber == 1 && !TakeByteOrderMark())
            return LineReader::Status::Failed;
        // A name holding a NUL cannot name a file: the system would stop at the NUL.
        if (!m_bytes.contains('\0')) {
            if (std::optional<ChecksumEntry> read = ReadChecksumLine(platform::DecodePath(m_bytes), m_source, bLower)) {
                entry = std::move(*read);
                return status;
            }
        }
        if (!IsBlankOrComment())
            ++m_skipped;
    }
}

bool HashFileReader::TakeByteOrderMark()
{
    if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        m_bytes.remove(0, 3);
        return true;
    }
    if (m_bytes.startsWith("\xFF\xFE") || m_bytes.startsWith("\xFE\xFF")) {
        m_error = QStringLiteral("The file is UTF-16 text; save it as UTF-8 to open it.");
        return false;
    }
    return true;
}

bool HashFileReader::IsBlankOrComment() const
{
    for (const char c : m_bytes) {
        if (c == ' ' || c == '\t')
            continue;
        return c == ';' || c == '#';
    }
    return true;
}
