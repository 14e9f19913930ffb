/*
 * Runs the shared FileSystem instance against real files in a temporary directory and checks both
 * results and log lines. Names go in through resolve() and the read calls, which try the search
 * paths in order, while writes go to full paths and must either replace the target whole or leave
 * it as it was. Failures show up as empty strings, null or false plus a log line, so many tests
 * pair a result with a LogCapture. Since the instance outlives each test, the fixture restores the
 * search paths; a writable path set by one test stays set.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "TempDir.h"

using namespace frost;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv() may invalidate the pointer that
    // getenv() returned. A null value means the variable is removed for the scope. The name is
    // kept as a bare pointer, so it has to outlive the object; the callers pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, which is a different state from being set to an
    // empty text.
    std::optional<std::string> old_;
};

// The file system is one instance: every test puts its search paths back.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override { savedPaths_ = files->searchPaths(); }
    void TearDown() override { files->setSearchPaths(savedPaths_); }

    // Names of the entries directly in the directory, apart from the one to keep. The iterator
    // also returns names that start with a dot, so hidden temporary files are caught; subfolders
    // are listed but not entered.
    std::vector<std::string> leftovers(const std::string& directory, const std::string& keep) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
        return names;
    }

    FileSystem* files = FileSystem::instance();
    test::TempDir temp;

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(FileSystemTest, RelativeNamesFollowTheSearchPathsInOrder) {
    const std::string pack = temp / "pack";
    const std::string patch = temp / "patch";
    temp.write("pack/plist/a.plist", "from pack");
    temp.write("patch/plist/a.plist", "from patch");
    temp.write("patch/only-patch.txt", "patch only");

    // One path is given without a trailing slash and one with it; both must come back with exactly
    // one.
    files->setSearchPaths({pack, patch + "/"});
    EXPECT_EQ(files->searchPaths(), (std::vector<std::string>{pack + "/", patch + "/"}));
    // Both folders hold this file, so the answer shows that the first path listed wins.
    EXPECT_EQ(files->resolve("plist/a.plist"), pack + "/plist/a.plist");
    EXPECT_EQ(files->readText("plist/a.plist"), "from pack");
    EXPECT_EQ(files->resolve("only-patch.txt"), patch + "/only-patch.txt");
    // The dot segment and the doubled slash vanish from the result, so one file gives one path
    // string however it is spelled.
    EXPECT_EQ(files->resolve("./plist//a.plist"), pack + "/plist/a.plist");

    // The flag puts the path in front. The path was already second in the list, and it moves
    // instead of appearing twice: two entries before, two after.
    files->addSearchPath(patch, true);
    EXPECT_EQ(files->searchPaths(), (std::vector<std::string>{patch + "/", pack + "/"}));
    EXPECT_EQ(files->readText("plist/a.plist"), "from patch");

    // An empty string is the answer for a name found in none of the search paths.
    EXPECT_EQ(files->resolve("plist/missing.plist"), "");
    EXPECT_FALSE(files->exists("plist/missing.plist"));
    EXPECT_TRUE(files->exists("only-patch.txt"));
    EXPECT_EQ(files->resolve(""), "");
}

TEST_F(FileSystemTest, AbsolutePathsAreTakenAsTheyAre) {
    const std::string outside = temp.write("elsewhere/file.txt", "x");
    files->setSearchPaths({temp / "pack"});
    // The file lies outside the only search path, so it can be found only because the name is
    // absolute.
    EXPECT_EQ(files->resolve(outside), outside);
    EXPECT_TRUE(files->exists(outside));
    EXPECT_EQ(files->readText(outside), "x");
    // An absolute name still has to exist; otherwise the result is empty, as for a relative one.
    EXPECT_EQ(files->resolve(temp / "elsewhere/none.txt"), "");
}

TEST_F(FileSystemTest, TheCurrentDirectoryIsNotSearched) {
    // The process id keeps test runs going on at the same time in one directory from sharing the
    // probe file.
    const std::string name = "frost_io_cwd_probe_" + std::to_string(::getpid()) + ".txt";
    { std::ofstream(fs::current_path() / name) << "cwd"; }
    files->setSearchPaths({temp.path()});
    EXPECT_EQ(files->resolve(name), "");
    // The same name is found once its directory is a search path, which proves that the empty
    // answer above was not caused by a missing file.
    files->addSearchPath(fs::current_path().string());
    EXPECT_EQ(files->resolve(name), (fs::current_path() / name).string());
    fs::remove(fs::current_path() / name);
}

TEST_F(FileSystemTest, NamesClimbingOutOfASearchPathAreRefused) {
    temp.write("secret.txt", "secret");
    temp.write("pack/tiled/map.tmx", "map");
    temp.write("pack/sets/set.tsx", "set");
    files->setSearchPaths({temp / "pack"});

    struct Case {
        const char* name;
        bool found;
    };
    // What counts is whether the name rises above its search path at any point.
    // "tiled/../sets/set.tsx" goes one down and one up, so it stays inside.
    // "tiled/../../pack/sets/set.tsx" ends inside the folder again, but steps above it on the way
    // and is refused.
    const Case cases[] = {
        {"../secret.txt", false},          {"tiled/../../secret.txt", false}, {"tiled/../../pack/sets/set.tsx", false},
        {"tiled/../sets/set.tsx", true}, {"tiled/./map.tmx", true},           {"..", false}};
    for (const auto& c : cases) {
        // A new capture for each case, so a refusal logged for one name is not counted for the
        // next.
        LogCapture log;
        EXPECT_EQ(!files->resolve(c.name).empty(), c.found) << c.name;
        EXPECT_EQ(log.contains("refusing"), !c.found) << c.name;
        EXPECT_EQ(files->readText(c.name).empty(), !c.found) << c.name;
    }
}

TEST_F(FileSystemTest, WholeFileReads) {
    // The length is passed because the text holds a zero byte: 3 letters, 3 single bytes and 5
    // characters of " tail" make 11. Without it the string would end after "PNG".
    const std::string bytes("PNG\0\x01\xff tail", 11);
    temp.write("pack/raw.bin", bytes);
    temp.write("pack/empty.txt", "");
    fs::create_directories(temp / "pack/folder");
    files->setSearchPaths({temp / "pack"});

    EXPECT_EQ(files->readText("raw.bin"), bytes);
    const Data data = files->readData("raw.bin");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.bytes()), data.size()), bytes);

    // Starts at a wrong value, so the check below proves that the call wrote the size.
    std::size_t size = 99;
    unsigned char* buffer = files->readMalloc("raw.bin", "rb", &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), size), bytes);
    // The extra byte is not part of the reported size, so index size is still inside the buffer.
    EXPECT_EQ(buffer[size], 0) << "a zero byte follows the data for C-string use";
    // The caller owns the buffer and releases it with free(), not delete.
    std::free(buffer);

    buffer = files->readMalloc("empty.txt", "rb", &size);
    // An empty file gives a real buffer with size 0. Null is kept for failure, so callers can tell
    // the two apart, and this buffer has to be freed as well.
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    std::free(buffer);
    EXPECT_TRUE(files->readData("empty.txt").empty());
}

TEST_F(FileSystemTest, MissingAndUnreadableFilesGiveEmptyResultsAndALogLine) {
    fs::create_directories(temp / "pack/folder");
    temp.write("pack/file.txt", "x");
    files->setSearchPaths({temp / "pack"});
    // One name does not exist; the other exists but is a directory, which cannot be read as a
    // file.
    for (const char* name : {"missing.txt", "folder"}) {
        LogCapture log;
        EXPECT_EQ(files->readText(name), "") << name;
        EXPECT_TRUE(files->readData(name).empty()) << name;
        std::size_t size = 99;
        EXPECT_EQ(files->readMalloc(name, "rb", &size), nullptr) << name;
        // The size is cleared on failure too, so a caller that looks only at the size does not see
        // the old 99.
        EXPECT_EQ(size, 0u) << name;
        EXPECT_TRUE(files->readPropertyList(name).empty()) << name;
        EXPECT_FALSE(log.lines().empty()) << name;
    }
    LogCapture log;
    std::size_t size = 99;
    // The file exists, so the null result comes from the mode alone.
    EXPECT_EQ(files->readMalloc("file.txt", "wb", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.contains("read mode"));
}

TEST_F(FileSystemTest, WritablePathEndsWithASlashIsCreatedAndIsNotSearched) {
    const std::string wanted = temp / "data/nested";
    // Neither "data" nor "nested" exists yet, so both levels have to be created.
    files->setWritablePath(wanted);
    const std::string path = files->writablePath();
    EXPECT_EQ(path, wanted + "/");
    EXPECT_TRUE(fs::is_directory(path));

    // Removed behind the program's back: asked for again, it comes back.
    fs::remove_all(temp / "data");
    EXPECT_EQ(files->writablePath(), path);
    EXPECT_TRUE(fs::is_directory(path));

    files->setSearchPaths({temp / "pack"});
    ASSERT_TRUE(files->writeData(path + "adb00.dat", "save", 4));
    // The file was written, yet its bare name is not found: the writable path takes no part in the
    // search. Its full path works.
    EXPECT_FALSE(files->exists("adb00.dat"));
    EXPECT_TRUE(files->exists(path + "adb00.dat"));
}

TEST_F(FileSystemTest, DefaultWritablePathIsTheXdgDataDirectory) {
    {
        // The temporary string dies at the end of this statement, which is enough because setenv()
        // copies the value.
        ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
        // The default is asked for again inside each block, so it is worked out from that block's
        // environment.
        files->setWritablePath("");
        EXPECT_EQ(files->writablePath(), temp / "xdg/FlurrioRunner/");
        EXPECT_TRUE(fs::is_directory(temp / "xdg/FlurrioRunner"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", temp.path().c_str());
        files->setWritablePath("");
        // Without the XDG variable the default falls back to .local/share below HOME.
        EXPECT_EQ(files->writablePath(), temp / ".local/share/FlurrioRunner/");
    }
    {
        // A relative XDG_DATA_HOME is to be ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        ScopedEnv home("HOME", temp.path().c_str());
        files->setWritablePath("");
        EXPECT_EQ(files->writablePath(), temp / ".local/share/FlurrioRunner/");
    }
    // Ends on an explicit path, so later calls do not use a default taken from the real
    // environment, which is back in place here.
    files->setWritablePath(temp / "after");
}

TEST_F(FileSystemTest, WriteDataReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string target = temp / "udb00.dat";
    ASSERT_TRUE(files->writeData(target, "first version", 13));
    EXPECT_EQ(test::readFile(target), "first version");
    ASSERT_TRUE(files->writeData(target, "second", 6));
    EXPECT_EQ(test::readFile(target), "second");
    // Null data is allowed when the length is 0 and leaves an empty file; with a length of 4 it is
    // refused, as the next test shows.
    ASSERT_TRUE(files->writeData(target, nullptr, 0));
    EXPECT_EQ(test::readFile(target), "");
    // After three writes the target is the only entry left in the folder.
    EXPECT_TRUE(leftovers(temp.path(), "udb00.dat").empty());
}

TEST_F(FileSystemTest, FailedWritesKeepTheOldFile) {
    // The target is a directory: the rename fails.
    fs::create_directories(temp / "saves/qdb00.dat");
    {
        LogCapture log;
        EXPECT_FALSE(files->writeData(temp / "saves/qdb00.dat", "data", 4));
        EXPECT_TRUE(log.contains("qdb00.dat"));
        EXPECT_TRUE(fs::is_directory(temp / "saves/qdb00.dat"));
        // The temporary file had already been made in this folder when the rename failed, so the
        // failure path has to delete it.
        EXPECT_TRUE(leftovers(temp / "saves", "qdb00.dat").empty());
    }
    // The folder does not exist: no temporary file can be made.
    {
        LogCapture log;
        EXPECT_FALSE(files->writeData(temp / "no/such/folder/adb00.dat", "data", 4));
        EXPECT_FALSE(log.lines().empty());
    }
    // Not a file name.
    EXPECT_FALSE(files->writeData(temp.path() + "/", "data", 4));
    // Null data with a length that is not zero is refused.
    EXPECT_FALSE(files->writeData(temp / "x.dat", nullptr, 4));
}

TEST_F(FileSystemTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
    // A file-size limit makes write() fail part-way, as a full disk would.
    const std::string target = temp.write("adb00.dat", "old save");
    // 64 KiB against a limit of 4096 bytes, so the first part fits and the rest fails.
    const std::string big(64 * 1024, 'n');
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, write() returns an error instead,
    // and that is the path under test.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written;
    {
        LogCapture log;
        // The result is stored and the limit lifted before the checks run, because the limit holds
        // for every file this process writes, including test output sent to a file.
        written = files->writeData(target, big.data(), big.size());
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(log.contains("adb00.dat"));
    }
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(test::readFile(target), "old save");
    EXPECT_TRUE(leftovers(temp.path(), "adb00.dat").empty());
}

TEST_F(FileSystemTest, AReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string target = temp.write("ro/adb00.dat", "old save");
    // Without the write bit no temporary file can be created in the folder. The execute bit stays,
    // so the old file can still be opened for the check.
    fs::permissions(temp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    EXPECT_FALSE(files->writeData(target, "new", 3));
    EXPECT_EQ(test::readFile(target), "old save");
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace

TEST_F(FileSystemTest, FilesNamedByADataFileStayInThatFilesFolder) {
    // Nothing here creates these folders: the expected paths follow from the names alone.
    const std::string sheet = "/assets/plist/ui/sheet.plist";
    struct Case {
        const char* name;
        const char* path;  // "" when refused
    } const cases[] = {
        {"sheet.png", "/assets/plist/ui/sheet.png"},
        {"sub/./page.png", "/assets/plist/ui/sub/page.png"},
        {"sub/../sheet.png", "/assets/plist/ui/sheet.png"},
        {"../../elsewhere/secret.png", ""},
        {"sub/../../ui2/x.png", ""},
        {"/etc/passwd", ""},
        {"..\\secret.png", ""},
        {"..", ""},
        {".", ""},
    };
    // "sub/../sheet.png" comes back to the sheet's folder and is accepted, while
    // "sub/../../ui2/x.png" steps up into "plist" and is refused. Absolute names, a backslash
    // after the dots and names that mean a folder are refused too.
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(FileSystem::pathBeside(sheet, c.name), c.path) << c.name;
        EXPECT_EQ(log.contains("refusing"), c.path[0] == '\0') << c.name;
    }
    // Kept out of the table, whose loop would also demand a "refusing" line for an empty result.
    EXPECT_EQ(FileSystem::pathBeside(sheet, ""), "");
}

TEST_F(FileSystemTest, OnlyTemporariesOfOurOwnNamingAreRemovedAsCrashLeftovers) {
    const std::string target = temp / "udb00.dat";
    // The pattern is a dot, the target's name, another dot and exactly six letters or digits.
    const char* leftover[] = {".udb00.dat.a1B2c3", ".udb00.dat.XXXXXX", ".udb00.dat.000000"};
    // Most of these miss the pattern by one detail: five or seven characters at the end, a dash
    // among the six, another target's name, or no leading dot.
    const char* kept[] = {"udb00.dat", "udb00.dat.damaged", ".udb00.dat.a1B2c", ".udb00.dat.a1B2c3d",
                          ".udb00.dat.a1-2c3", ".qdb00.dat.a1B2c3", "udb00.dat.a1B2c3", "notes.txt"};
    for (const char* name : leftover) temp.write(name, "half a save");
    for (const char* name : kept) temp.write(name, "keep");
    fs::create_directory(temp / ".udb00.dat.dir123");  // not a file: left alone

    LogCapture log;
    // The return value is the number of files removed; the directory fits the name pattern but is
    // not counted.
    EXPECT_EQ(files->removeStaleTemporaries(target), 3);
    EXPECT_TRUE(log.contains("removed 3"));
    for (const char* name : leftover) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;
    EXPECT_TRUE(fs::is_directory(temp / ".udb00.dat.dir123"));
    EXPECT_EQ(files->removeStaleTemporaries(target), 0);
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(files->removeStaleTemporaries(temp / "missing-folder/udb00.dat"), 0);
}
