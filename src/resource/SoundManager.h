#pragma once
// The single entry point for music and sound effects, over the engine's
// audio engine.
//
// It keeps one current background track with its own volume, the ids of the
// effects it started (so a change of the effect volume reaches the effects
// still playing) and a global pause flag. Volumes are 0 (silent) to 1
// (full); the option switches use exactly those two values.
#include <string>
#include <vector>

#include "engine/Singleton.h"

// The game's sound files, in one place: the one background track and the
// effects the loading screen preloads.
namespace nsSoundFile {
inline constexpr const char* bgm_000 = "sound/bgm_000.mp3";

inline constexpr const char* backbtn_01 = "sound/backbtn_01.wav";
inline constexpr const char* btn_01 = "sound/btn_01.wav";
inline constexpr const char* btn_02 = "sound/btn_02.wav";
inline constexpr const char* coin_01 = "sound/coin_01.wav";
inline constexpr const char* dash_01 = "sound/dash_01.wav";
inline constexpr const char* death_01 = "sound/death_01.wav";
inline constexpr const char* enemy_death = "sound/enemy_death.wav";
inline constexpr const char* gameover = "sound/gameover.wav";
inline constexpr const char* ghost_01 = "sound/ghost_01.wav";
inline constexpr const char* ghost_02 = "sound/ghost_02.wav";
inline constexpr const char* item_02 = "sound/item_02.wav";
inline constexpr const char* item_spring = "sound/item_spring.wav";
inline constexpr const char* jump_01 = "sound/jump_01.wav";
inline constexpr const char* jump_02 = "sound/jump_02.wav";
inline constexpr const char* levelup = "sound/levelup.wav";
inline constexpr const char* quest_01 = "sound/quest_01.wav";
inline constexpr const char* shield_00 = "sound/shield_00.wav";
inline constexpr const char* stone_01 = "sound/stone_01.wav";

// Every effect above, for checks that walk them.
inline constexpr const char* const EFFECTS[] = {
    backbtn_01, btn_01,   btn_02,  coin_01,     dash_01, death_01, enemy_death, gameover,  ghost_01,
    ghost_02,   item_02,  item_spring, jump_01, jump_02, levelup,  quest_01,    shield_00, stone_01,
};
}  // namespace nsSoundFile

class SoundManager : public nsKWEngine::Singleton<SoundManager> {
public:
    // The audio engine's "no id".
    static constexpr int INVALID_AUDIO_ID = -1;

    SoundManager() = default;
    // Ends the audio engine: no sound plays in this process afterwards.
    virtual ~SoundManager();

    void init() {}

    // Plays the file and returns its id (INVALID_AUDIO_ID when it cannot).
    int play2d(const std::string& path, bool loop, float volume);
    // At the effect volume; the id is remembered for later volume changes.
    int playEffect(const std::string& path, bool loop = false);
    // Starts the track at the music volume, stopping the previous track.
    // The track already current is not restarted: its first live id is
    // returned (INVALID_AUDIO_ID when none is left). An empty path returns
    // INVALID_AUDIO_ID and changes nothing.
    int playBGM(const std::string& path, bool loop = true);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();

    // Every live id of the file.
    void pause(const std::string& path);
    void resume(const std::string& path);
    void stop(const std::string& path);
    // The ids the audio engine still knows for the file, oldest first.
    std::vector<int> getAudioId(const std::string& path) const;

    // Stored for the next track; the current track's first live id follows
    // at once.
    void setBackgroundMusicVolume(float volume);
    // Stored for later effects; effects still playing follow at once, and
    // ids of finished effects are dropped from the list here.
    void setEffectVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume; }
    float getEffectVolume() const { return effectVolume; }

    // Every sound of the audio engine; the app going to the background and
    // coming back.
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused; }

    const std::string& getBGMPath() const { return bgmPath; }
    const std::vector<int>& getEffectIds() const { return effectIds; }

private:
    bool paused = false;
    std::string bgmPath;
    std::vector<int> effectIds;  // oldest first
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
};
