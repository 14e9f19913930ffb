/*
 * Finds, reads and saves files for the program. Relative names are normalised and looked up in the
 * search directories in order, and the read functions all go through that lookup before loading
 * the whole file into memory. Saves go to a temporary file beside the target that is then renamed
 * over it, and removeStaleTemporaries() recognises leftovers by the same naming pattern. The mutex
 * guards the search paths and the writable path; file contents are read and written outside it.
 */
#include "frost/io/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "frost/base/Log.h"
#include "frost/io/PropertyList.h"

namespace fs = std::filesystem;

namespace frost {

namespace {

// Part of every default writable path; after a change, files saved under the old name are no
// longer found there.
constexpr const char* kAppDirectoryName = "FlurrioRunner";

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Directories are stored with the slash so that a relative name can be appended directly.
std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// An absolute, normalised directory ending with "/"; "" when it cannot be made.
std::string directoryForm(const std::string& directory) {
    if (directory.empty()) return "";
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(directory), error);
    if (error) return "";
    return withTrailingSlash(absolute.lexically_normal().string());
}

// The name with "." and ".." folded; "" when it would climb out of the
// directory it is looked up in, or names nothing.
std::string containedRelativeName(const std::string& name) {
    // Works on the text alone, without looking at the disk or following links. "a/../b.png"
    // becomes "b.png", while "a/../../b.png" becomes "../b.png" and is refused.
    const fs::path normal = fs::path(name).lexically_normal();
    if (normal.empty() || normal == ".") return "";
    if (*normal.begin() == "..") return "";
    return normal.string();
}

// With the error_code overload a failed check, such as a folder that may not be searched, counts
// as not existing instead of throwing.
bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

// An absolute HOME wins over the user database. The strings in entry point into buffer, so the
// result is copied into the returned string before buffer goes away.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        isAbsolute(found->pw_dir))
        return found->pw_dir;
    return "";
}

