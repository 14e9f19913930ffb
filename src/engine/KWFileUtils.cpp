/*
 * Loads whole files into byte arrays and saves arrays back, with a flag choosing between the name
 * as given and a path under the writable directory. Saving goes through FileSystem; loading uses
 * stdio and checks the size before allocating. Failures come back as false or null.
 */
#include "engine/KWFileUtils.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "engine/KWByteArray.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace nsKWEngine {

namespace {
// unique_ptr calls this only for a non-null handle, so a failed fopen never reaches fclose, and
// every early return closes an opened file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The size of a regular file, or -1 (missing, a directory, too large for a
// byte array).
long long regularFileSize(std::FILE* file) {
    // Queried through the open handle, so the answer describes the very file that will be read,
    // even if the path changes meanwhile.
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) return -1;
    // One byte more is stored past the data.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) >= UINT32_MAX) return -1;
    return static_cast<long long>(info.st_size);
}
}  // namespace

std::string KWFileUtils::pathFor(const std::string& name, bool writable) {
    if (!writable) return name;
    // The two parts are joined as they are, with no separator added.
    return frost::FileSystem::instance()->writablePath() + name;
}

bool KWFileUtils::isExistFile(const std::string& name, bool writable) {
    if (name.empty()) return false;
    return frost::FileSystem::instance()->exists(pathFor(name, writable));
}

bool KWFileUtils::writeByreArrayFile(const std::string& name, const KWByteArray* array, bool writable) {
    if (name.empty() || !array) {
        frost::log("can not create file %s", name.c_str());
        return false;
    }
    // Saves from the start of the block to the write position, so bytes already read are included.
    const uint32_t size = array->getWriterIndex();
    if (!frost::FileSystem::instance()->writeData(pathFor(name, writable), array->getBuffer2(), size)) {
        frost::log("can not create file %s", name.c_str());
        return false;
    }
    frost::log("write file success: %s", name.c_str());
    return true;
}

// The caller owns the returned array. An empty file yields an array with nothing to read, not
// null.
KWByteArray* KWFileUtils::readByteArrayFile(const std::string& name, bool writable) {
    if (name.empty()) return nullptr;
    const std::string path = pathFor(name, writable);
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    const long long size = regularFileSize(file.get());
    if (size < 0) {
        frost::log("can not read file %s", name.c_str());
        return nullptr;
    }
    const auto bytes = static_cast<uint32_t>(size);
    auto array = std::make_unique<KWByteArray>();
    // A 10-byte file gets capacity 11, write position 10 and a zero at index 10. The sum cannot
    // wrap, because regularFileSize refuses sizes from UINT32_MAX up.
    array->setCapacity(bytes + 1);
    // setCapacity returns nothing, so reading the capacity back is how a refused growth is
    // noticed.
    if (array->getCapacity() < bytes + 1 ||
        std::fread(array->getBuffer(), 1, bytes, file.get()) != bytes) {
        frost::log("can not read file %s", name.c_str());
        return nullptr;
    }
    // The write position is clamped to the capacity, so the buffer must have grown by now. The
    // zero stored next lies beyond this position: sequential reads do not count it as data, but it
    // ends the contents for code using the raw buffer as text.
    array->setWriterIndex(bytes);
    array->setUnsignedChar(bytes, 0);
    return array.release();
}

std::string KWFileUtils::getFullPath(const std::string& name, bool writable) {
    if (writable) return pathFor(name, true);
    return frost::FileSystem::instance()->resolve(name);
}

}  // namespace nsKWEngine
