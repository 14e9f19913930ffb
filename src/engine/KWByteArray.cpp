/*
 * Stores typed values as bytes in one growable block, with a reader and a writer index moving
 * along it. Numbers pass as unsigned integers through encode() or decode(), which apply the byte
 * order, and end in a raw copy. The read and write methods advance the indices, while the get and
 * set methods take a position and leave them alone. The reader index stays at or below the writer
 * index, and that within the capacity. Failures do not throw: they set error_, which later
 * successful calls leave set and clear() resets.
 */
#include "engine/KWByteArray.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace nsKWEngine {

namespace {
// Carries the bits of a value over to another type of the same size, so floats can go through the
// integer encoding: 1.0f becomes 0x3F800000. A memcpy is used because reading through a cast
// pointer would break the aliasing rules.
template <typename To, typename From>
To bitsOf(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &value, sizeof(out));
    return out;
}
}  // namespace

KWByteArray::KWByteArray() { setCapacity(DEFAULT_CAPACITY); }

KWByteArray::KWByteArray(const KWByteArray& other)
    : writerIndex_(other.writerIndex_), readerIndex_(other.readerIndex_), order_(other.order_),
      error_(other.error_) {
    const uint32_t capacity = other.getCapacity();
    memory_ = new KWMemory(capacity);
    if (memory_->length != capacity) {  // the heap refused: an empty array with an error
        writerIndex_ = readerIndex_ = 0;
        error_ = true;
    }
    memory_->copy(other.block(), memory_->length);
}

// Takes over the block. The source is left with capacity 0 and both indices at 0, yet can be
// written again, since setCapacity() allocates a block when there is none.
KWByteArray::KWByteArray(KWByteArray&& other) noexcept
    : writerIndex_(std::exchange(other.writerIndex_, 0)),
      readerIndex_(std::exchange(other.readerIndex_, 0)),
      order_(other.order_),
      memory_(std::exchange(other.memory_, nullptr)),
      error_(std::exchange(other.error_, false)) {}

KWByteArray& KWByteArray::operator=(const KWByteArray& other) {
    if (this == &other) return *this;
    // The old block is given up only after the copy has been built. If the copy got no memory,
    // this array ends up empty with error_ set.
    KWByteArray copy(other);
    *this = std::move(copy);
    return *this;
}

KWByteArray& KWByteArray::operator=(KWByteArray&& other) noexcept {
    if (this == &other) return *this;
    delete memory_;
    writerIndex_ = std::exchange(other.writerIndex_, 0);
    readerIndex_ = std::exchange(other.readerIndex_, 0);
    order_ = other.order_;
    memory_ = std::exchange(other.memory_, nullptr);
    error_ = std::exchange(other.error_, false);
    return *this;
}

KWByteArray::~KWByteArray() { delete memory_; }

// ---------------------------------------------------------------- capacity

uint32_t KWByteArray::getCapacity() const { return memory_ ? memory_->length : 0; }

// The block may end up smaller than asked when memory runs out, and no error is set here, so
// callers check the room themselves afterwards.
void KWByteArray::setCapacity(uint32_t capacity) {
    if (!memory_) {
        memory_ = new KWMemory(capacity);
        if (memory_->buffer) std::memset(memory_->buffer, 0, memory_->length);
        return;
    }
    const uint32_t old = memory_->length;
    if (old < capacity) {
        memory_->enlarge(capacity - old);
        // Zero the new room so random reads of unwritten bytes are defined.
        if (memory_->length > old) std::memset(memory_->buffer + old, 0, memory_->length - old);
        return;
    }
    if (old > capacity) {
        memory_->realloc(capacity, true);
        // The writer is cut first because the reader is then limited by it. Shrinking from 100 to
        // 40 with writer 60 and reader 50 sets both to 40.
        writerIndex_ = std::min(writerIndex_, memory_->length);
        readerIndex_ = std::min(readerIndex_, writerIndex_);
    }
}

// Makes room for n bytes after the writer. It adds n and the slack to the whole capacity, more
// than strictly needed, so that small writes do not reallocate each time: with capacity 100,
// writer 98 and n 4, the new capacity is 104 plus GROWTH_SLACK.
bool KWByteArray::checkCapacity(uint32_t n) {
    if (isWriteable(n)) return true;
    const uint64_t wanted = uint64_t(getCapacity()) + n + GROWTH_SLACK;
    if (wanted > UINT32_MAX) {
        error_ = true;
        return false;
    }
    setCapacity(static_cast<uint32_t>(wanted));
    if (isWriteable(n)) return true;
    error_ = true;
    return false;
}

