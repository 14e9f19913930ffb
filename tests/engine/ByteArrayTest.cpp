/*
 * Pins down the byte format and the position rules of KWByteArray. A table of encoding cases, each
 * with a write, the expected bytes and two ways of reading them back, drives the first two tests;
 * the others build small arrays by hand to check growth, shrinking, truncated data, bounds and
 * copying. Write and read calls move the writer and reader index, while get and set calls take an
 * explicit offset and leave both alone. Failures show in an error flag, which a test resets with
 * clearError before provoking another one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/KWByteArray.h"

using namespace nsKWEngine;

namespace {

// Copies from the start of the block up to the writer index. Bytes already read still count, and
// unused capacity behind the writer does not.
std::vector<uint8_t> writtenBytes(const KWByteArray& array) {
    const auto* start = reinterpret_cast<const uint8_t*>(array.getBuffer2());
    return {start, start + array.getWriterIndex()};
}

// One value in one encoding. The steps are stored as functions because each type has its own
// write, read and get methods; bytes is the complete expected content, including any length prefix
// and terminator.
struct EncodingCase {
    const char* name;
    std::function<void(KWByteArray&)> write;
    std::vector<uint8_t> bytes;
    // Reads the value back and says whether it is the one written.
    std::function<bool(KWByteArray&)> readsBack;
    // The same through the random-access getter at position 0.
    std::function<bool(const KWByteArray&)> getsBack;
};

// Built on the first call and then shared by the table-driven tests. Several getters deliberately
// use the other signedness to show that only the bits are stored: int16 -2 is FF FE and comes back
// as 65534 through getUnsignedShort.
const std::vector<EncodingCase>& encodingCases() {
    static const std::vector<EncodingCase> cases = {
        {"bool true", [](KWByteArray& a) { a.writeBoolean(true); }, {0x01},
         [](KWByteArray& a) { return a.readBoolean(); },
         [](const KWByteArray& a) { return a.getBoolean(0) == 1; }},
        {"char -1", [](KWByteArray& a) { a.writeChar(char(-1)); }, {0xFF},
         [](KWByteArray& a) { return a.readChar() == -1; },
         [](const KWByteArray& a) { return a.getChar(0) == -1 && a.getUnsignedChar(0) == 255; }},
        {"uint8 200", [](KWByteArray& a) { a.writeUnsignedChar(200); }, {0xC8},
         [](KWByteArray& a) { return a.readUnsignedChar() == 200; },
         [](const KWByteArray& a) { return a.getUnsignedChar(0) == 200; }},
        {"int16 -2", [](KWByteArray& a) { a.writeShort(-2); }, {0xFF, 0xFE},
         [](KWByteArray& a) { return a.readShort() == -2; },
         [](const KWByteArray& a) { return a.getShort(0) == -2 && a.getUnsignedShort(0) == 65534; }},
        {"uint16 0x1234", [](KWByteArray& a) { a.writeUnsignedShort(0x1234); }, {0x12, 0x34},
         [](KWByteArray& a) { return a.readUnsignedShort() == 0x1234; },
         [](const KWByteArray& a) { return a.getUnsignedShort(0) == 0x1234; }},
        {"int32 1", [](KWByteArray& a) { a.writeInt(1); }, {0x00, 0x00, 0x00, 0x01},
         [](KWByteArray& a) { return a.readInt() == 1; },
         [](const KWByteArray& a) { return a.getInt(0) == 1; }},
        {"int32 min", [](KWByteArray& a) { a.writeInt(std::numeric_limits<int32_t>::min()); },
         {0x80, 0x00, 0x00, 0x00},
         [](KWByteArray& a) { return a.readInt() == std::numeric_limits<int32_t>::min(); },
         [](const KWByteArray& a) { return a.getUnsignedInt(0) == 0x80000000u; }},
        {"uint32 0xDEADBEEF", [](KWByteArray& a) { a.writeUnsignedInt(0xDEADBEEF); }, {0xDE, 0xAD, 0xBE, 0xEF},
         [](KWByteArray& a) { return a.readUnsignedInt() == 0xDEADBEEF; },
         [](const KWByteArray& a) { return a.getInt(0) == int32_t(0xDEADBEEF); }},
        {"int64 2^32+2", [](KWByteArray& a) { a.writeInt64((int64_t(1) << 32) + 2); },
         {0, 0, 0, 1, 0, 0, 0, 2},
         [](KWByteArray& a) { return a.readInt64() == (int64_t(1) << 32) + 2; },
         [](const KWByteArray& a) { return a.getInt64(0) == (int64_t(1) << 32) + 2; }},
        {"int64 -1", [](KWByteArray& a) { a.writeInt64(-1); }, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](KWByteArray& a) { return a.readInt64() == -1; },
         [](const KWByteArray& a) { return a.getUnsignedInt64(0) == UINT64_MAX; }},
        {"uint64", [](KWByteArray& a) { a.writeUnsignedInt64(0x0102030405060708ull); }, {1, 2, 3, 4, 5, 6, 7, 8},
         [](KWByteArray& a) { return a.readUnsignedInt64() == 0x0102030405060708ull; },
         [](const KWByteArray& a) { return a.getUnsignedInt64(0) == 0x0102030405060708ull; }},
        {"float 1.0", [](KWByteArray& a) { a.writeFloat(1.0f); }, {0x3F, 0x80, 0x00, 0x00},
         [](KWByteArray& a) { return a.readFloat() == 1.0f; },
         [](const KWByteArray& a) { return a.getFloat(0) == 1.0f; }},
        {"float -0.5", [](KWByteArray& a) { a.writeFloat(-0.5f); }, {0xBF, 0x00, 0x00, 0x00},
         [](KWByteArray& a) { return a.readFloat() == -0.5f; },
         [](const KWByteArray& a) { return a.getFloat(0) == -0.5f; }},
        {"double 1.0", [](KWByteArray& a) { a.writeDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         [](KWByteArray& a) { return a.readDouble() == 1.0; },
         [](const KWByteArray& a) { return a.getDouble(0) == 1.0; }},
        {"utf abc", [](KWByteArray& a) { a.writeUTF("abc"); }, {0, 0, 0, 4, 'a', 'b', 'c', 0},
         [](KWByteArray& a) {
             // Prefilled with 'x' so the terminator has to come from readUTF. A string is stored
             // as a 4-byte length that counts its closing zero, then the text and the zero: "abc"
             // has length 4 and takes 8 bytes.
             char text[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
             a.readUTF(text, sizeof text);
             return std::string(text) == "abc";
         },
         [](const KWByteArray& a) { return a.getUnsignedInt(0) == 4 && a.getChar(4) == 'a'; }},
        {"utf empty", [](KWByteArray& a) { a.writeUTF(""); }, {0, 0, 0, 1, 0},
         [](KWByteArray& a) { return a.readUTFString().empty() && !a.hasError(); },
         [](const KWByteArray& a) { return a.getUnsignedInt(0) == 1; }},
        {"utf8 text", [](KWByteArray& a) { a.writeUTF(std::string("\xC3\xA9")); }, {0, 0, 0, 3, 0xC3, 0xA9, 0},
         [](KWByteArray& a) { return a.readUTFString() == "\xC3\xA9"; },
         [](const KWByteArray& a) { return a.getUnsignedChar(4) == 0xC3; }},
        {"raw bytes", [](KWByteArray& a) { a.writeBytes("\x01\x02\x03", 3); }, {1, 2, 3},
         [](KWByteArray& a) {
             char out[3] = {};
             a.readBytes(out, 3);
             return out[0] == 1 && out[1] == 2 && out[2] == 3;
         },
         [](const KWByteArray& a) {
             char out[5] = {};
             // Copies three bytes from array offset 0 to offset 2 of out, so they land in out[2]
             // to out[4] and just fit.
             a.getBytes(0, out, 3, 2);
             return out[2] == 1 && out[4] == 3;
         }},
    };
    return cases;
}

}  // namespace

TEST(KWByteArray, EncodesEachTypeBigEndianAndReadsItBack) {
    for (const auto& c : encodingCases()) {
        SCOPED_TRACE(c.name);
        KWByteArray array;
        c.write(array);
        EXPECT_EQ(writtenBytes(array), c.bytes);
        EXPECT_TRUE(c.getsBack(array));
        // The getter ran first and must have left the reader at 0; otherwise the sequential read
        // below would start in the wrong place.
        EXPECT_EQ(array.getReaderIndex(), 0u);
        EXPECT_TRUE(c.readsBack(array));
        // Nothing left over means the read consumed exactly the width that was written, so a
        // following value would line up.
        EXPECT_EQ(array.readableBytes(), 0u);
        EXPECT_FALSE(array.hasError());
    }
}

TEST(KWByteArray, SetWritesInPlaceWithoutMovingPositions) {
    for (const auto& c : encodingCases()) {
        SCOPED_TRACE(c.name);
        KWByteArray reference;
        c.write(reference);
        // A record written with placeholders and patched afterwards.
        KWByteArray array;
        // Setters do not move the writer, so the room has to be written first. No expected byte is
        // 0xAA, so any filler that was not replaced shows up in the comparison.
        for (size_t i = 0; i < c.bytes.size(); ++i) array.writeUnsignedChar(0xAA);
        array.setBytes(0, reference.getBuffer2(), reference.getWriterIndex(), 0);
        EXPECT_EQ(writtenBytes(array), c.bytes);
        EXPECT_EQ(array.getWriterIndex(), c.bytes.size());
    }
    KWByteArray array;
    array.writeInt(0);
    array.writeInt(0);
    // Offsets count bytes, not values. -3 fills bytes 4 to 7 with FF FF FF FD, and the short
    // replaces only bytes 0 and 1 of the first int, leaving its other two at zero.
    array.setInt(4, -3);
    array.setShort(0, 0x0102);
    EXPECT_EQ(writtenBytes(array), (std::vector<uint8_t>{1, 2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFD}));
    EXPECT_EQ(array.getWriterIndex(), 8u);
    EXPECT_EQ(array.getReaderIndex(), 0u);
}

TEST(KWByteArray, LittleEndianOrderReversesMultiByteValues) {
    KWByteArray array;
    // The order is a setting of the array and is not stored in the data, so it must be set before
    // writing and be the same when reading. Each value is reversed within its own width: the short
    // -2 turns from FF FE into FE FF.
    array.setOrder(KWByteArray::LittleEndian);
    array.writeInt(0x01020304);
    array.writeShort(-2);
    array.writeDouble(1.0);
    EXPECT_EQ(writtenBytes(array),
              (std::vector<uint8_t>{4, 3, 2, 1, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(array.readInt(), 0x01020304);
    EXPECT_EQ(array.readShort(), -2);
    EXPECT_EQ(array.readDouble(), 1.0);
}

TEST(KWByteArray, NanAndInfinityKeepTheirBitPatterns) {
    KWByteArray array;
    array.writeFloat(std::numeric_limits<float>::infinity());
    array.writeDouble(std::numeric_limits<double>::quiet_NaN());
    // Infinity as a float has all exponent bits set and an empty mantissa. The NaN is checked with
    // isnan because it compares unequal even to itself.
    EXPECT_EQ(array.getUnsignedInt(0), 0x7F800000u);
    EXPECT_TRUE(std::isinf(array.readFloat()));
    EXPECT_TRUE(std::isnan(array.readDouble()));
}

TEST(KWByteArray, AnyNonZeroByteReadsAsTrueButGetBooleanIsRaw) {
    KWByteArray array;
    array.writeUnsignedChar(7);
    // getBoolean hands back the stored byte, here 7, so comparing its result with 1 only works for
    // data written by writeBoolean; readBoolean turns it into a real bool.
    EXPECT_EQ(array.getBoolean(0), 7);
    EXPECT_TRUE(array.readBoolean());
}

TEST(KWByteArray, NewArrayIsEmptyBigEndianWithCapacity256) {
    KWByteArray array;
    EXPECT_EQ(array.getCapacity(), 256u);
    EXPECT_EQ(array.getOrder(), KWByteArray::BigEndian);
    EXPECT_EQ(array.getWriterIndex(), 0u);
    EXPECT_FALSE(array.isReadabled());
    EXPECT_TRUE(array.isWriteable());
    EXPECT_EQ(array.writeableBytes(), 256u);
}

// The 257th byte no longer fits, so the capacity becomes 256 + 1 + 256 = 513, which then lasts for
// all 300 writes.
TEST(KWByteArray, GrowsByTheNeedPlus256AndKeepsContents) {
    KWByteArray array;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 300; ++i) {
        array.writeUnsignedChar(static_cast<uint8_t>(i));
        // Records a capacity only when it differs from the last one, so the list shows the growth
        // steps rather than 300 entries.
        if (capacities.empty() || capacities.back() != array.getCapacity()) capacities.push_back(array.getCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{256, 513}));
    // The stored value wraps with the byte, so offset 256 holds 0 again; the cast makes the
    // expectation wrap the same way.
    for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(array.getUnsignedChar(i), uint8_t(i));

    // A single large write grows by exactly its width plus 256.
    KWByteArray big;
    std::string block(1000, 'x');
    big.writeBytes(block.data(), 1000);
    // The full width of 1000 is added, not just the 744 bytes that were lacking, giving 1512.
    EXPECT_EQ(big.getCapacity(), 256u + 1000u + 256u);
    EXPECT_EQ(big.getWriterIndex(), 1000u);
}

TEST(KWByteArray, ShrinkingKeepsThePrefixAndPullsPositionsIn) {
    KWByteArray array;
    array.writeInt(0x0A0B0C0D);
    array.setReaderIndex(3);
    // The writer stood at 4 and the reader at 3. Both lie beyond the new capacity and are pulled
    // back to 2, so nothing is left to read.
    array.setCapacity(2);
    EXPECT_EQ(array.getCapacity(), 2u);
    EXPECT_EQ(array.getWriterIndex(), 2u);
    EXPECT_EQ(array.getReaderIndex(), 2u);
    EXPECT_EQ(array.getUnsignedChar(0), 0x0A);
    EXPECT_EQ(array.getUnsignedChar(1), 0x0B);
}

TEST(KWByteArray, DiscardReadBytesMovesTheUnreadPartToTheFront) {
    KWByteArray array;
    for (uint8_t i = 0; i < 10; ++i) array.writeUnsignedChar(i);
    for (int i = 0; i < 3; ++i) array.readUnsignedChar();
    // Ten bytes written and three read leave the values 3 to 9, which move to offsets 0 to 6. Both
    // positions drop by 3, so the unread count stays 7.
    array.discardReadBytes();
    EXPECT_EQ(array.getReaderIndex(), 0u);
    EXPECT_EQ(array.getWriterIndex(), 7u);
    EXPECT_EQ(array.readableBytes(), 7u);
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(array.getUnsignedChar(i), i + 3);
}

TEST(KWByteArray, ClearRewindsBothPositionsAndKeepsCapacity) {
    KWByteArray array;
    // 300 writes force one growth to 513 bytes; clear must rewind the positions without giving
    // that block back.
    for (int i = 0; i < 300; ++i) array.writeUnsignedChar(1);
    array.readInt();
    array.clear();
    EXPECT_EQ(array.getWriterIndex(), 0u);
    EXPECT_EQ(array.getReaderIndex(), 0u);
    EXPECT_EQ(array.getCapacity(), 513u);
}

TEST(KWByteArray, ReadingPastTheWrittenDataGivesZerosAndAnError) {
    KWByteArray array;
    array.writeShort(0x0102);  // two bytes, then a truncated record
    // The two missing bytes count as zero. In big-endian order they are the low ones, so 01 02
    // becomes 0x01020000, and the reader stops at the written end instead of moving four bytes.
    EXPECT_EQ(array.readInt(), 0x01020000);
    EXPECT_TRUE(array.hasError());
    EXPECT_EQ(array.getReaderIndex(), 2u);
    // Every further read finds nothing and stays at the end.
    EXPECT_EQ(array.readDouble(), 0.0);
    EXPECT_EQ(array.readInt64(), 0);
    EXPECT_FALSE(array.readBoolean());
    EXPECT_EQ(array.readUTFString(), "");
    EXPECT_EQ(array.getReaderIndex(), 2u);
    array.clearError();
    EXPECT_FALSE(array.hasError());
}

TEST(KWByteArray, ReadsStayInsideTheWrittenDataEvenWhenTheBlockHoldsOldBytes) {
    KWByteArray array;
    array.writeInt(0x11223344);
    array.clear();                    // the old bytes remain in the block
    array.writeUnsignedChar(0x55);
    // The block now starts 55 22 33 44, but the writer stands at 1, so the three bytes behind it
    // read as zero although they lie inside the capacity.
    EXPECT_EQ(array.getInt(0), 0x55000000);  // only written data counts
    EXPECT_TRUE(array.hasError());
    array.clearError();
    EXPECT_EQ(array.getUnsignedInt(1'000'000), 0u);  // far outside the block
    EXPECT_TRUE(array.hasError());
}

TEST(KWByteArray, DamagedStringLengthsDoNotOverrunTheBuffer) {
    KWByteArray array;
    array.writeUnsignedInt(0xFFFFFFF0);  // a length far beyond the data
    array.writeBytes("hi", 2);
    // The length is cut to the two bytes that remain, and the text comes back even without a
    // terminator; the error flag is the only sign that the record was damaged.
    EXPECT_EQ(array.readUTFString(), "hi");
    EXPECT_TRUE(array.hasError());

    KWByteArray zero;
    zero.writeUnsignedInt(0);  // a length of 0 must not mean "read all"
    zero.writeUTF("after");
    char text[16] = "untouched";
    // A zero length consumes just its four bytes, so the next string still lines up. The caller's
    // buffer is made an empty string rather than left as it was.
    zero.readUTF(text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(zero.readUTFString(), "after");
}

TEST(KWByteArray, ReadUtfIntoACallerBufferStaysInsideItAndKeepsTheNextValueAligned) {
    KWByteArray array;
    array.writeUTF("a longer text than the buffer");
    array.writeInt(77);
    // The guard lies directly behind the text and is filled with a marker, so a write of even one
    // byte too many would change it.
    struct {
        char text[8];
        char guard[8];
    } out;
    std::memset(&out, '#', sizeof out);
    // Seven characters and the terminator fit. The reader still skips the whole record, 4 bytes of
    // length plus 29 characters and a zero, so the int at offset 34 is read correctly, and cutting
    // the text is not an error.
    array.readUTF(out.text, sizeof out.text);
    EXPECT_STREQ(out.text, "a longe");
    EXPECT_EQ(std::string(out.guard, sizeof out.guard), std::string(8, '#'));
    EXPECT_EQ(array.readInt(), 77);
    EXPECT_FALSE(array.hasError());
}

TEST(KWByteArray, ReadBytesIntoACallerBufferZeroFillsTheShortfall) {
    KWByteArray array;
    array.writeBytes("abc", 3);
    char out[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    array.readBytes(out, 6);
    // The explicit length makes the comparison include the zeros, proving that the last three 'x'
    // were overwritten.
    EXPECT_EQ(std::string(out, 6), std::string("abc\0\0\0", 6));
    EXPECT_TRUE(array.hasError());
}

// With 4 bytes written and 2 read, 2 are readable and 256 - 4 = 252 are writeable. The huge
// lengths catch a check that adds first: 2 + (UINT32_MAX - 1) and 4 + (UINT32_MAX - 3) both wrap
// to 0 in 32 bits and would seem to fit.
TEST(KWByteArray, ReadableAndWriteableTestsDoNotWrapAround) {
    KWByteArray array;
    array.writeInt(1);
    array.readShort();
    EXPECT_TRUE(array.isReadabled(2));
    EXPECT_FALSE(array.isReadabled(3));
    EXPECT_FALSE(array.isReadabled(UINT32_MAX));
    EXPECT_FALSE(array.isReadabled(UINT32_MAX - 1));
    EXPECT_TRUE(array.isWriteable(252));
    EXPECT_FALSE(array.isWriteable(253));
    EXPECT_FALSE(array.isWriteable(UINT32_MAX));
    EXPECT_FALSE(array.isWriteable(UINT32_MAX - 3));
}

TEST(KWByteArray, RandomAccessWritesOutsideTheBlockAreDropped) {
    KWByteArray array;
    array.setCapacity(4);
    // Unlike the write calls, setters never grow the block: 01 and 02 land at offsets 2 and 3, and
    // the other two bytes are dropped with an error.
    array.setInt(2, 0x01020304);  // half of it fits
    EXPECT_TRUE(array.hasError());
    EXPECT_EQ(array.getCapacity(), 4u);
    // Looks at the block directly, because the writer is still at 0 and the getters would treat
    // these bytes as unwritten.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(array.getBuffer2())[2], 0x01);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(array.getBuffer2())[3], 0x02);
    // Counting up from this offset in 32 bits, the fourth byte would wrap round to offset 0 and
    // overwrite the start of the block.
    array.setDouble(UINT32_MAX - 2, 1.0);  // nothing fits; must not touch memory
    EXPECT_EQ(array.getCapacity(), 4u);
}

TEST(KWByteArray, HugeWritesFailWithAnErrorInsteadOfWrapping) {
    KWByteArray array;
    array.writeInt(7);
    char byte = 0;
    // The source is a single char, so the call must fail before copying anything. Writer 4 plus
    // this length would wrap to 3; instead the position and the earlier int stay intact.
    array.writeBytes(&byte, UINT32_MAX);  // cannot be described in 32 bits
    EXPECT_TRUE(array.hasError());
    EXPECT_EQ(array.getWriterIndex(), 4u);
    EXPECT_EQ(array.readInt(), 7);
}

// Out-of-range positions are clamped, not refused: the writer to the capacity of 256, the reader
// to the writer at 8. Lowering the writer to 4 then takes the reader along.
TEST(KWByteArray, PositionSettersKeepReaderWithinWriterWithinCapacity) {
    KWByteArray array;
    array.setWriterIndex(10'000);
    EXPECT_EQ(array.getWriterIndex(), 256u);
    array.setWriterIndex(8);
    array.setReaderIndex(20);
    EXPECT_EQ(array.getReaderIndex(), 8u);
    array.setWriterIndex(4);
    EXPECT_EQ(array.getReaderIndex(), 4u);
}

TEST(KWByteArray, MovesBytesBetweenArrays) {
    KWByteArray source;
    source.writeInt(0x01020304);
    source.writeInt(0x05060708);
    source.readUnsignedChar();

    KWByteArray target;
    target.writeUnsignedChar(0xEE);
    // Takes bytes from the source's reader position, which is 1 after the single read, so 2, 3 and
    // 4 are moved and the source advances to 4.
    target.writeBytes(&source, 3);
    EXPECT_EQ(writtenBytes(target), (std::vector<uint8_t>{0xEE, 2, 3, 4}));
    EXPECT_EQ(source.getReaderIndex(), 4u);

    // A length of 0 takes everything that is left, growing the target.
    KWByteArray small;
    small.setCapacity(1);
    // Here 0 means everything unread, unlike a zero string length. Four bytes do not fit the
    // capacity of 1, so the target has to grow.
    source.readBytes(&small, 0);
    EXPECT_EQ(writtenBytes(small), (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_FALSE(source.isReadabled());

    // Random access between arrays, from the buffer starts.
    KWByteArray copy;
    copy.writeInt(0);
    // The arguments are own offset, other array, length and offset in the other array: bytes 2 and
    // 3 of the target, 3 and 4, go to the front of the copy. The getBytes call below uses the same
    // order in the other direction and puts 0xEE at offset 3.
    copy.setBytes(0, &target, 2, 2);
    EXPECT_EQ(writtenBytes(copy), (std::vector<uint8_t>{3, 4, 0, 0}));
    target.getBytes(0, &copy, 1, 3);
    EXPECT_EQ(writtenBytes(copy), (std::vector<uint8_t>{3, 4, 0, 0xEE}));
}

TEST(KWByteArray, CopiesAreIndependent) {
    KWByteArray original;
    original.writeInt(42);
    KWByteArray copy(original);
    original.setInt(0, 1);
    // The original was changed after copying, so 42 here proves that the copy has its own block.
    // This read also moves the copy's reader, which does not matter to the later checks because
    // they use fixed offsets.
    EXPECT_EQ(copy.readInt(), 42);
    KWByteArray assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getInt(0), 42);
    KWByteArray moved(std::move(assigned));
    EXPECT_EQ(moved.getInt(0), 42);
}
