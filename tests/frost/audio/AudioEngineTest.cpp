// The audio engine against SDL's dummy audio driver, which mixes in real time
// without a sound card. The sounds are written by the fixture: PCM WAV files
// made here, MP3 files encoded from them with lame when it is installed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frost/audio/AudioEngine.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

using namespace frost;
namespace fs = std::filesystem;

namespace {

// No sound card on test machines: SDL's dummy driver mixes in real time
// without one. Set here as well as by the build so a direct run works too.
const bool kDummyAudioDriver = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Appends the low bytes of value, least significant first, whatever the byte order of the host.
// putLe(out, 22050, 4) pushes 0x22 0x56 0x00 0x00, as 22050 is 0x5622.
void putLe(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV file holding a quiet 440 Hz tone.
void writeWav(const fs::path& file, int milliseconds) {
    constexpr uint32_t rate = 22050;
    // Multiplying before dividing keeps the precision: 150 ms gives 3307500 / 1000 = 3307 samples,
    // with the fraction dropped, and so 6614 data bytes. The product has to fit in 32 bits, which
    // holds up to about 194 seconds.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t dataBytes = samples * 2;
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk with its
    // header, 8 of the data header, which makes 36, then the samples.
    putLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);        // fmt chunk size
    putLe(out, 1, 2);         // PCM
    putLe(out, 1, 2);         // mono
    putLe(out, rate, 4);
    putLe(out, rate * 2, 4);  // bytes per second
    putLe(out, 2, 2);         // block align
    putLe(out, 16, 2);        // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2.0 * M_PI * 440.0 * i / rate);
        // The value goes through int16_t first so that negative samples keep their two's
        // complement bits: -3000 becomes 0xF448 and is written as 48 F4.
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(wave * 3000)), 2);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // when the function returns.
    std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Binary mode writes the bytes as they are, and the temporary stream closes the file before the
// function returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Asks the shell whether it can find lame; the exit status is 0 only when it can, and the output
// is thrown away.
bool lameInstalled() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

// Encodes a fresh tone of the given length to an MP3 file; false when lame fails.
bool writeMp3(const fs::path& file, int milliseconds) {
    // replace_extension changes the path it is called on, so it works on a copy. For music.mp3 the
    // source tone is music.source.wav in the same directory, which no test file name collides
    // with.
    const fs::path wav = fs::path(file).replace_extension(".source.wav");
    writeWav(wav, milliseconds);
    // The single quotes keep a path with spaces together as one shell argument.
    const std::string command =
        "lame --quiet -b 64 '" + wav.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    // A zero exit status is not taken as enough: the output file has to exist as well.
    return std::system(command.c_str()) == 0 && fs::exists(file);
}

// The mixer keeps volumes in steps of 1/128.
constexpr float kMixerStep = 1.0f / 128;

// Lets the mixer thread run until the condition holds; false on timeout.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000) {
    // Time is counted in sleeps of 5 ms, not read from a clock, so 3000 ms means up to 600 checks
    // and the real wait can be somewhat longer. The condition is tested before the first sleep, so
    // one that already holds costs no delay.
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        if (condition()) return true;
        SDL_Delay(5);
    }
    // One last look, since the condition may have come true during the final sleep.
    return condition();
}

// Fixture for the engine tests. The sound files are made once for the whole suite and only read by
// the tests. The engine is reached through static calls, so its state outlives a single test: ids
// keep growing from test to test, which is why the tests compare ids with each other and never
// with fixed numbers.
class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* base = std::getenv("FLURRIO_BUILD_DIR");
        std::string pattern = (base ? fs::path(base) : fs::temp_directory_path()).string() +
                              "/frost_audio_XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern holds the real directory name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = new fs::path(pattern);
        fs::create_directories(*dir_ / "sound");
        // The lengths matter to the tests: their delays of 250 ms are chosen to outlast the 150 ms
        // of this file.
        writeWav(*dir_ / "short.wav", 150);
        writeWav(*dir_ / "tone.wav", 400);
        writeWav(*dir_ / "sound" / "btn.wav", 80);
        writeBytes(*dir_ / "broken.wav", "RIFF\x10\x00\x00\x00WAVEjunk");
        // An MP3 frame starts with eleven set bits in a row; repeated 0x7f bytes never have more
        // than seven, so no frame can be found here.
        writeBytes(*dir_ / "broken.mp3", std::string(64, '\x7f'));
        if (lameInstalled()) {
            // True only when all three files were encoded; the first failure skips the rest, and
            // one flag stands for the whole set.
            haveMp3_ = writeMp3(*dir_ / "music.mp3", 600) && writeMp3(*dir_ / "other.mp3", 600) &&
                       writeMp3(*dir_ / "jingle.mp3", 150);
        }
    }

    static void TearDownTestSuite() {
        std::error_code ignored;
        // The overload with an error code does not throw, so files that cannot be deleted do not
        // disturb the end of the suite.
        fs::remove_all(*dir_, ignored);
        delete dir_;
        dir_ = nullptr;
    }

    // Looping sounds would otherwise play on into the next test and turn up in its idsForPath
    // results, as many tests share tone.wav.
    void TearDown() override { AudioEngine::stopAll(); }

    // Builds the full path of a test file. The same string serves to play a sound and to look up
    // its ids.
    static std::string file(const std::string& name) { return (*dir_ / name).string(); }

    void requireMp3() {
        if (!haveMp3_) GTEST_SKIP() << "lame is not installed, no MP3 files to play";
    }

    // Owned by the suite: allocated in SetUpTestSuite, deleted and set back to null in
    // TearDownTestSuite.
    static fs::path* dir_;
    static bool haveMp3_;
};

