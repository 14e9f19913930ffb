// The sound manager's bookkeeping over the audio engine, on SDL's dummy
// audio driver (real-time mixing without a sound card). The sounds are
// written here: PCM WAV tones, and an MP3 track encoded with lame when it is
// installed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frost/audio/AudioEngine.h"
#include "frost/io/FileSystem.h"
#include "resource/SoundManager.h"

namespace fs = std::filesystem;
using frost::AudioEngine;
using frost::AudioState;

namespace {

// Runs before main(), so the driver is chosen before a test opens the audio. The last argument 0
// keeps a driver that the environment already names. The variable exists to have the call made
// during start-up.
const bool kDummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Writes the lowest byte first, as WAV files need it, whatever the byte order of the machine:
// 22050 is 0x5622 and in four bytes becomes 22 56 00 00.
void putLe(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quiet mono 16-bit 22.05 kHz tone.
void writeTone(const fs::path& file, int milliseconds) {
    constexpr uint32_t rate = 22050;
    // 80 ms give 22050 * 80 / 1000 = 1764 samples. The product is computed in 32 bits, which holds
    // for lengths up to about 194 seconds.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<char> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: a 44-byte header less 8 is 36, plus two bytes per
    // sample. For 1764 samples that is 3564.
    putLe(out, 36 + samples * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format block in file order: block size 16, PCM, one channel, sample rate, bytes per
    // second, bytes per sample frame, bits per sample. The width of each field is as fixed as its
    // value, so the pairs cannot be reordered.
    for (const auto& [value, bytes] : std::vector<std::pair<uint32_t, int>>{
             {16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}})
        putLe(out, value, bytes);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, samples * 2, 4);
    // One wave takes 2 * pi / 0.125, about 50 samples, which is roughly 439 Hz. The peak of 2000
    // is far below the 16-bit limit of 32767. Going through int16_t keeps the two's complement
    // bits of the negative half.
    for (uint32_t i = 0; i < samples; ++i)
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::sin(i * 0.125) * 2000)), 2);
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Polls every 5 ms, because sounds end in real time and not with a frame clock. The timeout adds
// up the sleeps alone: 3000 ms are 600 tries. The check after the loop catches a condition that
// came true during the last sleep.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000) {
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        if (condition()) return true;
        SDL_Delay(5);
    }
    return condition();
}

// SDL mixes with whole-number volumes from 0 to 128, so a volume read back may differ from the
// float that was set by up to one such step, about 0.008.
constexpr float kMixerStep = 1.0f / 128;
// Names are relative to the test's own directory, which SetUp() makes the search path.
const std::string kTrack = "sound/bgm_000.mp3";
const std::string kOtherTrack = "sound/other.mp3";
const std::string kShort = "sound/coin_01.wav";  // 80 ms
const std::string kLong = "sound/jump_01.wav";   // 3 s

// Writes its sound files once for the whole suite and shares one sound manager between the tests,
// so each test relies on SetUp() to undo what the one before it left playing, paused or turned
// down.
class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps two runs at the same time from writing into, or removing, each
        // other's files.
        root_ = fs::temp_directory_path() / ("sound_manager_test_" + std::to_string(getpid()));
        fs::create_directories(root_ / "sound");
        writeTone(root_ / kShort, 80);
        writeTone(root_ / kLong, 3000);
        // Both tracks must be encoded; one alone counts as having no music.
        haveMp3_ = encodeMp3(kTrack) && encodeMp3(kOtherTrack);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static bool encodeMp3(const std::string& name) {
        if (std::system("command -v lame >/dev/null 2>&1") != 0) return false;
        // The WAV lies beside the track, as "sound/bgm_000.mp3.wav", and goes with the directory
        // at the end of the suite.
        const fs::path wav = root_ / (name + ".wav");
        writeTone(wav, 400);
        const std::string command =
            "lame --quiet -b 64 '" + wav.string() + "' '" + (root_ / name).string() + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    // One manager for the whole program, brought back to its starting
    // state: deleting it would end the audio engine for every later test.
    void SetUp() override {
        frost::FileSystem::instance()->setSearchPaths({root_.string()});
        sound = SoundManager::getInstance();
        // The order matters. The track is stopped through the manager first, so that it forgets
        // the path; then the engine stops everything else; resumeAll() clears the paused flag. The
        // effect volume comes last, since setting it drops the ids of effects that have ended, and
        // these have ended just now.
        sound->stopBGM();
        AudioEngine::stopAll();
        sound->resumeAll();
        sound->setBackgroundMusicVolume(1.0f);
        sound->setEffectVolume(1.0f);  // drops the stopped ids
    }
    // Silences the engine but leaves the manager's list of ids as it is; the next SetUp() clears
    // that.
    void TearDown() override { AudioEngine::stopAll(); }
    void requireMp3() {
        if (!haveMp3_) GTEST_SKIP() << "lame is not installed: no music track to play";
    }

    SoundManager* sound = nullptr;

private:
    // Static because the suite's set-up and encodeMp3() run without a test object.
    static inline fs::path root_;
    static inline bool haveMp3_ = false;
};

}  // namespace

