#pragma once
// The game's one binary encoding: a growable buffer with a write position
// and a read position, and fixed-width typed reads and writes. Save files,
// map cache files and many event payloads are byte arrays.
//
// Multi-byte values are big-endian by default. Writes never fail for lack of
// room: the buffer grows by the needed bytes plus 256. Reads never leave the
// written data: a read that runs past the write position (a truncated file)
// gets zero for the missing bytes, and the array remembers the error so a
// loader can test hasError() once after reading a whole record.
#include <cstdint>
#include <string>

#include "engine/KWIByteBuffer.h"
#include "engine/KWMemory.h"

namespace nsKWEngine {

class KWByteArray : public KWIByteBuffer {
public:
    static constexpr KWByteOrder BigEndian = KWByteOrder::BigEndian;
    static constexpr KWByteOrder LittleEndian = KWByteOrder::LittleEndian;
    static constexpr uint32_t DEFAULT_CAPACITY = 256;  // bytes
    static constexpr uint32_t GROWTH_SLACK = 256;       // bytes added beyond the need

    KWByteArray();
    KWByteArray(const KWByteArray& other);
    KWByteArray(KWByteArray&& other) noexcept;
    KWByteArray& operator=(const KWByteArray& other);
    KWByteArray& operator=(KWByteArray&& other) noexcept;
    ~KWByteArray() override;

    // Positions and capacity.
    uint32_t getCapacity() const override;
    // Grows keeping the contents, or shrinks keeping the first `capacity`
    // bytes and pulling the positions back inside.
    void setCapacity(uint32_t capacity) override;
    // Both positions to 0; contents and capacity stay. Forgets a read error.
    void clear() override;
    // Moves the unread bytes to the start of the buffer.
    void discardReadBytes() override;
    bool isReadabled() const override;
    bool isReadabled(uint32_t n) const override;
    bool isWriteable() const override;
    bool isWriteable(uint32_t n) const override;
    KWByteOrder getOrder() const override { return order_; }
    void setOrder(KWByteOrder order) override { order_ = order; }
    uint32_t readableBytes() const override;
    uint32_t writeableBytes() const override;

    // Sequential reads. A `len` of 0 means every readable byte.
    void readBytes(KWIByteBuffer* dst, uint32_t len) override;
    void readBytes(char* dst, uint32_t len) override;
    // Any non-zero byte is true.
    bool readBoolean() override;
    int8_t readChar() override;
    // Reads a length-prefixed string into `dst`, a buffer of `size` bytes:
    // the text is cut to size - 1 bytes and always ends with a zero byte;
    // the whole stored string is consumed either way. Prefer readUTFString().
    void readUTF(char* dst, uint32_t size) override;
    uint8_t readUnsignedChar() override;
    int16_t readShort() override;
    uint16_t readUnsignedShort() override;
    int32_t readInt() override;
    uint32_t readUnsignedInt() override;
    float readFloat() override;
    double readDouble() override;

    // Sequential writes.
    // Moves `len` bytes from `src`'s read position (a KWByteArray) to here.
    void writeBytes(KWIByteBuffer* src, uint32_t len) override;
    void writeBytes(const char* src, uint32_t len) override;
    void writeBoolean(bool v) override;
    void writeChar(char v) override;
    // uint32 length (text bytes + 1), then the text and its zero byte.
    void writeUTF(const char* text) override;
    void writeUnsignedChar(uint8_t v) override;
    void writeShort(int16_t v) override;
    void writeUnsignedShort(uint16_t v) override;
    void writeInt(int32_t v) override;
    void writeUnsignedInt(uint32_t v) override;
    void writeFloat(float v) override;
    void writeDouble(double v) override;