// The block and its old bytes stay, so refilling needs no new allocation. The get methods still
// refuse the old bytes, because they stop at the writer index.
void KWByteArray::clear() {
    readerIndex_ = 0;
    writerIndex_ = 0;
    error_ = false;
}

// Moves the unread bytes to the front: reader 4 and writer 10 become 0 and 6. Positions remembered
// for the get and set methods shift by the same amount. The two ranges can overlap, hence memmove.
void KWByteArray::discardReadBytes() {
    if (readerIndex_ == 0) return;
    const uint32_t unread = readableBytes();
    if (unread > 0) std::memmove(block(), block() + readerIndex_, unread);
    writerIndex_ = unread;
    readerIndex_ = 0;
}

// The sums are taken in 64 bits so that a huge `n` cannot wrap around and
// make an impossible read or write look possible.
bool KWByteArray::isReadabled() const { return readerIndex_ < writerIndex_; }
bool KWByteArray::isReadabled(uint32_t n) const { return uint64_t(writerIndex_) >= uint64_t(readerIndex_) + n; }
bool KWByteArray::isWriteable() const { return writerIndex_ < getCapacity(); }
bool KWByteArray::isWriteable(uint32_t n) const { return uint64_t(getCapacity()) >= uint64_t(writerIndex_) + n; }

uint32_t KWByteArray::readableBytes() const { return isReadabled() ? writerIndex_ - readerIndex_ : 0; }
uint32_t KWByteArray::writeableBytes() const { return isWriteable() ? getCapacity() - writerIndex_ : 0; }

char* KWByteArray::getBuffer() { return reinterpret_cast<char*>(block()); }
const char* KWByteArray::getBuffer2() const { return reinterpret_cast<const char*>(block()); }

void KWByteArray::setReaderIndex(uint32_t index) { readerIndex_ = std::min(index, writerIndex_); }

// Moving the writer back pulls the reader along. Moving it forward makes bytes readable that no
// write call may have filled.
void KWByteArray::setWriterIndex(uint32_t index) {
    writerIndex_ = std::min(index, getCapacity());
    readerIndex_ = std::min(readerIndex_, writerIndex_);
}

// ------------------------------------------------------------ raw copying

bool KWByteArray::copyOut(uint32_t pos, unsigned char* out, uint32_t len) const {
    // Copies what lies below the writer index and zero-fills the rest. With writer 10, pos 8 and
    // len 4, two bytes are copied, two are zeroed and error_ is set. Testing pos before the
    // subtraction keeps it from wrapping around.
    if (len == 0) return true;
    const uint32_t available = pos < writerIndex_ ? std::min(len, writerIndex_ - pos) : 0;
    if (available > 0) std::memcpy(out, block() + pos, available);
    if (available == len) return true;
    std::memset(out + available, 0, len - available);
    error_ = true;
    return false;
}

bool KWByteArray::copyIn(uint32_t pos, const unsigned char* in, uint32_t len) {
    if (len == 0) return true;
    const uint32_t capacity = getCapacity();
    // The limit here is the capacity, not the writer index, which does not move. Bytes stored
    // beyond the writer therefore stay unreadable until it passes them. A copy that does not fit
    // is cut short, not refused: with capacity 10, pos 8 and len 4, the first two bytes are
    // stored.
    const uint32_t room = pos < capacity ? std::min(len, capacity - pos) : 0;
    if (room > 0) std::memmove(block() + pos, in, room);
    if (room == len) return true;
    error_ = true;
    return false;
}

void KWByteArray::readRaw(unsigned char* out, uint32_t len) {
    copyOut(readerIndex_, out, len);
    // A short read uses up what was left. With only the bytes 12 34 (hex) unread, readInt() gives
    // 0x12340000 in big endian or 0x3412 in little endian, and the reader stops at the writer.
    readerIndex_ += std::min(len, readableBytes());
}

void KWByteArray::writeRaw(const unsigned char* in, uint32_t len) {
    // All or nothing, unlike copyIn(): without room, no byte is written and the writer stays put.
    if (!checkCapacity(len)) return;
    std::memmove(block() + writerIndex_, in, len);
    writerIndex_ += len;
}

// ---------------------------------------------------------------- encoding