TEST_F(SoundManagerTest, StartsUnpausedAtFullVolumeWithNothingPlaying) {
    EXPECT_FALSE(sound->isPaused());
    EXPECT_EQ(sound->getBGMPath(), "");
    EXPECT_TRUE(sound->getEffectIds().empty());
    EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->getEffectVolume(), 1.0f);
}

TEST_F(SoundManagerTest, TheSameTrackAskedTwiceStartsOnce) {
    requireMp3();
    const int id = sound->playBGM(kTrack, true);
    ASSERT_NE(id, SoundManager::INVALID_AUDIO_ID);
    // The same id alone could hide a second copy, so the list of ids for the path is checked as
    // well.
    EXPECT_EQ(sound->playBGM(kTrack, true), id);
    EXPECT_EQ(sound->getAudioId(kTrack), (std::vector<int>{id}));
    EXPECT_EQ(sound->getBGMPath(), kTrack);
}

TEST_F(SoundManagerTest, ANewTrackStopsThePreviousOne) {
    requireMp3();
    const int first = sound->playBGM(kTrack, true);
    const int second = sound->playBGM(kOtherTrack, true);
    ASSERT_NE(second, SoundManager::INVALID_AUDIO_ID);
    EXPECT_NE(second, first);
    // ERROR is what the engine answers for an id that no longer plays, whether it was stopped or
    // ran to its end. The tests use it as the sign of a dead sound.
    EXPECT_EQ(AudioEngine::state(first), AudioState::ERROR);
    EXPECT_TRUE(sound->getAudioId(kTrack).empty());
    EXPECT_EQ(sound->getBGMPath(), kOtherTrack);
}

TEST_F(SoundManagerTest, StoppingWithoutMusicDoesNothingAndAStoppedTrackStartsAgain) {
    requireMp3();
    sound->stopBGM();
    EXPECT_EQ(sound->getBGMPath(), "");
    const int first = sound->playBGM(kTrack, true);
    sound->stopBGM();
    EXPECT_EQ(sound->getBGMPath(), "");
    EXPECT_EQ(AudioEngine::state(first), AudioState::ERROR);
    const int again = sound->playBGM(kTrack, true);
    EXPECT_NE(again, SoundManager::INVALID_AUDIO_ID);
    // The restarted track gets a new id, so an id kept from before the stop is of no use
    // afterwards.
    EXPECT_NE(again, first);
}

TEST_F(SoundManagerTest, AnEmptyTrackNameChangesNothing) {
    requireMp3();
    const int id = sound->playBGM(kTrack, true);
    // The invalid id tells the caller that nothing was started; it does not mean that the music
    // stopped.
    EXPECT_EQ(sound->playBGM("", true), SoundManager::INVALID_AUDIO_ID);
    EXPECT_EQ(sound->getBGMPath(), kTrack);
    EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
}

TEST_F(SoundManagerTest, TheMusicVolumeWaitsForTheNextTrackOrReachesTheCurrentOne) {
    requireMp3();
    sound->setBackgroundMusicVolume(0.0f);  // nothing playing: only stored
    EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.0f);
    const int id = sound->playBGM(kTrack, true);
    // The volume stored while nothing was playing is applied as the track starts.
    EXPECT_NEAR(AudioEngine::volume(id), 0.0f, kMixerStep);
    sound->setBackgroundMusicVolume(1.0f);
    EXPECT_NEAR(AudioEngine::volume(id), 1.0f, kMixerStep);
}

TEST_F(SoundManagerTest, PausingAndResumingTheTrack) {
    requireMp3();
    const int id = sound->playBGM(kTrack, true);
    sound->pauseBGM();
    EXPECT_EQ(AudioEngine::state(id), AudioState::PAUSED);
    sound->resumeBGM();
    EXPECT_EQ(AudioEngine::state(id), AudioState::PLAYING);
}

TEST_F(SoundManagerTest, EffectVolumeReachesPlayingEffectsAndDropsFinishedOnes) {
    // Looped, so that it surely outlives the short effect, which plays once for 80 ms.
    const int longId = sound->playEffect(kLong, true);
    const int shortId = sound->playEffect(kShort);
    ASSERT_NE(longId, SoundManager::INVALID_AUDIO_ID);
    ASSERT_NE(shortId, SoundManager::INVALID_AUDIO_ID);
    EXPECT_EQ(sound->getEffectIds(), (std::vector<int>{longId, shortId}));
    // The effect has to be mixed to its end in real time before the engine forgets its id.
    ASSERT_TRUE(waitFor([&] { return AudioEngine::state(shortId) == AudioState::ERROR; }));
    // Still listed until the next volume change.
    EXPECT_EQ(sound->getEffectIds().size(), 2u);

    // Changing the volume walks the list of effects, and that is where finished ids are dropped.
    // The list therefore shrinks here and not when the sound ends.
    sound->setEffectVolume(0.0f);
    EXPECT_EQ(sound->getEffectIds(), (std::vector<int>{longId}));
    EXPECT_NEAR(AudioEngine::volume(longId), 0.0f, kMixerStep);

    const int later = sound->playEffect(kShort);
    // A new effect starts at the stored volume, not at full volume.
    EXPECT_NEAR(AudioEngine::volume(later), 0.0f, kMixerStep);
    EXPECT_EQ(sound->getEffectIds(), (std::vector<int>{longId, later}));
}

