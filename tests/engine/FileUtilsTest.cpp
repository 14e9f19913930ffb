/*
 * Saves and loads byte arrays through the engine's file helpers on a real directory. The fixture
 * hands each test an empty directory and makes it the frost writable path, so names passed with a
 * true flag resolve inside it, while std::filesystem and ifstream look at the same place without
 * the code under test. The tests cover the byte layout of a save, its replacement, failed and
 * interrupted writes, and reads of odd files. A loaded array belongs to the caller, hence the
 * unique_ptr around the successful loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/KWByteArray.h"
#include "engine/KWFileUtils.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

using namespace nsKWEngine;
namespace fs = std::filesystem;

namespace {

class KWFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Clearing comes first
        // because a killed run with the same id may have left files, and those would upset the
        // entry counts.
        directory_ = fs::temp_directory_path() / ("kw_files_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        // This is process-wide state that TearDown does not put back, so it has to be set again
        // before each test.
        frost::FileSystem::instance()->setWritablePath(directory_.string());
    }
    void TearDown() override { fs::remove_all(directory_); }
    // A file that cannot be opened gives an empty string, so a missing save shows up as a mismatch
    // with the expected bytes.
    std::string fileBytes(const std::string& name) const {
        std::ifstream in(directory_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts direct children only; a folder counts as one however much it holds.
    size_t entriesInDirectory() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
    }

    fs::path directory_;
};

}  // namespace

TEST_F(KWFileUtilsTest, WritesFromTheBufferStartToTheWritePositionAndReadsBack) {
    KWByteArray array;
    array.writeInt(7);
    array.writeUTF("snow");
    array.readInt();  // a moved read position must not shorten the file
    frost::LogCapture log;
    ASSERT_TRUE(KWFileUtils::writeByreArrayFile("udb00.dat", &array, true));
    EXPECT_TRUE(log.contains("write file success: udb00.dat"));
    // Integers are stored high byte first. The string is preceded by its length, 5, which includes
    // the closing zero, so the total is 4 + 4 + 5 = 13 bytes. The explicit 13 is needed because
    // the literal contains zeros and would otherwise end at its first byte.
    EXPECT_EQ(fileBytes("udb00.dat"), std::string("\0\0\0\x07\0\0\0\x05snow\0", 13));
    EXPECT_TRUE(KWFileUtils::isExistFile("udb00.dat", true));

    std::unique_ptr<KWByteArray> loaded(KWFileUtils::readByteArrayFile("udb00.dat", true));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getReaderIndex(), 0u);
    EXPECT_EQ(loaded->getWriterIndex(), 13u);
    // Room for the 13 data bytes plus one more, which keeps index 13 below inside the buffer.
    EXPECT_GE(loaded->getCapacity(), 14u);
    EXPECT_EQ(loaded->getBuffer2()[13], '\0');  // stored past the data
    EXPECT_EQ(loaded->readInt(), 7);
    EXPECT_EQ(loaded->readUTFString(), "snow");
    EXPECT_FALSE(loaded->hasError());
}

TEST_F(KWFileUtilsTest, ReplacingAFileLeavesNoTemporaryBehind) {
    KWByteArray first;
    first.writeDouble(1.5);
    ASSERT_TRUE(KWFileUtils::writeByreArrayFile("adb00.dat", &first, true));
    KWByteArray second;
    second.writeBoolean(true);
    ASSERT_TRUE(KWFileUtils::writeByreArrayFile("adb00.dat", &second, true));
    // The first save held an eight-byte double and the second a single byte, so any tail left from
    // the old contents would show here.
    EXPECT_EQ(fileBytes("adb00.dat"), std::string("\x01"));
    EXPECT_EQ(entriesInDirectory(), 1u);
}

TEST_F(KWFileUtilsTest, AFailedWriteReportsFalseAndLeavesTheOldEntry) {
    // A directory in the way: the replacement cannot be renamed over it.
    fs::create_directories(directory_ / "qdb00.dat" / "keep");
    KWByteArray array;
    array.writeInt(1);
    frost::LogCapture log;
    EXPECT_FALSE(KWFileUtils::writeByreArrayFile("qdb00.dat", &array, true));
    EXPECT_TRUE(log.contains("can not create file qdb00.dat"));
    EXPECT_FALSE(log.contains("write file success"));
    // The blocking folder is not empty and must survive whole. The count of one then shows that no
    // half-made file was left beside it; keep lies a level deeper and is not counted.
    EXPECT_TRUE(fs::is_directory(directory_ / "qdb00.dat" / "keep"));
    EXPECT_EQ(entriesInDirectory(), 1u);

    // The parent folders do not exist, and the save fails instead of creating them.
    EXPECT_FALSE(KWFileUtils::writeByreArrayFile("missing/dir/x.dat", &array, true));
    EXPECT_FALSE(KWFileUtils::writeByreArrayFile("x.dat", nullptr, true));
}

// A save that dies or fails half-way through its bytes. The file-size limit
// stops the write after a few bytes: with the default signal the process is
// killed there (a crash between the write and the rename), with the signal
// ignored the write itself fails. Run in a child so the limit and the death
// stay there; the child's exit code says what the save returned.
TEST_F(KWFileUtilsTest, ASaveThatCrashesOrFailsHalfWayKeepsThePreviousFile) {
    KWByteArray previous;
    previous.writeUTF("the previous save");
    ASSERT_TRUE(KWFileUtils::writeByreArrayFile("udb00.dat", &previous, true));
    // Raw bytes of the good save, taken once and compared after both cases, since neither may
    // change them.
    const std::string before = fileBytes("udb00.dat");

    struct Case {
        const char* name;
        void (*onLimit)(int);
    };
    for (const Case& c : {Case{"killed mid-write", SIG_DFL}, Case{"write refused", SIG_IGN}}) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so the test process keeps its own signal handling, and before
            // the limit, so the choice is in place when the write hits it.
            std::signal(SIGXFSZ, c.onLimit);
            const rlimit limit{8, 8};  // bytes
            ::setrlimit(RLIMIT_FSIZE, &limit);
            KWByteArray next;
            // 64 integers of four bytes make 256 bytes, far past the limit of 8, so this save
            // cannot complete.
            for (int i = 0; i < 64; ++i) next.writeInt(i);
            ::_exit(KWFileUtils::writeByreArrayFile("udb00.dat", &next, true) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A killed child never reaches _exit, so this case has no exit code to check, only the
        // signal that ended it.
        if (c.onLimit == SIG_DFL) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            // The child turns a save that returned true into 1, so 0 is the wanted answer here.
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save reported success";
        }
        EXPECT_EQ(fileBytes("udb00.dat"), before);
        std::unique_ptr<KWByteArray> loaded(KWFileUtils::readByteArrayFile("udb00.dat", true));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->readUTFString(), "the previous save");
    }
}

TEST_F(KWFileUtilsTest, ReadingMissingEmptyOrUnreadableFiles) {
    EXPECT_EQ(KWFileUtils::readByteArrayFile("nothing.dat", true), nullptr);
    EXPECT_FALSE(KWFileUtils::isExistFile("nothing.dat", true));

    // Opening and closing the stream is enough to create a file of zero length. It loads as an
    // array with nothing to read, whereas a missing file gives null, so callers can tell the two
    // apart.
    std::ofstream(directory_ / "empty.dat").close();
    std::unique_ptr<KWByteArray> empty(KWFileUtils::readByteArrayFile("empty.dat", true));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isReadabled());
    EXPECT_EQ(empty->getWriterIndex(), 0u);

    // The name exists but is a folder, which is treated like a missing file.
    fs::create_directories(directory_ / "folder");
    EXPECT_EQ(KWFileUtils::readByteArrayFile("folder", true), nullptr);
}

TEST_F(KWFileUtilsTest, ATruncatedFileReadsAsZerosWithAnError) {
    std::ofstream(directory_ / "short.dat", std::ios::binary) << std::string("\0\0", 2);
    std::unique_ptr<KWByteArray> loaded(KWFileUtils::readByteArrayFile("short.dat", true));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->readInt(), 0);
    // Only two of the four bytes an integer needs are there. The error flag is what tells this 0
    // from a stored 0.
    EXPECT_TRUE(loaded->hasError());
}

TEST_F(KWFileUtilsTest, PathsWithoutTheWritableFlagAreTakenAsGiven) {
    const std::string absolute = (directory_ / "plain.dat").string();
    KWByteArray array;
    array.writeShort(3);
    ASSERT_TRUE(KWFileUtils::writeByreArrayFile(absolute, &array, false));
    std::unique_ptr<KWByteArray> loaded(KWFileUtils::readByteArrayFile(absolute, false));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->readShort(), 3);
    // With the flag set the name is joined to the writable directory, which gives the same string
    // that was passed whole above.
    EXPECT_EQ(KWFileUtils::getFullPath("plain.dat", true), absolute);
}