template <typename U>
U KWByteArray::decode(const unsigned char* bytes) const {
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) {
        // Bytes 01 02 read as a 16-bit value give shifts 8 and 0 in big endian, so 258, and shifts
        // 0 and 8 in little endian, so 513.
        const size_t shift = order_ == KWByteOrder::BigEndian ? (sizeof(U) - 1 - i) * 8 : i * 8;
        // The byte is widened to U before the shift; as a plain int it could not be shifted by the
        // up to 56 bits that a 64-bit value needs.
        value |= U(bytes[i]) << shift;
    }
    return value;
}

template <typename U>
void KWByteArray::encode(U value, unsigned char* bytes) const {
    // Same shifts as decode(), so a value comes back unchanged only if the byte order is the same
    // for writing and reading.
    for (size_t i = 0; i < sizeof(U); ++i) {
        const size_t shift = order_ == KWByteOrder::BigEndian ? (sizeof(U) - 1 - i) * 8 : i * 8;
        bytes[i] = static_cast<unsigned char>(value >> shift);
    }
}

// Missing bytes arrive as zeros, so a read from an empty array gives 0 and sets error_.
template <typename U>
U KWByteArray::readUnsigned() {
    unsigned char bytes[sizeof(U)];
    readRaw(bytes, sizeof(U));
    return decode<U>(bytes);
}

template <typename U>
void KWByteArray::writeUnsigned(U value) {
    unsigned char bytes[sizeof(U)];
    encode<U>(value, bytes);
    writeRaw(bytes, sizeof(U));
}

template <typename U>
U KWByteArray::getUnsigned(uint32_t pos) const {
    unsigned char bytes[sizeof(U)];
    copyOut(pos, bytes, sizeof(U));
    return decode<U>(bytes);
}

template <typename U>
void KWByteArray::setUnsigned(uint32_t pos, U value) {
    unsigned char bytes[sizeof(U)];
    encode<U>(value, bytes);
    copyIn(pos, bytes, sizeof(U));
}

// ---------------------------------------------------------- sequential reads

void KWByteArray::readBytes(KWIByteBuffer* dst, uint32_t len) {
    // A null target, or a buffer of another class, is ignored without setting error_.
    auto* target = dynamic_cast<KWByteArray*>(dst);
    if (!target) return;
    // Length 0 stands for all unread bytes.
    if (len == 0) len = readableBytes();
    if (len == 0) return;
    if (target->writeableBytes() < len) {
        // Grows the target by just what is missing, without slack: capacity 100, writer 90 and len
        // 25 give 115.
        const uint64_t wanted = uint64_t(target->getCapacity()) + len - target->writeableBytes();
        if (wanted > UINT32_MAX) {
            error_ = target->error_ = true;
            return;
        }
        target->setCapacity(static_cast<uint32_t>(wanted));
        if (target->writeableBytes() < len) {
            error_ = target->error_ = true;
            return;
        }
    }
    // Taken before the target's writer moves, since the target may be this very array. When len
    // exceeds the unread bytes, the target still receives len bytes, padded with zeros, but the
    // reader advances only over real ones.
    const uint32_t consumed = std::min(len, readableBytes());
    copyOut(readerIndex_, target->block() + target->writerIndex_, len);
    target->writerIndex_ += len;
    readerIndex_ += consumed;
}

void KWByteArray::readBytes(char* dst, uint32_t len) {
    if (!dst) return;
    // With length 0 the caller's buffer must have room for all of readableBytes().
    if (len == 0) len = readableBytes();
    readRaw(reinterpret_cast<unsigned char*>(dst), len);
}

bool KWByteArray::readBoolean() { return readUnsigned<uint8_t>() != 0; }
int8_t KWByteArray::readChar() { return static_cast<int8_t>(readUnsigned<uint8_t>()); }
uint8_t KWByteArray::readUnsignedChar() { return readUnsigned<uint8_t>(); }
int16_t KWByteArray::readShort() { return static_cast<int16_t>(readUnsigned<uint16_t>()); }
uint16_t KWByteArray::readUnsignedShort() { return readUnsigned<uint16_t>(); }
int32_t KWByteArray::readInt() { return static_cast<int32_t>(readUnsigned<uint32_t>()); }
uint32_t KWByteArray::readUnsignedInt() { return readUnsigned<uint32_t>(); }
float KWByteArray::readFloat() { return bitsOf<float>(readUnsigned<uint32_t>()); }
double KWByteArray::readDouble() { return bitsOf<double>(readUnsigned<uint64_t>()); }
int64_t KWByteArray::readInt64() { return static_cast<int64_t>(readUnsigned<uint64_t>()); }
uint64_t KWByteArray::readUnsignedInt64() { return readUnsigned<uint64_t>(); }

