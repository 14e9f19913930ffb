#pragma once
// The state behind AudioEngine: the SDL_mixer device, the decoded sounds and
// the table of live sound ids. Main thread only; the mixer's own audio thread
// never calls into this class (finished sounds are found by asking the mixer).
#include <map>
#include <string>
#include <vector>

#include "frost/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace frost {

class AudioMixer {
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    int play(const std::string& path, bool loop, float volume);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);
    float volume(int id);
    AudioState state(int id);
    std::vector<int> idsForPath(const std::string& path);
    void stopAll();
    void pauseAll();
    void resumeAll();
    void preload(const std::string& path);
    void end();
    bool hasEnded() const { return ended_; }

private:
    struct Sound {
        std::string path;
        bool isMusic = false;
        int channel = -1;  // mixer channel of an effect; -1 for music
        Mix_Chunk* chunk = nullptr;
        bool paused = false;
        bool pausedByPauseAll = false;
    };

    bool openDevice();
    void closeDevice();
    // Drops the ids of sounds the mixer is no longer playing.
    void forgetFinished();
    bool isStillPlaying(const Sound& sound) const;
    Sound* find(int id);

    int startMusic(const std::string& path, const std::string& file, bool loop, float volume);
    int startEffect(const std::string& path, const std::string& file, bool loop, float volume);
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    int freeChannel();
    void forgetChannel(int channel);
    void forgetMusic();
    void pauseSound(Sound& sound);
    void resumeSound(Sound& sound);
    void haltSound(const Sound& sound);

    bool deviceOpen_ = false;
    bool deviceFailed_ = false;
    bool ended_ = false;
    int channelCount_ = 0;
    int nextId_ = 0;
    std::map<int, Sound> sounds_;  // ordered by id, so oldest first
    std::map<std::string, Mix_Chunk*> chunks_;  // by resolved file
    std::map<std::string, Mix_Music*> musics_;  // by resolved file
};

}  // namespace frost