fs::path* AudioEngineTest::dir_ = nullptr;
bool AudioEngineTest::haveMp3_ = false;

TEST_F(AudioEngineTest, IdsIncreaseAndAreListedByPathOldestFirst) {
    // All three loop, so none can end on its own while the ids and states are being checked.
    const int first = AudioEngine::play(file("tone.wav"), true);
    const int other = AudioEngine::play(file("short.wav"), true);
    const int second = AudioEngine::play(file("tone.wav"), true);
    // Checking the first id is enough, because the two comparisons below put the others above it.
    ASSERT_GE(first, 0);
    EXPECT_GT(other, first);
    EXPECT_GT(second, other);
    // The sound played in between belongs to another path, so it does not show up in this list.
    EXPECT_EQ(AudioEngine::idsForPath(file("tone.wav")), (std::vector<int>{first, second}));
    EXPECT_EQ(AudioEngine::idsForPath(file("short.wav")), std::vector<int>{other});
    EXPECT_TRUE(AudioEngine::idsForPath(file("nothing.wav")).empty());
    EXPECT_EQ(AudioEngine::state(first), AudioState::PLAYING);

    AudioEngine::stop(first);
    // ERROR is also the state of an id the engine no longer knows, which is how the tests
    // recognise a sound that has stopped or finished.
    EXPECT_EQ(AudioEngine::state(first), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::idsForPath(file("tone.wav")), std::vector<int>{second});

    // A stopped id is never handed out again.
    EXPECT_GT(AudioEngine::play(file("tone.wav")), second);
}

TEST_F(AudioEngineTest, AFinishedEffectIsForgottenWhileALoopingOneGoesOn) {
    // The same file is played twice, once to its end and once in a loop, so only the loop flag can
    // explain the different outcomes.
    const int once = AudioEngine::play(file("short.wav"));
    const int looping = AudioEngine::play(file("short.wav"), true);
    ASSERT_GE(once, 0);
    ASSERT_GE(looping, 0);
    EXPECT_EQ(AudioEngine::state(once), AudioState::PLAYING);

    // The sound ends on the mixer's own time, so the test polls for the end and does not assume a
    // moment for it.
    ASSERT_TRUE(waitFor([&] { return AudioEngine::state(once) == AudioState::ERROR; }));
    EXPECT_EQ(AudioEngine::idsForPath(file("short.wav")), std::vector<int>{looping});
    SDL_Delay(250);  // well past the effect's 150 ms
    EXPECT_EQ(AudioEngine::state(looping), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, APausedEffectWaitsAndFinishesAfterResume) {
    const int id = AudioEngine::play(file("short.wav"));
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::state(id), AudioState::PAUSED);
    // Longer than the 150 ms of the file: a sound that kept running while marked as paused would
    // be gone by now.
    SDL_Delay(250);
    EXPECT_EQ(AudioEngine::state(id), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::idsForPath(file("short.wav")), std::vector<int>{id});

    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
    EXPECT_TRUE(waitFor([&] { return AudioEngine::state(id) == AudioState::ERROR; }));
}

TEST_F(AudioEngineTest, ResumeAllResumesOnlyWhatPauseAllPaused) {
    const int pausedByGame = AudioEngine::play(file("tone.wav"), true);
    const int playing = AudioEngine::play(file("tone.wav"), true);
    AudioEngine::pause(pausedByGame);

    AudioEngine::pauseAll();
    // Both report PAUSED here, so the state does not tell who paused a sound. The difference shows
    // only in what resumeAll brings back.
    EXPECT_EQ(AudioEngine::state(pausedByGame), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::state(playing), AudioState::PAUSED);

    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::state(pausedByGame), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::state(playing), AudioState::PLAYING);

    // Paused again by the game while everything was paused: it stays paused.
    AudioEngine::pauseAll();
    // The sound is already paused by pauseAll, yet this call still counts: it takes the sound out
    // of what the next resumeAll restores.
    AudioEngine::pause(playing);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::state(playing), AudioState::PAUSED);
    // A second resumeAll has nothing left to resume.
    AudioEngine::resume(pausedByGame);
    // Only pausedByGame is running at this point, so it is the only sound this pauseAll marks; the
    // other stays with the game's own pause.
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::state(pausedByGame), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::state(playing), AudioState::PAUSED);
}