// The stored string is consumed whole even if dst is null or too small, so the reader is at the
// next field afterwards. With size 4, "hello" arrives as "hel" and a terminator.
void KWByteArray::readUTF(char* dst, uint32_t size) {
    const std::string text = readUTFString();
    if (!dst || size == 0) return;
    const std::size_t kept = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(dst, text.data(), kept);
    dst[kept] = '\0';
}

std::string KWByteArray::readUTFString() {
    uint32_t n = readUnsignedInt();
    // The length is cut to the unread bytes before the string is allocated, so a damaged prefix
    // cannot ask for gigabytes.
    if (n > readableBytes()) {
        error_ = true;
        n = readableBytes();
    }
    std::string text(n, '\0');
    if (n > 0) readRaw(reinterpret_cast<unsigned char*>(text.data()), n);
    // The text ends at its first zero byte (normally the stored terminator).
    text.resize(std::strlen(text.c_str()));
    return text;
}

// --------------------------------------------------------- sequential writes

void KWByteArray::writeBytes(KWIByteBuffer* src, uint32_t len) {
    // A len of 0 passes this check, and readBytes() then makes room for all unread bytes of the
    // source. The source's reader advances.
    if (!checkCapacity(len)) return;
    if (auto* source = dynamic_cast<KWByteArray*>(src)) source->readBytes(this, len);
}

// Here a len of 0 writes nothing; it does not mean "the rest" as it does for a buffer source.
void KWByteArray::writeBytes(const char* src, uint32_t len) {
    if (!src) return;
    writeRaw(reinterpret_cast<const unsigned char*>(src), len);
}

void KWByteArray::writeBoolean(bool v) { writeUnsigned<uint8_t>(v ? 1 : 0); }
void KWByteArray::writeChar(char v) { writeUnsigned<uint8_t>(static_cast<uint8_t>(v)); }
void KWByteArray::writeUnsignedChar(uint8_t v) { writeUnsigned<uint8_t>(v); }
void KWByteArray::writeShort(int16_t v) { writeUnsigned<uint16_t>(static_cast<uint16_t>(v)); }
void KWByteArray::writeUnsignedShort(uint16_t v) { writeUnsigned<uint16_t>(v); }
void KWByteArray::writeInt(int32_t v) { writeUnsigned<uint32_t>(static_cast<uint32_t>(v)); }
void KWByteArray::writeUnsignedInt(uint32_t v) { writeUnsigned<uint32_t>(v); }
void KWByteArray::writeFloat(float v) { writeUnsigned<uint32_t>(bitsOf<uint32_t>(v)); }
void KWByteArray::writeDouble(double v) { writeUnsigned<uint64_t>(bitsOf<uint64_t>(v)); }
void KWByteArray::writeInt64(int64_t v) { writeUnsigned<uint64_t>(static_cast<uint64_t>(v)); }
void KWByteArray::writeUnsignedInt64(uint64_t v) { writeUnsigned<uint64_t>(v); }

// Writes a uint32 length that includes the terminator, then the text with its terminator: "abc"
// takes 4 + 4 bytes. Null is stored like an empty string, with length 1.
void KWByteArray::writeUTF(const char* text) {
    if (!text) text = "";
    const size_t length = std::strlen(text) + 1;
    if (length > UINT32_MAX) {
        error_ = true;
        return;
    }
    writeUnsignedInt(static_cast<uint32_t>(length));
    writeBytes(text, static_cast<uint32_t>(length));
}

// ------------------------------------------------------ random access reads

void KWByteArray::getBytes(uint32_t pos, KWIByteBuffer* dst, uint32_t len, uint32_t offset) const {
    auto* target = dynamic_cast<KWByteArray*>(dst);
    if (!target || len == 0) return;
    const uint32_t capacity = target->getCapacity();
    // The target is not grown and its writer index does not move, so the room is what its capacity
    // leaves after offset.
    const uint32_t room = offset < capacity ? std::min(len, capacity - offset) : 0;
    if (room < len) error_ = target->error_ = true;
    if (room > 0) copyOut(pos, target->block() + offset, room);
}

void KWByteArray::getBytes(uint32_t pos, char* dst, uint32_t len, uint32_t offset) const {
    if (!dst) return;
    // The offset counts in dst, which must hold offset + len bytes; missing source bytes are
    // written as zeros.
    copyOut(pos, reinterpret_cast<unsigned char*>(dst) + offset, len);
}