TEST_F(SoundManagerTest, PathOperationsReachEveryLiveIdOfTheFile) {
    const int a = sound->playEffect(kLong, true);
    const int b = sound->playEffect(kLong, true);
    // Looped although it is the short sound: played once, it would be over after 80 ms and could
    // not serve as the sound that stays untouched.
    const int other = sound->playEffect(kShort, true);
    EXPECT_EQ(sound->getAudioId(kLong), (std::vector<int>{a, b}));
    sound->pause(kLong);
    EXPECT_EQ(AudioEngine::state(a), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::state(b), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::state(other), AudioState::PLAYING);
    sound->resume(kLong);
    EXPECT_EQ(AudioEngine::state(a), AudioState::PLAYING);
    // Stopping by path ends both ids, while the other file plays on.
    sound->stop(kLong);
    EXPECT_TRUE(sound->getAudioId(kLong).empty());
    EXPECT_EQ(AudioEngine::state(other), AudioState::PLAYING);
}

TEST_F(SoundManagerTest, UnknownFilesAndIdsChangeNothing) {
    EXPECT_EQ(sound->playEffect("sound/missing.wav"), SoundManager::INVALID_AUDIO_ID);
    EXPECT_TRUE(sound->getEffectIds().empty());
    EXPECT_TRUE(sound->getAudioId("sound/missing.wav").empty());
    sound->pause("sound/missing.wav");
    sound->resume("sound/missing.wav");
    sound->stop("sound/missing.wav");
    // With no effect listed, the volume is just stored and must still be read back.
    sound->setEffectVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->getEffectVolume(), 0.5f);
}

TEST_F(SoundManagerTest, PauseAllAndResumeAllSetTheFlagAndReachEverySound) {
    const int effect = sound->playEffect(kLong, true);
    sound->pauseAll();
    EXPECT_TRUE(sound->isPaused());
    EXPECT_EQ(AudioEngine::state(effect), AudioState::PAUSED);
    sound->resumeAll();
    EXPECT_FALSE(sound->isPaused());
    EXPECT_EQ(AudioEngine::state(effect), AudioState::PLAYING);
}

TEST(SoundManagerEnd, DestroyingTheInstanceEndsTheAudioEngineAndForgetsIt) {
    // The threadsafe style starts the program afresh for the child instead of going on from a bare
    // fork, which would lack the parent's audio threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in a child process, because ending the audio engine here would take it away from the
    // other tests of the program. The exit code is 0 when the instance is forgotten and the engine
    // has ended; if either fails it is 1.
    EXPECT_EXIT(
        {
            SoundManager::getInstance();
            SoundManager::destroyInstance();
            const bool forgotten = !SoundManager::hasInstance();
            std::exit(forgotten && AudioEngine::hasEnded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The file names the game plays are the ones the asset pack provides: the
// pack's manifest lists each of them as a sound (effects) or music (the track).
TEST(SoundFiles, EveryNamedFileIsInTheAssetPack) {
    const char* source = std::getenv("FLURRIO_SOURCE_DIR");
    // Stops here when the variable is unset, as a path cannot be built from a null pointer.
    ASSERT_NE(source, nullptr);
    std::ifstream manifest(fs::path(source) / "tools/assetgen/manifest.tsv");
    ASSERT_TRUE(manifest) << "no asset manifest";
    std::map<std::string, std::string> kindOf;  // file name -> "sound" or "music"
    for (std::string line; std::getline(manifest, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const size_t end = line.find('\t', tab + 1);
        // The kind stands before the first tab and the name between the first and the second, or
        // up to the end of the line when there is no second. For "music", tab, "x.mp3", tab, the
        // tabs are at 5 and 11, so the name is 11 - 5 - 1 = 5 characters from position 6.
        kindOf[line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1)] =
            line.substr(0, tab);
    }
    std::set<std::string> effects;
    for (const char* effect : nsSoundFile::EFFECTS) {
        // Looking up a name that is not in the manifest adds it with an empty kind. That fails
        // this check and is not counted as a sound below.
        EXPECT_EQ(kindOf[effect], "sound") << effect;
        EXPECT_TRUE(effects.insert(effect).second) << effect << " is listed twice";
    }
    EXPECT_EQ(kindOf[nsSoundFile::bgm_000], "music");
    size_t packEffects = 0;
    for (const auto& [name, kind] : kindOf) packEffects += kind == "sound";
    // The effects are distinct and each is a sound of the pack, so equal counts mean that no sound
    // of the pack is left without a name here.
    EXPECT_EQ(effects.size(), packEffects) << "an effect of the pack has no name here";
}
