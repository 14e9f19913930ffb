/*
 * Checks the bytes left in a byte array before taking a value from it. The typed reads share that
 * check, and its first failure is latched, so later reads fail too. On failure the output stays
 * untouched, except for a list count, which becomes 0. An oversized list is not a failure at once:
 * it is noted, its fitting entries are read, and the reader then stops.
 */
#include "data/SaveFileReader.h"

#include "engine/KWByteArray.h"
#include "frost/base/Log.h"

using nsKWEngine::KWByteArray;

SaveFileReader::SaveFileReader(KWByteArray& data, std::string fileName)
    : data_(data), fileName_(std::move(fileName)) {}

void SaveFileReader::fail(const char* reason) {
    // Keeps the log to the first reason and its position.
    if (!ok_) return;
    ok_ = false;
    frost::log("%s: %s at byte %u; the rest keeps its default values", fileName_.c_str(), reason,
               data_.getReaderIndex());
}

bool SaveFileReader::hasMore() const { return ok_ && data_.readableBytes() > 0; }

bool SaveFileReader::has(uint32_t width) {
    if (!ok_) return false;
    if (data_.isReadabled(width)) return true;
    fail("the file ends early");
    return false;
}

bool SaveFileReader::readInt(int32_t& out) {
    if (!has(4)) return false;
    out = data_.readInt();
    return true;
}

bool SaveFileReader::readUnsigned(uint32_t& out) {
    if (!has(4)) return false;
    out = data_.readUnsignedInt();
    return true;
}

bool SaveFileReader::readInt64(int64_t& out) {
    if (!has(8)) return false;
    out = data_.readInt64();
    return true;
}

bool SaveFileReader::readDouble(double& out) {
    if (!has(8)) return false;
    out = data_.readDouble();
    return true;
}

bool SaveFileReader::readBool(bool& out) {
    if (!has(1)) return false;
    out = data_.readBoolean();
    return true;
}

bool SaveFileReader::readCount(int32_t& count, uint32_t entryBytes) {
    int32_t stored = 0;
    count = 0;
    if (!readInt(stored)) return false;
    if (stored < 0) {
        fail("a list has a negative length");
        return false;
    }
    // Negative lengths are gone by here, so the cast keeps the value. With 30 bytes left and
    // 12-byte entries, 2 fit, and a stored 5 is cut to 2.
    const uint32_t fits = entryBytes == 0 ? static_cast<uint32_t>(stored) : data_.readableBytes() / entryBytes;
    if (static_cast<uint32_t>(stored) > fits) {
        count = static_cast<int32_t>(fits);
        // ok_ must stay true for now, or the entries that fit could not be read.
        listCut_ = true;
        return true;
    }
    count = stored;
    return true;
}

void SaveFileReader::stopAfterList() {
    if (!listCut_) return;
    listCut_ = false;
    fail("a list is longer than the file");
}