TEST_F(AudioEngineTest, VolumesReachTheMixerAtOnceAndAreClamped) {
    struct Case {
        float requested;
        float applied;
    };
    const int id = AudioEngine::play(file("tone.wav"), true, 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::volume(id), 0.5f);
    // Out of range requests end at the nearest limit: 1.5 gives 1 and -2 gives 0. NaN has no
    // nearest limit, since it compares false with everything, and is expected to give 0. The
    // in-range values are whole mixer steps, such as 0.25 = 32/128, so they come back exactly.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{1.5f, 1.0f},
                          Case{-2.0f, 0.0f}, Case{NAN, 0.0f}}) {
        AudioEngine::setVolume(id, c.requested);
        EXPECT_FLOAT_EQ(AudioEngine::volume(id), c.applied) << "requested " << c.requested;
    }

    // A new effect on a channel an earlier effect left gets its own volume.
    AudioEngine::stopAll();
    const int loud = AudioEngine::play(file("tone.wav"), true, 1.0f);
    AudioEngine::stop(loud);
    const int quiet = AudioEngine::play(file("tone.wav"), true, 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::volume(quiet), 0.0f);
}

TEST_F(AudioEngineTest, UnknownIdsAreIgnored) {
    const int id = AudioEngine::play(file("tone.wav"), true, 0.5f);
    // Ids only grow, so one 1000 above the newest has not been handed out yet.
    for (int unknown : {AudioEngine::NO_AUDIO_ID, id + 1000}) {
        AudioEngine::stop(unknown);
        AudioEngine::pause(unknown);
        AudioEngine::resume(unknown);
        AudioEngine::setVolume(unknown, 1.0f);
        EXPECT_EQ(AudioEngine::state(unknown), AudioState::ERROR);
        // -1 lies outside the range 0 to 1 of real volumes, so it cannot be mistaken for a silent
        // sound.
        EXPECT_FLOAT_EQ(AudioEngine::volume(unknown), -1.0f);
    }
    // The calls above must not have leaked onto the sound that does exist; its volume would then
    // read 1.
    EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::volume(id), 0.5f);
}

TEST_F(AudioEngineTest, FilesThatCannotBePlayedGiveNoIdAndALogLine) {
    for (const std::string& name : {file("missing.wav"), file("broken.wav"), file("broken.mp3"),
                                    std::string("../outside.wav"), std::string()}) {
        // A new capture for each name, so every failure has to write its own line and cannot pass
        // on an earlier one.
        LogCapture log;
        EXPECT_EQ(AudioEngine::play(name), AudioEngine::NO_AUDIO_ID) << name;
        EXPECT_FALSE(log.lines().empty()) << name;
        EXPECT_TRUE(AudioEngine::idsForPath(name).empty()) << name;
    }
}

TEST_F(AudioEngineTest, PreloadOfAMissingFileLogsAndChangesNothing) {
    const int id = AudioEngine::play(file("tone.wav"), true);
    LogCapture log;
    AudioEngine::preload(file("missing.wav"));
    AudioEngine::preload(file("broken.wav"));
    EXPECT_TRUE(log.contains("missing.wav"));
    EXPECT_TRUE(log.contains("broken.wav"));
    EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
    // A failed preload must not leave an entry behind that a later play would take for a loaded
    // sound.
    EXPECT_EQ(AudioEngine::play(file("broken.wav")), AudioEngine::NO_AUDIO_ID);

    AudioEngine::preload(file("short.wav"));
    EXPECT_GE(AudioEngine::play(file("short.wav")), 0);
}

TEST_F(AudioEngineTest, ManyEffectsPlayAtOnceBeyondTheFirstChannels) {
    std::vector<int> ids;
    for (int i = 0; i < 80; ++i) ids.push_back(AudioEngine::play(file("tone.wav"), true, 0.1f));
    // Comparing the whole list checks the count, the order and that each play gave an id of its
    // own.
    EXPECT_EQ(AudioEngine::idsForPath(file("tone.wav")), ids);
    for (int id : ids) EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
    // 0.1 is 12.8 mixer steps and cannot be kept exactly: 12 steps read back as 0.09375 and 13 as
    // about 0.1016, both within one step.
    EXPECT_NEAR(AudioEngine::volume(ids.back()), 0.1f, kMixerStep);
}

