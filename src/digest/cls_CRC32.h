#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>

// CRC32 (IEEE 802.3, as zlib) and, on request, CRC16/XMODEM over bytes, texts
// and files. Each instance keeps its own running registers.
class cls_CRC32 {
public:
    cls_CRC32();

    // Eight hex digits of the file's checksum, "*" on failure with the reason
    // in RunState.LastError; lower-cased while Settings.LowerHash is on.
    QString GetCRC32Hash_File(const QString& FileName);
    // Eight upper-case hex digits of the text's checksum, as UTF-8 or UTF-16LE.
    QString GetCRC32Hash_String(const QString& strSrcString, bool bUnicode);
    // Continue the running checksum; both return Value().
    int AddBytes(QByteArrayView ByteArray);
    int AddString(const QString& Text);
    // 0 selects CRC16, anything else CRC32; reads back 0 or -1.
    void Algorithm(int New_Value);
    int Algorithm() const;
    int CalculateBytes(QByteArrayView ByteArray);
    // CRC16: the register's low 16 bits. CRC32: the register inverted, so
    // writing loads the register before its final inversion.
    int Value() const;
    void Value(qint64 New_Value);
    void InitializeCRC16();
    void Clear();
    void InitializeCRC32();

private:
    static QString FormatCrcHex(int value);

    bool m_crc32Selected = true;
    qint32 m_crc16Register = 0;
    bool m_crc16TableBuilt = false;
    std::array<quint32, 256> m_crc16Table{};
    quint32 m_crc32Register = 0xFFFFFFFF;
};
