/*
 * Drives the engine's printf-style logger and the Singleton base, reading the printed lines back
 * through frost's LogCapture. The logger is one shared object with a level that can change, so the
 * fixture destroys it after each test and the next getInstance starts afresh. Tagged methods put
 * the tag and " :: " before the message, while __Log__ prints the message alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Logger.h"
#include "engine/Singleton.h"
#include "frost/base/Log.h"

using namespace nsKWEngine;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void TearDown() override { Logger::destroyInstance(); }
    Logger* logger() { return Logger::getInstance(); }
};

// Counts live objects, so a test can see whether the constructor and destructor really ran.
struct Counted : Singleton<Counted> {
    Counted() { ++alive; }
    ~Counted() { --alive; }
    static inline int alive = 0;
};

}  // namespace

TEST_F(LoggerTest, TaggedLinesAtEveryLevel) {
    // Holds whatever ran before, because TearDown drops an instance whose level was changed.
    EXPECT_EQ(logger()->level, Logger::VERBOSE);
    using Method = void (Logger::*)(const char*, const char*, ...);
    const Method methods[] = {&Logger::fatal, &Logger::e, &Logger::w, &Logger::i, &Logger::d, &Logger::v};
    // From FATAL to VERBOSE all six methods print, even v() at FATAL, so the level is no threshold
    // here; NONE is the value that silences.
    for (int level = Logger::FATAL; level <= Logger::VERBOSE; ++level) {
        logger()->setLevel(level);
        for (Method method : methods) {
            // A new capture for each call, so the count of one line belongs to that call alone.
            frost::LogCapture log;
            (logger()->*method)("Loading", "[%s_%d:%s] @@ done", "onResourceLoadingDone", 44, "Loading");
            ASSERT_EQ(log.lines().size(), 1u) << "level " << level;
            EXPECT_EQ(log.lines()[0], "Loading :: [onResourceLoadingDone_44:Loading] @@ done");
        }
    }
}

TEST_F(LoggerTest, LevelNoneSilencesTaggedLinesButNotPlainOnes) {
    logger()->setLevel(Logger::NONE);
    frost::LogCapture log;
    logger()->e("Tag", "lost %d", 1);
    logger()->fatal("Tag", "lost");
    EXPECT_TRUE(log.lines().empty());
    logger()->__Log__("plain %d", 2);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"plain 2"}));
}

TEST_F(LoggerTest, OutsideTextIsPrintedNotInterpreted) {
    frost::LogCapture log;
    // Used as a format, this text would make the logger fetch arguments nobody passed. The tag
    // below holds a percent sign for the same reason.
    const std::string fromServer = "100%s %n %d";
    logger()->w("Http", "%s", fromServer.c_str());
    logger()->w("100% tag", "ok");
    logger()->__Log__("%s", fromServer.c_str());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Http :: 100%s %n %d", "100% tag :: ok", "100%s %n %d"}));
}

TEST_F(LoggerTest, MessagesAreCutTo255Characters) {
    frost::LogCapture log;
    const std::string longText(400, 'x');
    logger()->i("T", "%s", longText.c_str());
    logger()->__Log__("%s", longText.c_str());
    ASSERT_EQ(log.lines().size(), 2u);
    // The limit covers the message only; with the five characters of "T :: " the line is 260 long.
    EXPECT_EQ(log.lines()[0], "T :: " + std::string(255, 'x'));
    EXPECT_EQ(log.lines()[1], std::string(255, 'x'));
}

TEST(LoggerLevels, NamesOfTheLevels) {
    const char* names[] = {"NONE", "FATAL", "ERROR", "WARNING", "INFO", "DEBUG", "VERBOSE"};
    for (int level = 0; level <= 6; ++level) EXPECT_STREQ(Logger::toString(level), names[level]);
    // Values outside 0 to 6 fall back to the first name instead of reading past the table.
    EXPECT_STREQ(Logger::toString(7), "NONE");
    EXPECT_STREQ(Logger::toString(-1), "NONE");
}

TEST(Singleton, DeletingTheInstanceLeavesNoDanglingPointer) {
    Counted* first = Counted::getInstance();
    EXPECT_EQ(Counted::getInstance(), first);
    EXPECT_EQ(Counted::alive, 1);
    // A plain delete bypasses destroyInstance, so destruction itself must clear the stored
    // pointer, or the next getInstance would hand out freed memory.
    delete first;  // as the application does at shut-down
    EXPECT_FALSE(Counted::hasInstance());
    EXPECT_EQ(Counted::alive, 0);
    Counted* second = Counted::getInstance();  // a fresh object, not the dead one
    // The count is the proof of a new object; its address may equal the old one.
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_TRUE(Counted::hasInstance());
    Counted::destroyInstance();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(Counted::hasInstance());
    Counted::destroyInstance();  // twice is harmless
    (void)second;
}