    // Random access reads at `pos` from the buffer start; bytes beyond the
    // write position read as zero (and set the error).
    void getBytes(uint32_t pos, KWIByteBuffer* dst, uint32_t len, uint32_t offset) const override;
    void getBytes(uint32_t pos, char* dst, uint32_t len, uint32_t offset) const override;
    // The raw byte, not folded to 0/1.
    uint8_t getBoolean(uint32_t pos) const override;
    int8_t getChar(uint32_t pos) const override;
    uint8_t getUnsignedChar(uint32_t pos) const override;
    int16_t getShort(uint32_t pos) const override;
    uint16_t getUnsignedShort(uint32_t pos) const override;
    int32_t getInt(uint32_t pos) const override;
    uint32_t getUnsignedInt(uint32_t pos) const override;
    float getFloat(uint32_t pos) const override;
    double getDouble(uint32_t pos) const override;

    // Random access writes; bytes that would fall outside the capacity are
    // dropped (and set the error). Positions are not changed.
    void setBytes(uint32_t pos, const KWIByteBuffer* src, uint32_t len, uint32_t offset) override;
    void setBytes(uint32_t pos, const char* src, uint32_t len, uint32_t offset) override;
    void setBoolean(uint32_t pos, bool v) override;
    void setChar(uint32_t pos, char v) override;
    void setUnsignedChar(uint32_t pos, uint8_t v) override;
    void setShort(uint32_t pos, int16_t v) override;
    void setUnsignedShort(uint32_t pos, uint16_t v) override;
    void setInt(uint32_t pos, int32_t v) override;
    void setUnsignedInt(uint32_t pos, uint32_t v) override;
    void setFloat(uint32_t pos, float v) override;
    void setDouble(uint32_t pos, double v) override;

    // The start of the block (not the read position), or null.
    virtual char* getBuffer();
    virtual const char* getBuffer2() const;
    virtual uint32_t getReaderIndex() const { return readerIndex_; }
    // Clamped to the write position.
    virtual void setReaderIndex(uint32_t index);
    virtual uint32_t getWriterIndex() const { return writerIndex_; }
    // Clamped to the capacity; the read position follows when it would pass it.
    virtual void setWriterIndex(uint32_t index);

    int64_t readInt64();
    uint64_t readUnsignedInt64();
    void writeInt64(int64_t v);
    void writeUnsignedInt64(uint64_t v);
    int64_t getInt64(uint32_t pos) const;
    uint64_t getUnsignedInt64(uint32_t pos) const;
    void setInt64(uint32_t pos, int64_t v);
    void setUnsignedInt64(uint32_t pos, uint64_t v);
    // Makes room for `n` more bytes at the write position. False when the
    // array cannot grow that far (over 4 GiB, or the heap refused).
    bool checkCapacity(uint32_t n);

    // The text of a length-prefixed string, without its zero byte. Bounded by
    // the data: a length running past the end reads what is there.
    std::string readUTFString();
    void writeUTF(const std::string& text) { writeUTF(text.c_str()); }

    // True once a read ran past the written data, a random access fell
    // outside the buffer, or a write could not grow the buffer.
    bool hasError() const { return error_; }
    void clearError() { error_ = false; }

private:
    unsigned char* block() const { return memory_ ? memory_->buffer : nullptr; }
    // Copies `len` bytes of the written data starting at `pos` to `out`,
    // zero-filling what lies beyond the write position. False when short.
    bool copyOut(uint32_t pos, unsigned char* out, uint32_t len) const;
    // Copies into the block at `pos`, dropping what lies beyond the capacity.
    bool copyIn(uint32_t pos, const unsigned char* in, uint32_t len);
    void readRaw(unsigned char* out, uint32_t len);
    void writeRaw(const unsigned char* in, uint32_t len);

    template <typename U> U decode(const unsigned char* bytes) const;
    template <typename U> void encode(U value, unsigned char* bytes) const;
    template <typename U> U readUnsigned();
    template <typename U> void writeUnsigned(U value);
    template <typename U> U getUnsigned(uint32_t pos) const;
    template <typename U> void setUnsigned(uint32_t pos, U value);

    uint32_t writerIndex_ = 0;
    uint32_t readerIndex_ = 0;
    KWByteOrder order_ = KWByteOrder::BigEndian;
    KWMemory* memory_ = nullptr;
    mutable bool error_ = false;
};

}  // namespace nsKWEngine
