#pragma once
// Reads the fields of a save file that may be truncated or garbled.
//
// Every read first checks that the bytes are there. The first read that
// runs short stops the reader for good: it logs one line naming the file
// and the byte where it stopped, and every later read answers false, so the
// caller keeps its defaults for the rest (a valid prefix plus defaults).
#include <cstdint>
#include <string>

namespace nsKWEngine {
class KWByteArray;
}

class SaveFileReader {
public:
    // `data` is read from its read position; it must outlive the reader.
    SaveFileReader(nsKWEngine::KWByteArray& data, std::string fileName);

    bool readInt(int32_t& out);
    bool readUnsigned(uint32_t& out);
    bool readInt64(int64_t& out);
    bool readDouble(double& out);
    bool readBool(bool& out);
    // A list length of entries `entryBytes` long. A negative count stops the
    // reader (answer false, count 0). A count larger than the bytes left can
    // hold is cut to the entries that fit and the reader stops after them:
    // `count` is then what may be read, and stopAfterList() ends the reading.
    bool readCount(int32_t& count, uint32_t entryBytes);
    // Ends the reading after a list that readCount cut short.
    void stopAfterList();

    bool ok() const { return ok_; }
    // Bytes are left to read: for values appended to a format later, which
    // older files end before (they keep their defaults, and the file is not
    // taken for damaged).
    bool hasMore() const;
    // Stops the reader with a log line saying why.
    void fail(const char* reason);

private:
    bool has(uint32_t width);

    nsKWEngine::KWByteArray& data_;
    std::string fileName_;
    bool ok_ = true;
    bool listCut_ = false;
};