// Returns the stored byte itself, so it can give values above 1 where readBoolean() gives true.
uint8_t KWByteArray::getBoolean(uint32_t pos) const { return getUnsigned<uint8_t>(pos); }
int8_t KWByteArray::getChar(uint32_t pos) const { return static_cast<int8_t>(getUnsigned<uint8_t>(pos)); }
uint8_t KWByteArray::getUnsignedChar(uint32_t pos) const { return getUnsigned<uint8_t>(pos); }
int16_t KWByteArray::getShort(uint32_t pos) const { return static_cast<int16_t>(getUnsigned<uint16_t>(pos)); }
uint16_t KWByteArray::getUnsignedShort(uint32_t pos) const { return getUnsigned<uint16_t>(pos); }
int32_t KWByteArray::getInt(uint32_t pos) const { return static_cast<int32_t>(getUnsigned<uint32_t>(pos)); }
uint32_t KWByteArray::getUnsignedInt(uint32_t pos) const { return getUnsigned<uint32_t>(pos); }
float KWByteArray::getFloat(uint32_t pos) const { return bitsOf<float>(getUnsigned<uint32_t>(pos)); }
double KWByteArray::getDouble(uint32_t pos) const { return bitsOf<double>(getUnsigned<uint64_t>(pos)); }
int64_t KWByteArray::getInt64(uint32_t pos) const { return static_cast<int64_t>(getUnsigned<uint64_t>(pos)); }
uint64_t KWByteArray::getUnsignedInt64(uint32_t pos) const { return getUnsigned<uint64_t>(pos); }

// ----------------------------------------------------- random access writes

void KWByteArray::setBytes(uint32_t pos, const KWIByteBuffer* src, uint32_t len, uint32_t offset) {
    const auto* source = dynamic_cast<const KWByteArray*>(src);
    if (!source || len == 0) return;
    // Through a copy: the source may be this very array.
    std::string bytes(len, '\0');
    source->copyOut(offset, reinterpret_cast<unsigned char*>(bytes.data()), len);
    // copyOut() flags only the source, so its error is carried over here; one the source already
    // had counts too.
    if (source->error_) error_ = true;
    copyIn(pos, reinterpret_cast<const unsigned char*>(bytes.data()), len);
}

void KWByteArray::setBytes(uint32_t pos, const char* src, uint32_t len, uint32_t offset) {
    if (!src) return;
    // The offset skips bytes of src, not of this array.
    copyIn(pos, reinterpret_cast<const unsigned char*>(src) + offset, len);
}

void KWByteArray::setBoolean(uint32_t pos, bool v) { setUnsigned<uint8_t>(pos, v ? 1 : 0); }
void KWByteArray::setChar(uint32_t pos, char v) { setUnsigned<uint8_t>(pos, static_cast<uint8_t>(v)); }
void KWByteArray::setUnsignedChar(uint32_t pos, uint8_t v) { setUnsigned<uint8_t>(pos, v); }
void KWByteArray::setShort(uint32_t pos, int16_t v) { setUnsigned<uint16_t>(pos, static_cast<uint16_t>(v)); }
void KWByteArray::setUnsignedShort(uint32_t pos, uint16_t v) { setUnsigned<uint16_t>(pos, v); }
// Suits filling in a value whose place was reserved earlier: after writeInt(0) at position 8,
// setInt(8, n) replaces those four bytes and later writes still go to the end.
void KWByteArray::setInt(uint32_t pos, int32_t v) { setUnsigned<uint32_t>(pos, static_cast<uint32_t>(v)); }
void KWByteArray::setUnsignedInt(uint32_t pos, uint32_t v) { setUnsigned<uint32_t>(pos, v); }
void KWByteArray::setFloat(uint32_t pos, float v) { setUnsigned<uint32_t>(pos, bitsOf<uint32_t>(v)); }
void KWByteArray::setDouble(uint32_t pos, double v) { setUnsigned<uint64_t>(pos, bitsOf<uint64_t>(v)); }
void KWByteArray::setInt64(uint32_t pos, int64_t v) { setUnsigned<uint64_t>(pos, static_cast<uint64_t>(v)); }
void KWByteArray::setUnsignedInt64(uint32_t pos, uint64_t v) { setUnsigned<uint64_t>(pos, v); }

}  // namespace nsKWEngine
