/*
 * All operations are pure virtual, so code holding this interface works with whatever class
 * implements it. The sequential calls take no position, which makes them depend on call order:
 * values have to be read back in the order and widths in which they were written. The absolute
 * calls name their position instead. Byte order is a setting of the buffer and not an argument, so
 * writer and reader must agree on it before multi-byte values are exchanged.
 */
#pragma once
// The interface of a byte buffer with a read and a write position and typed,
// fixed-width reads and writes. KWByteArray is the implementation.
#include <cstdint>

namespace nsKWEngine {

// The 16-bit value 0x0102 is the bytes 01 02 in BigEndian and 02 01 in LittleEndian.
enum class KWByteOrder : uint8_t { BigEndian = 0, LittleEndian = 1 };

class KWIByteBuffer {
public:
    // Virtual, so deleting an implementation through a KWIByteBuffer pointer runs its own
    // destructor.
    virtual ~KWIByteBuffer() = default;

    // Positions and capacity (bytes).
    virtual uint32_t getCapacity() const = 0;
    virtual void setCapacity(uint32_t capacity) = 0;
    virtual void clear() = 0;
    virtual void discardReadBytes() = 0;
    virtual bool isReadabled() const = 0;
    // An implementing class that declares just one overload of a name hides the others for calls
    // made through its own type.
    virtual bool isReadabled(uint32_t n) const = 0;
    virtual bool isWriteable() const = 0;
    virtual bool isWriteable(uint32_t n) const = 0;
    virtual KWByteOrder getOrder() const = 0;
    virtual void setOrder(KWByteOrder order) = 0;
    virtual uint32_t readableBytes() const = 0;
    virtual uint32_t writeableBytes() const = 0;

    // Sequential reads from the read position.
    virtual void readBytes(KWIByteBuffer* dst, uint32_t len) = 0;
    // The pointer carries no size, so the caller must provide room for len bytes.
    virtual void readBytes(char* dst, uint32_t len) = 0;
    virtual bool readBoolean() = 0;
    virtual int8_t readChar() = 0;
    virtual void readUTF(char* dst, uint32_t size) = 0;
    virtual uint8_t readUnsignedChar() = 0;
    virtual int16_t readShort() = 0;
    virtual uint16_t readUnsignedShort() = 0;
    virtual int32_t readInt() = 0;
    virtual uint32_t readUnsignedInt() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;

    // Sequential writes at the write position; the buffer grows as needed.
    virtual void writeBytes(KWIByteBuffer* src, uint32_t len) = 0;
    virtual void writeBytes(const char* src, uint32_t len) = 0;
    virtual void writeBoolean(bool v) = 0;
    virtual void writeChar(char v) = 0;
    // No length is passed, so the text has to end with a zero byte.
    virtual void writeUTF(const char* text) = 0;
    virtual void writeUnsignedChar(uint8_t v) = 0;
    virtual void writeShort(int16_t v) = 0;
    virtual void writeUnsignedShort(uint16_t v) = 0;
    virtual void writeInt(int32_t v) = 0;
    virtual void writeUnsignedInt(uint32_t v) = 0;
    virtual void writeFloat(float v) = 0;
    virtual void writeDouble(double v) = 0;

    // Reads at an absolute position; positions are not changed.
    virtual void getBytes(uint32_t pos, KWIByteBuffer* dst, uint32_t len, uint32_t offset) const = 0;
    // pos, len and offset share one type, so swapped arguments still compile.
    virtual void getBytes(uint32_t pos, char* dst, uint32_t len, uint32_t offset) const = 0;
    // Unlike readBoolean this returns a uint8_t; test it against 0, since comparing with true
    // matches 1 alone.
    virtual uint8_t getBoolean(uint32_t pos) const = 0;
    virtual int8_t getChar(uint32_t pos) const = 0;
    virtual uint8_t getUnsignedChar(uint32_t pos) const = 0;
    virtual int16_t getShort(uint32_t pos) const = 0;
    virtual uint16_t getUnsignedShort(uint32_t pos) const = 0;
    virtual int32_t getInt(uint32_t pos) const = 0;
    virtual uint32_t getUnsignedInt(uint32_t pos) const = 0;
    virtual float getFloat(uint32_t pos) const = 0;
    virtual double getDouble(uint32_t pos) const = 0;

    // Writes at an absolute position; positions and capacity are not changed.
    virtual void setBytes(uint32_t pos, const KWIByteBuffer* src, uint32_t len, uint32_t offset) = 0;
    virtual void setBytes(uint32_t pos, const char* src, uint32_t len, uint32_t offset) = 0;
    virtual void setBoolean(uint32_t pos, bool v) = 0;
    virtual void setChar(uint32_t pos, char v) = 0;
    virtual void setUnsignedChar(uint32_t pos, uint8_t v) = 0;
    virtual void setShort(uint32_t pos, int16_t v) = 0;
    virtual void setUnsignedShort(uint32_t pos, uint16_t v) = 0;
    virtual void setInt(uint32_t pos, int32_t v) = 0;
    virtual void setUnsignedInt(uint32_t pos, uint32_t v) = 0;
    virtual void setFloat(uint32_t pos, float v) = 0;
    virtual void setDouble(uint32_t pos, double v) = 0;
};

}  // namespace nsKWEngine