// A directory that already exists is not an error, so this can be called repeatedly.
void createDirectory(const std::string& directory) {
    std::error_code error;
    fs::create_directories(fs::path(directory), error);
    if (error) log("FileSystem: cannot create directory %s: %s", directory.c_str(), error.message().c_str());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The whole regular file at fullPath; false (logged) when it cannot be read.
bool readWholeFile(const std::string& fullPath, std::vector<unsigned char>& bytes) {
    FilePtr file(std::fopen(fullPath.c_str(), "rb"));
    if (!file) {
        log("FileSystem: cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // Asked of the open file rather than the path, so the answer is about the same file that is
    // read. It also turns away directories, which fopen can open for reading on Linux.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        log("FileSystem: %s is not a regular file", fullPath.c_str());
        return false;
    }
    // The size is only a first guess: read to the end in case the file grew.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    // The extra byte lets an unchanged file end the loop in one pass: 10 bytes in a buffer of 11
    // is a short read. A full buffer means there may be more, so it doubles.
    std::size_t length = 0;
    for (;;) {
        length += std::fread(bytes.data() + length, 1, bytes.size() - length, file.get());
        if (length < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    if (std::ferror(file.get())) {
        log("FileSystem: read error in %s", fullPath.c_str());
        bytes.clear();
        return false;
    }
    bytes.resize(length);
    return true;
}

// Accepts "r", "rb" and "rt"; "r+" is refused because it also allows writing.
bool isReadMode(const char* mode) {
    return mode && mode[0] == 'r' && !std::strchr(mode, '+') && !std::strchr(mode, 'w') && !std::strchr(mode, 'a');
}

// Writes every byte, retrying short writes and interruptions.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            // write() sets no errno when it returns 0, so one is supplied for the caller's
            // message.
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename survive a crash; failure here loses nothing.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The link names the running program, so the assets folder is found beside it whatever the current
// directory is. Without such a folder there is no default search path.
std::string defaultSearchPath() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const fs::path assets = program.parent_path() / "assets";
    return fs::is_directory(assets, error) ? directoryForm(assets.string()) : "";
}

}  // namespace

// Created on first use and owned here; callers must not delete it.
FileSystem* FileSystem::instance() {
    static FileSystem files;
    return &files;
}

FileSystem::FileSystem() {
    if (std::string assets = defaultSearchPath(); !assets.empty()) searchPaths_.push_back(std::move(assets));
}

// Replaces the whole list, including the default assets folder. Paths are normalised before the
// lock is taken, so other threads wait only for the final move.
void FileSystem::setSearchPaths(const std::vector<std::string>& directories) {
    std::vector<std::string> paths;
    for (const auto& directory : directories) {
        std::string normal = directoryForm(directory);
        if (normal.empty()) {
            log("FileSystem: ignoring search path \"%s\"", directory.c_str());
            continue;
        }
        paths.push_back(std::move(normal));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = std::move(paths);
}

void FileSystem::addSearchPath(const std::string& directory, bool front) {
    std::string normal = directoryForm(directory);
    if (normal.empty()) {
        log("FileSystem: ignoring search path \"%s\"", directory.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A directory is listed once, so adding it again just moves it to the chosen end. This works
    // because stored paths share one normalised form.
    std::erase(searchPaths_, normal);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(normal));
}

std::vector<std::string> FileSystem::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileSystem::resolve(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolveLocked(name);
}

// The caller must hold mutex_. An absolute name is used as it stands, without the search paths;
// for the others the first directory that has the name wins, so a file in an earlier directory
// hides its namesakes in later ones.
std::string FileSystem::resolveLocked(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return pathExists(name) ? name : "";
    const std::string relative = containedRelativeName(name);
    if (relative.empty()) {
        log("FileSystem: refusing \"%s\": it leaves the resource directories", name.c_str());
        return "";
    }
    for (const auto& directory : searchPaths_) {
        std::string candidate = directory + relative;
        if (pathExists(candidate)) return candidate;
    }
    return "";
}

bool FileSystem::exists(const std::string& name) const { return !resolve(name).empty(); }

// Builds the path from text only and does not check that the file exists. For "maps/one.tmx", the
// name "img/a.png" gives "maps/img/a.png", while "../a.png" is refused. A referring file without a
// slash leaves just the relative name.
std::string FileSystem::pathBeside(const std::string& referringFile, const std::string& name) {
    if (name.empty()) return "";
    // A backslash is an ordinary character in POSIX paths, so the normalising step would not see
    // "..\\a.png" as leaving the folder.
    const bool refused = isAbsolute(name) || name.find('\\') != std::string::npos;
    const std::string relative = refused ? std::string() : containedRelativeName(name);
    if (relative.empty()) {
        log("FileSystem: refusing \"%s\" named by %s: it leaves that file's folder", name.c_str(),
            referringFile.c_str());
        return "";
    }
    const auto slash = referringFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : referringFile.substr(0, slash + 1);
    return folder + relative;
}

std::string FileSystem::fullPathForReading(const std::string& path) const {
    std::string fullPath = resolve(path);
    if (fullPath.empty()) log("FileSystem: cannot find %s", path.c_str());
    return fullPath;
}

// An empty file and a failed read both return ""; only the log tells them apart.
std::string FileSystem::readText(const std::string& path) const {
    const std::string fullPath = fullPathForReading(path);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

Data FileSystem::readData(const std::string& path) const {
    const std::string fullPath = fullPathForReading(path);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) return Data();
    return Data(std::move(bytes));
}

// The caller releases the result with free(). *size is 0 on every failure, but also for an empty
// file, so success has to be judged by the pointer.
unsigned char* FileSystem::readMalloc(const std::string& path, const char* mode, std::size_t* size) const {
    if (size) *size = 0;
    if (!isReadMode(mode)) {
        log("FileSystem: readMalloc needs a read mode, got \"%s\" for %s", mode ? mode : "(null)", path.c_str());
        return nullptr;
    }
    const std::string fullPath = fullPathForReading(path);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) return nullptr;
    // One byte more than the file holds, for a closing zero that lets text be used as a C string.
    // *size does not count it.
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    if (!buffer) {
        log("FileSystem: out of memory reading %s", fullPath.c_str());
        return nullptr;
    }
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    if (size) *size = bytes.size();
    return buffer;
}

ValueMap FileSystem::readPropertyList(const std::string& path) const {
    const std::string fullPath = fullPathForReading(path);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) return ValueMap();
    Value root = parsePropertyList(reinterpret_cast<const char*>(bytes.data()), bytes.size(), fullPath);
    // A null root gives an empty map without a message here; any other type that is not a
    // dictionary is logged.
    if (root.type() != Value::Type::MAP) {
        if (!root.isNull()) log("FileSystem: property list %s does not hold a dictionary", fullPath.c_str());
        return ValueMap();
    }
    return std::move(root.map());
}

// Tries XDG_DATA_HOME, then the home directory, then the temporary directory. The last is shared
// between users, so the user id is added to keep their folders apart. Relative values of
// XDG_DATA_HOME are passed over.
std::string FileSystem::defaultWritablePath() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && isAbsolute(dataHome))
        return directoryForm(std::string(dataHome) + "/" + kAppDirectoryName);
    if (const std::string home = homeDirectory(); !home.empty())
        return directoryForm(home + "/.local/share/" + kAppDirectoryName);
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    const std::string base = error ? std::string("/tmp") : temp.string();
    return directoryForm(base + "/" + kAppDirectoryName + "-" + std::to_string(getuid()));
}

