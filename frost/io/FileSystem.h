#pragma once
// File access for the engine and the game.
//
// Two places matter:
//  - the resource search paths (the asset pack root first). Relative names
//    are looked up there, in order, and nowhere else: never in the current
//    directory unless it was added as a search path. The process's current
//    directory is never changed.
//  - the writable directory, where saves go. It is not a search path.
//
// Reads take a relative name or an absolute path. A relative name whose
// ".." parts would leave the search path is refused (with a log line).
// One instance, reached as FileSystem::instance()->...; main thread in the
// game, but the calls lock so a worker thread may read files too.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "frost/base/Data.h"
#include "frost/base/Value.h"

namespace frost {

class FileSystem {
public:
    static FileSystem* instance();

    // Search paths, each kept as an absolute directory ending with "/".
    // The default is the "assets" directory beside the running program, when
    // there is one; the host replaces it with the asset pack root.
    void setSearchPaths(const std::vector<std::string>& directories);
    void addSearchPath(const std::string& directory, bool front = false);
    std::vector<std::string> searchPaths() const;

    // An absolute path is returned as is when it exists; a relative name is
    // resolved against the search paths in order. "" when not found.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const;

    // A file that a data file names (a sheet's texture, a font's pages):
    // `name` is taken relative to the folder of `referringFile` (a full
    // path) and must stay at or below it, so it may be neither absolute nor
    // climb out with "..". The joined, normalised path; "" (logged) when the
    // name is refused or empty. Whether the file exists is not checked.
    static std::string pathBeside(const std::string& referringFile, const std::string& name);

    // Whole-file reads of a name as resolve() finds it. A missing file logs
    // and gives "" / an empty Data / a null buffer with *size 0.
    std::string readText(const std::string& path) const;
    Data readData(const std::string& path) const;
    // The buffer comes from malloc (free it with free) and has one zero byte
    // past the end, so text can be used as a C string; *size excludes it.
    // mode must be a read mode ("rb", "r").
    unsigned char* readMalloc(const std::string& path, const char* mode, std::size_t* size) const;

    // An XML property list's top dictionary (dict, array, key, string,
    // integer, real, true, false; date and data as strings). Empty when the
    // file is missing, malformed or its top value is not a dictionary.
    ValueMap readPropertyList(const std::string& path) const;

    // The private writable directory, created when needed, ending with "/".
    // Default: $XDG_DATA_HOME/FlurrioRunner/, else ~/.local/share/FlurrioRunner/.
    std::string writablePath();
    // Overrides the writable directory (the host's --data-dir).
    void setWritablePath(const std::string& directory);

    // Replaces the file at path (taken as given; the game passes
    // writablePath() + name) with the bytes, atomically: the data goes to a
    // temporary file in the same directory which is flushed, synced and then
    // renamed over the old one. On any failure the old file is left as it
    // was, a line is logged and the result is false.
    bool writeData(const std::string& path, const void* bytes, std::size_t size);
    bool writeText(const std::string& path, const std::string& text) {
        return writeData(path, text.data(), text.size());
    }
    // Deletes the temporaries that writeData leaves beside `path` when the
    // process dies mid-save (".<name>.XXXXXX"); call it before the first
    // save of a run. Other files are never touched. Returns how many went.
    int removeStaleTemporaries(const std::string& path);

private:
    FileSystem();
    std::string resolveLocked(const std::string& name) const;
    std::string fullPathForReading(const std::string& path) const;
    static std::string defaultWritablePath();

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace frost
