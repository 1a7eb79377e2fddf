#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Vantel::Pagora::BL::Interface {

// A sequential reader of bytes, typed values and texts (big-endian, texts
// as UTF-8), with the number of bytes still to read. Offered beside
// IOutputStream for stores that read their files back piece by piece.
class IInputStream
{
public:
    virtual ~IInputStream() = default;

    // Bytes that can still be read.
    virtual quint32 bytesAvailable() const = 0;

    // Reads `length` bytes (with 0, all that are available) and appends them
    // to `bytes` at `offset` (with 0, at the start).
    virtual void readBytes(QByteArray& bytes, quint32 offset = 0, quint32 length = 0) = 0;
    virtual bool readBoolean() = 0;
    virtual qint8 readByte() = 0;
    virtual quint8 readUnsignedByte() = 0;
    virtual qint16 readShort() = 0;
    virtual quint16 readUnsignedShort() = 0;
    virtual qint32 readInt() = 0;
    virtual quint32 readUnsignedInt() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    // A text led by its length in bytes as an unsigned 16-bit number.
    virtual QString readUTF() = 0;
    // A text of the next `length` bytes.
    virtual QString readUTFBytes(quint32 length) = 0;

    virtual void close() = 0;
};

} // namespace Vantel::Pagora::BL::Interface
