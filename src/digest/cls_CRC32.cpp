/*
 * Computes CRC32 through libdeflate, or a table-driven CRC16 with polynomial 0x1021, over files,
 * texts and byte ranges, keeping a running register in each instance. A file checksum clears the
 * register, then a one-sink DigestEngine::FeedFile pass streams every chunk through RegisterSink
 * into AddBytes. Algorithm picks the register, builds the CRC16 table once, then clears; Value
 * reads the chosen register back, inverted for CRC32.
 */
#include "digest/cls_CRC32.h"

#include "digest/DigestEngine.h"
#include "digest/TextBytes.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "settings/Settings.h"

#include <exception>
#include <libdeflate.h>

namespace {

// Feeds a file's bytes into the instance's running checksum.
class RegisterSink final : public ByteSink {
public:
    explicit RegisterSink(cls_CRC32& crc) : m_crc(crc) {}
    void Update(QByteArrayView bytes) override { m_crc.AddBytes(bytes); }

private:
    cls_CRC32& m_crc;
};

} // namespace

// Selects CRC32, which also clears both registers.
cls_CRC32::cls_CRC32() { Algorithm(1); }

QString cls_CRC32::GetCRC32Hash_File(const QString& FileName)
{
    RunState.LastError.clear();
    try {
        Clear();
        RegisterSink sink(*this);
        ByteSink* const sinks[] = {&sink};
        // No stop token or progress is passed, so the pass ends only at the file's end or on
        // failure.
        const DigestEngine::PassOutcome outcome = DigestEngine::FeedFile(FileName, sinks);
        if (!outcome.ok) {
            RunState.LastError = outcome.error;
            return QStringLiteral("*");
        }
        const QString text = FormatCrcHex(Value());
        return Settings.LowerHash ? text.toLower() : text;
    } catch (const std::exception&) {
        RunState.LastError = mod_Main::GetLastDllErrorText();
        return QStringLiteral("*");
    }
}

QString cls_CRC32::GetCRC32Hash_String(const QString& strSrcString, bool bUnicode)
{
    // Matches what the register gives for no bytes (0xFFFFFFFF inverted is 0, CRC16 starts at 0),
    // and leaves the register as it was.
    if (strSrcString.isEmpty())
        return QStringLiteral("00000000");
    const QByteArray bytes = bUnicode ? TextBytes::Utf16(strSrcString) : TextBytes::Utf8(strSrcString);
    // CalculateBytes clears first, so any running checksum is replaced, not continued.
    CalculateBytes(bytes);
    return FormatCrcHex(Value());
}

int cls_CRC32::AddBytes(QByteArrayView ByteArray)
{
    // libdeflate answers a null buffer with its initial value, not the register.
    if (ByteArray.isEmpty())
        return Value();
    if (m_crc32Selected) {
        // libdeflate works on the inverted register.
        m_crc32Register = ~libdeflate_crc32(~m_crc32Register, ByteArray.data(),
                                            static_cast<size_t>(ByteArray.size()));
        return Value();
    }
    // MSB-first CRC16: the register's high byte XOR the input byte picks a table entry, which is
    // XORed with the low byte moved up; the mask drops table bits above 16.
    quint32 r = static_cast<quint32>(m_crc16Register) & 0xFFFF;
    for (const char byte : ByteArray) {
        const quint32 index = (r >> 8) ^ static_cast<quint8>(byte);
        r = ((r & 0xFF) << 8) ^ (m_crc16Table[index] & 0xFFFF);
    }
    m_crc16Register = static_cast<qint32>(r);
    return Value();
}

int cls_CRC32::AddString(const QString& Text) { return AddBytes(TextBytes::Utf8(Text)); }

void cls_CRC32::Algorithm(int New_Value)
{
    // Any nonzero value selects CRC32; either choice clears both registers, so no running sum
    // carries across a switch.
    m_crc32Selected = New_Value != 0;
    if (m_crc32Selected)
        InitializeCRC32();
    else if (!m_crc16TableBuilt)
        InitializeCRC16();
    Clear();
}

int cls_CRC32::Algorithm() const { return m_crc32Selected ? -1 : 0; }

int cls_CRC32::CalculateBytes(QByteArrayView ByteArray)
{
    Clear();
    return AddBytes(ByteArray);
}

int cls_CRC32::Value() const
{
    if (m_crc32Selected)
        return static_cast<int>(~m_crc32Register);
    return m_crc16Register & 0xFFFF;
}

void cls_CRC32::Value(qint64 New_Value)
{
    // The value is stored raw and Value() inverts it for CRC32: writing 0 reads back as -1.
    if (m_crc32Selected)
        m_crc32Register = static_cast<quint32>(New_Value);
    else
        m_crc16Register = static_cast<qint32>(New_Value);
}

void cls_CRC32::InitializeCRC16()
{
    // Entry i is the CRC16 of byte i placed in the high byte, over eight shifts; i = 1 gives
    // 0x1021. Entries may keep bits above 16, which AddBytes masks off.
    for (quint32 i = 0; i < 256; ++i) {
        quint32 k = i * 256;
        quint32 c = 0;
        for (int bit = 0; bit < 8; ++bit) {
            c = ((c ^ k) & 0x8000) ? (c * 2) ^ 0x1021 : c * 2;
            k *= 2;
        }
        m_crc16Table[i] = c;
    }
    m_crc16TableBuilt = true;
}

void cls_CRC32::Clear()
{
    // Both registers reset whichever is selected; CRC32 starts all ones so that Value() reads 0
    // for no bytes.
    m_crc16Register = 0;
    m_crc32Register = 0xFFFFFFFF;
}

// libdeflate carries its own CRC32 tables, so there is nothing to build.
void cls_CRC32::InitializeCRC32() {}

QString cls_CRC32::FormatCrcHex(int value)
{
    // The int is taken as unsigned so a checksum with the top bit set prints as eight hex digits:
    // -1 gives FFFFFFFF.
    return QStringLiteral("%1").arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0')).toUpper();
}
