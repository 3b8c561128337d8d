#include "hashfile/LineReader.h"

namespace {

constexpr qsizetype ChunkBytes = qsizetype(1) << 20;

// The end of the line that starts at from: the first CR or LF, or size.
qsizetype LineEnd(const char* begin, qsizetype from, qsizetype size)
{
    while (from < size && begin[from] != '\r' && begin[from] != '\n')
        ++from;
    return from;
}

} // namespace

bool LineReader::Open(const QString& path) { return m_file.Open(path); }

bool LineReader::Fill()
{
    if (m_atEnd || m_failed)
        return false;
    m_buffer.remove(0, m_start);
    m_start = 0;
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + ChunkBytes);
    const qint64 got = m_file.Read(m_buffer.data() + used, ChunkBytes);
    m_buffer.resize(used + std::max<qint64>(got, 0));
    if (got < 0)
        m_failed = true;
    else if (got == 0)
        m_atEnd = true;
    return got > 0;
}

LineReader::Status LineReader::Next(QByteArray& line)
{
    qsizetype searchFrom = m_start;
    for (;;) {
        const char* begin = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        const qsizetype end = LineEnd(begin, searchFrom, size);
        if (end - m_start > MaxLineBytes)
            return PassLongLine();
        // A CR as the last byte read may be the first half of a CR LF.
        if (end < size && (begin[end] == '\n' || end + 1 < size || m_atEnd)) {
            line = m_buffer.mid(m_start, end - m_start);
            const bool crLf = begin[end] == '\r' && end + 1 < size && begin[end + 1] == '\n';
            m_start = end + (crLf ? 2 : 1);
            return Status::Line;
        }
        if (m_atEnd) {
            if (m_start == size)
                return Status::End;
            line = m_buffer.mid(m_start);
            m_start = size;
            return Status::Line;
        }
        const qsizetype scanned = end - m_start;
        if (!Fill() && m_failed)
            return Status::Failed;
        searchFrom = m_start + scanned;
    }
}

LineReader::Status LineReader::PassLongLine()
{
    for (;;) {
        const qsizetype size = m_buffer.size();
        const qsizetype end = LineEnd(m_buffer.constData(), m_start, size);
        if (end < size && (m_buffer[end] == '\n' || end + 1 < size || m_atEnd)) {
            const bool crLf = m_buffer[end] == '\r' && end + 1 < size && m_buffer[end + 1] == '\n';
            m_start = end + (crLf ? 2 : 1);
            return Status::TooLong;
        }
        if (m_atEnd) {
            m_start = size;
            return Status::TooLong;
        }
        // Only a CR last in the buffer is kept, to meet the LF that may follow it.
        m_start = end;
        if (!Fill() && m_failed)
            return Status::Failed;
    }
}