TEST_F(AudioEngineTest, RelativeNamesAreFoundThroughTheSearchPaths) {
    FileSystem::instance()->addSearchPath(dir_->string(), true);
    const int id = AudioEngine::play("sound/btn.wav", true);
    ASSERT_GE(id, 0);
    // The ids are filed under the name given to play, not under the full path it was found at.
    EXPECT_EQ(AudioEngine::idsForPath("sound/btn.wav"), std::vector<int>{id});
    EXPECT_EQ(AudioEngine::play("sound/absent.wav"), AudioEngine::NO_AUDIO_ID);
}

TEST_F(AudioEngineTest, NewMusicReplacesTheTrackAndPlaysAlongsideEffects) {
    requireMp3();
    AudioEngine::preload(file("music.mp3"));
    const int music = AudioEngine::play(file("music.mp3"), true, 0.5f);
    const int effect = AudioEngine::play(file("tone.wav"), true);
    ASSERT_GE(music, 0);
    EXPECT_EQ(AudioEngine::state(music), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::volume(music), 0.5f);
    SDL_Delay(700);  // past the track's length: looping keeps it going
    EXPECT_EQ(AudioEngine::state(music), AudioState::PLAYING);

    // Starting a second MP3 ends the first even though that one loops, while the WAV effect plays
    // on. So the old id must read ERROR and its path must list nothing.
    const int replacement = AudioEngine::play(file("other.mp3"), true, 1.0f);
    EXPECT_GT(replacement, music);
    EXPECT_EQ(AudioEngine::state(music), AudioState::ERROR);
    EXPECT_TRUE(AudioEngine::idsForPath(file("music.mp3")).empty());
    EXPECT_EQ(AudioEngine::state(replacement), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::state(effect), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::volume(replacement), 1.0f);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::state(replacement), AudioState::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::state(replacement), AudioState::PLAYING);
    AudioEngine::setVolume(replacement, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::volume(replacement), 0.25f);
}

TEST_F(AudioEngineTest, MusicThatEndsIsForgottenUnlessPaused) {
    requireMp3();
    const int paused = AudioEngine::play(file("jingle.mp3"));
    AudioEngine::pause(paused);
    // Twice the 150 ms of the jingle, so a track that ran on while paused would have ended.
    SDL_Delay(300);
    EXPECT_EQ(AudioEngine::state(paused), AudioState::PAUSED);
    AudioEngine::resume(paused);
    ASSERT_TRUE(waitFor([&] { return AudioEngine::state(paused) == AudioState::ERROR; }));
    EXPECT_TRUE(AudioEngine::idsForPath(file("jingle.mp3")).empty());

    const int again = AudioEngine::play(file("jingle.mp3"));
    EXPECT_GT(again, paused);
    EXPECT_EQ(AudioEngine::state(again), AudioState::PLAYING);
}

// end() closes the engine for good, so it runs in a child process of its own.
TEST(AudioEngineEnd, EndStopsEverythingAndLaterCallsDoNothing) {
    // The threadsafe style starts the test binary afresh for the child. A plain fork would copy
    // only the calling thread, while earlier tests may have left a mixer thread running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto check = [] {
        // The process id in the name keeps test runs that happen side by side from sharing the
        // file.
        const fs::path wav = fs::temp_directory_path() / ("frost_audio_end_" + std::to_string(getpid()) + ".wav");
        writeWav(wav, 400);
        // Removes the file itself because std::exit does not return here. The message goes to
        // stderr, and exit code 1 fails the expectation on code 0.
        const auto failWith = [&](const char* problem) {
            fs::remove(wav);
            std::fprintf(stderr, "%s\n", problem);
            std::exit(1);
        };
        const int id = AudioEngine::play(wav.string(), true);
        if (id < 0) failWith("the sound did not start");
        AudioEngine::end();
        if (!AudioEngine::hasEnded()) failWith("the engine does not report its end");
        if (AudioEngine::state(id) != AudioState::ERROR) failWith("a sound survived end()");
        if (!AudioEngine::idsForPath(wav.string()).empty()) failWith("ids survived end()");
        // SDL_WasInit returns the initialised subsystems among those asked for, so 0 means audio
        // has been shut down.
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) failWith("the audio device is still open");
        // From here on the calls only have to come back without crashing or reopening sound, a
        // second end() included.
        AudioEngine::end();
        AudioEngine::preload(wav.string());
        AudioEngine::pauseAll();
        AudioEngine::resumeAll();
        if (AudioEngine::play(wav.string()) != AudioEngine::NO_AUDIO_ID) failWith("played after end()");
        fs::remove(wav);
        // Leaving with code 0 is the only way to pass: a check that simply returned would fail the
        // death test too.
        std::exit(0);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
