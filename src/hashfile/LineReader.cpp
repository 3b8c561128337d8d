#include "hashfile/LineReader.h"

namespace {

constexpr qsizetype ChunkBytes = qsizetype(1) << 20;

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
        qsizetype end = searchFrom;
        while (end < size && begin[end] != '\r' && begin[end] != '\n')
            ++end;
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
