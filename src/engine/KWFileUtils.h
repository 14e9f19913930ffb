#pragma once
// Whole-file reads and writes of byte arrays. With `writable` set, the name
// is taken inside the application's writable directory (where the save
// files live); otherwise it is used as given.
#include <string>

namespace nsKWEngine {

class KWByteArray;

class KWFileUtils {
public:
    static bool isExistFile(const std::string& name, bool writable);
    // Replaces the file with the array's bytes from position 0 to the write
    // position. The new contents go to a temporary file beside it first, so
    // a failed save (full disk, killed process) leaves the old file whole.
    // False, with the log line "can not create file <name>", on any failure.
    static bool writeByreArrayFile(const std::string& name, const KWByteArray* array, bool writable);
    // A new array holding the whole file (read position 0, one zero byte
    // stored past the data), or null when the file cannot be read. The
    // caller owns the array.
    static KWByteArray* readByteArrayFile(const std::string& name, bool writable);
    // Writable: the path in the writable directory. Otherwise the packaged
    // resource's full path, "" when there is none.
    static std::string getFullPath(const std::string& name, bool writable);

private:
    static std::string pathFor(const std::string& name, bool writable);
};

}  // namespace nsKWEngine