// The default is chosen on the first call and kept, so later changes to the environment have no
// effect. The directory is created again on each call in case it has been removed, and the path is
// returned even when that fails.
std::string FileSystem::writablePath() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (writablePath_.empty()) writablePath_ = defaultWritablePath();
        path = writablePath_;
    }
    createDirectory(path);
    return path;
}

void FileSystem::setWritablePath(const std::string& directory) {
    // An empty argument goes back to the default. A path that cannot be normalised leaves the
    // current setting alone.
    std::string normal = directory.empty() ? defaultWritablePath() : directoryForm(directory);
    if (normal.empty()) {
        log("FileSystem: cannot use \"%s\" as the writable directory", directory.c_str());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writablePath_ = normal;
    }
    createDirectory(normal);
}

namespace {

constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// ".<name>." followed by six letters or digits: what writeData's mkstemp makes.
bool isTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + kTemporarySuffixLength || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(entry[i]);
        if (!std::isalnum(c)) return false;
    }
    return true;
}

}  // namespace

// Must not run while writeData() is saving the same path, because the temporary file in use
// matches too. Returns how many files were removed; a folder that cannot be read counts as 0.
int FileSystem::removeStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    if (!target.has_filename()) return 0;
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        if (!isTemporaryOf(entry.path().filename().string(), name)) continue;
        std::error_code typeError;
        // Directories and other special entries stay even when their name fits. An entry that
        // cannot be examined is skipped and the search goes on.
        if (!entry.is_regular_file(typeError)) continue;
        if (fs::remove(entry.path(), typeError)) ++removed;
    }
    if (removed > 0) log("FileSystem: removed %d unfinished save(s) of %s left by an earlier crash", removed, path.c_str());
    return removed;
}

// Until the rename the target keeps its old content, and the rename swaps it in one step, so
// readers see either the old file or the new one. The target's directory must already exist.
bool FileSystem::writeData(const std::string& path, const void* bytes, std::size_t size) {
    if (path.empty() || path.back() == '/') {
        log("FileSystem: cannot write to \"%s\": not a file name", path.c_str());
        return false;
    }
    if (!bytes && size > 0) {
        log("FileSystem: no bytes to write to %s", path.c_str());
        return false;
    }
    const fs::path target(path);
    const std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    // The temporary file sits in the target's own directory because rename() cannot cross file
    // systems.
    std::string temporary = directory + "/." + target.filename().string() + ".XXXXXX";

    // mkstemp fills in the X characters and creates the file for its owner only; the rename
    // carries those permissions over to the saved file.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileSystem: cannot create a temporary file beside %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The first step that fails, and why.
    const char* failedStep = nullptr;
    int failedErrno = 0;
    // Keeps only the first failure and copies errno at once, since the close that follows can
    // overwrite it.
    auto fail = [&](const char* step) {
        if (failedStep) return;
        failedStep = step;
        failedErrno = errno;
    };
    // The bytes are synced before the rename; otherwise a crash could leave the new name pointing
    // at content that never reached the disk.
    if (!writeAll(fd, static_cast<const unsigned char*>(bytes), size))
        fail("write");
    else if (::fsync(fd) != 0)
        fail("sync");
    // Runs after a failed write or sync as well, so the descriptor is not leaked. An error
    // reported only on closing also prevents the rename.
    if (::close(fd) != 0) fail("close");
    if (!failedStep && std::rename(temporary.c_str(), path.c_str()) != 0) fail("rename");
    if (failedStep) {
        log("FileSystem: saving %s failed (%s: %s); the old file is unchanged", path.c_str(), failedStep,
            std::strerror(failedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    return true;
}

}  // namespace frost
