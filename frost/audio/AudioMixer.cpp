/*
 * Plays sounds through SDL_mixer and keeps a table from sound id to the music track or mixer
 * channel behind it. A play request resolves the file, opens the device if needed, takes the
 * decoded sound from a cache or loads it, starts it and only then issues an id. Calls that take an
 * id go through find(), which first drops the entries the mixer has finished with, so the table is
 * brought up to date on demand. Decoded sounds stay cached until closeDevice(), and once end() has
 * run nothing can open the device again.
 */
#include "frost/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace frost {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kInitialMixerChannels = 32;
constexpr int kMaxMixerChannels = 256;

// Maps 0-1 to SDL_mixer's 0-128, so 0.5 becomes 64. NaN is turned into silence first, because
// std::clamp would let it through.
int mixerLevel(float volume) {
    const float clamped = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

// Gives back the rounded level, not the exact volume that was set: 0.3 is stored as 38 and reads
// back as 0.296875.
float unitVolume(int level) { return static_cast<float>(level) / MIX_MAX_VOLUME; }

bool isMusicFile(const std::string& path) {
    const std::string suffix = ".mp3";
    // Without this check the unsigned subtraction below would wrap for names shorter than the
    // suffix.
    if (path.size() < suffix.size()) return false;
    std::string tail = path.substr(path.size() - suffix.size());
    // Compares without regard to case, so "A.MP3" is music too. The lambda takes unsigned char
    // because std::tolower is undefined for negative values.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suffix;
}

// "" when the file is not in the resource search paths (logged).
std::string resolveSoundFile(const std::string& path) {
    if (path.empty()) {
        log("AudioEngine: empty sound file name");
        return {};
    }
    std::string file = FileSystem::instance()->resolve(path);
    if (file.empty()) log("AudioEngine: sound file not found: %s", path.c_str());
    return file;
}

}  // namespace

AudioMixer::~AudioMixer() { closeDevice(); }

// Opens the device on first need. A failure is remembered, so later plays give up at once and do
// not retry or log again.
bool AudioMixer::openDevice() {
    if (deviceOpen_) return true;
    if (deviceFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio subsystem: %s", SDL_GetError());
        deviceFailed_ = true;
        return false;
    }
    // Not fatal: effects can still play without an MP3 decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("AudioEngine: no MP3 decoder, music will not play: %s", Mix_GetError());
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
        log("AudioEngine: cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceFailed_ = true;
        return false;
    }
    channelCount_ = Mix_AllocateChannels(kInitialMixerChannels);
    // The mixer marks a paused channel with the SDL tick count, and a count of
    // 0 reads as "not paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    deviceOpen_ = true;
    return true;
}

void AudioMixer::closeDevice() {
    if (!deviceOpen_) return;
    // Halt before freeing: the mixer thread must not read a freed chunk.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Entries hold raw chunk pointers, so they go before the chunks are freed.
    sounds_.clear();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    for (auto& [file, music] : musics_) Mix_FreeMusic(music);
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
    channelCount_ = 0;
}

bool AudioMixer::isStillPlaying(const Sound& sound) const {
    // Only one track exists at a time, so the mixer's global music state answers for it.
    if (sound.isMusic) return Mix_PlayingMusic() != 0;
    // A paused channel still counts as playing for the mixer.
    return Mix_Playing(sound.channel) != 0 && Mix_GetChunk(sound.channel) == sound.chunk;
}

void AudioMixer::forgetFinished() {
    if (!deviceOpen_) return;
    std::erase_if(sounds_, [this](const auto& entry) { return !isStillPlaying(entry.second); });
}

// The pointer returned is good only until its entry is erased, so callers use it at once and do
// not keep it.
AudioMixer::Sound* AudioMixer::find(int id) {
    forgetFinished();
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : &it->second;
}

int AudioMixer::play(const std::string& path, bool loop, float volume) {
    if (ended_) return AudioEngine::NO_AUDIO_ID;
    forgetFinished();
    const std::string file = resolveSoundFile(path);
    // The file is checked first, so a missing one does not open the device.
    if (file.empty() || !openDevice()) return AudioEngine::NO_AUDIO_ID;
    return isMusicFile(path) ? startMusic(path, file, loop, volume)
                             : startEffect(path, file, loop, volume);
}

int AudioMixer::startMusic(const std::string& path, const std::string& file, bool loop,
                           float volume) {
    // Loaded before the current track is halted: a file that cannot be decoded leaves the old
    // music playing.
    Mix_Music* music = loadMusic(file);
    if (!music) return AudioEngine::NO_AUDIO_ID;
    forgetMusic();
    // Set before starting so the first mixed buffer already has the level.
    Mix_VolumeMusic(mixerLevel(volume));
    // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, so effects pass 0 for
    // the same result.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return AudioEngine::NO_AUDIO_ID;
    }
    // Taken only after a successful start, so a failed play uses up no id.
    const int id = nextId_++;
    sounds_[id] = Sound{path, true, -1, nullptr, false, false};
    return id;
}

int AudioMixer::startEffect(const std::string& path, const std::string& file, bool loop,
                            float volume) {
    Mix_Chunk* chunk = loadChunk(file);
    if (!chunk) return AudioEngine::NO_AUDIO_ID;
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: all %d mixer channels are busy, %s not played", channelCount_, path.c_str());
        return AudioEngine::NO_AUDIO_ID;
    }
    // The channel keeps the level of its previous sound; set it before starting.
    Mix_Volume(channel, mixerLevel(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return AudioEngine::NO_AUDIO_ID;
    }
    const int id = nextId_++;
    sounds_[id] = Sound{path, false, channel, chunk, false, false};
    return id;
}

// Returns the lowest idle channel, or doubles the pool when all are busy: 32, 64, 128, then 256.
// After growing from 32, the first new channel is 32. Returns -1 at the limit or if the mixer adds
// none.
int AudioMixer::freeChannel() {
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (Mix_Playing(channel)) continue;
        // Its sound may have ended after the last check; that id is over.
        forgetChannel(channel);
        return channel;
    }
    if (channelCount_ >= kMaxMixerChannels) return -1;
    const int first = channelCount_;
    channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxMixerChannels));
    return first < channelCount_ ? first : -1;
}

// Needed before a channel is reused: if the same chunk starts there again, isStillPlaying() would
// match the old id as well, and two ids would control one sound.
void AudioMixer::forgetChannel(int channel) {
    std::erase_if(sounds_, [channel](const auto& entry) {
        return !entry.second.isMusic && entry.second.channel == channel;
    });
}

void AudioMixer::forgetMusic() {
    Mix_HaltMusic();
    std::erase_if(sounds_, [](const auto& entry) { return entry.second.isMusic; });
}

// Cached by resolved file. Failures are not cached, so a later call tries the file again.
Mix_Music* AudioMixer::loadMusic(const std::string& file) {
    if (auto it = musics_.find(file); it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        log("AudioEngine: cannot decode music %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    musics_[file] = music;
    return music;
}

Mix_Chunk* AudioMixer::loadChunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        log("AudioEngine: cannot decode effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

// Leaves pausedByPauseAll to the callers: pause() clears it, pauseAll() sets it.
void AudioMixer::pauseSound(Sound& sound) {
    if (sound.isMusic)
        Mix_PauseMusic();
    else
        Mix_Pause(sound.channel);
    sound.paused = true;
}

void AudioMixer::resumeSound(Sound& sound) {
    if (sound.isMusic)
        Mix_ResumeMusic();
    else
        Mix_Resume(sound.channel);
    sound.paused = false;
    sound.pausedByPauseAll = false;
}

// Leaves the table entry in place; stop() erases it afterwards.
void AudioMixer::haltSound(const Sound& sound) {
    if (sound.isMusic)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(sound.channel);
}

void AudioMixer::stop(int id) {
    Sound* sound = find(id);
    if (!sound) return;
    haltSound(*sound);
    sounds_.erase(id);
}

void AudioMixer::pause(int id) {
    Sound* sound = find(id);
    if (!sound) return;
    if (!sound->paused) pauseSound(*sound);
    // Paused on purpose now: resumeAll() must leave it alone.
    sound->pausedByPauseAll = false;
}

void AudioMixer::resume(int id) {
    Sound* sound = find(id);
    if (!sound || !sound->paused) return;
    resumeSound(*sound);
}

void AudioMixer::setVolume(int id, float volume) {
    Sound* sound = find(id);
    if (!sound) return;
    if (sound->isMusic)
        Mix_VolumeMusic(mixerLevel(volume));
    else
        Mix_Volume(sound->channel, mixerLevel(volume));
}

float AudioMixer::volume(int id) {
    Sound* sound = find(id);
    if (!sound) return -1.0f;
    // A level of -1 asks the mixer for the current volume without changing it.
    return unitVolume(sound->isMusic ? Mix_VolumeMusic(-1) : Mix_Volume(sound->channel, -1));
}

AudioState AudioMixer::state(int id) {
    const Sound* sound = find(id);
    if (!sound) return AudioState::ERROR;
    return sound->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

std::vector<int> AudioMixer::idsForPath(const std::string& path) {
    forgetFinished();
    std::vector<int> ids;
    // Matches the name as passed to play(), not the resolved file.
    for (const auto& [id, sound] : sounds_)
        if (sound.path == path) ids.push_back(id);
    return ids;
}

void AudioMixer::stopAll() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    sounds_.clear();
}

void AudioMixer::pauseAll() {
    forgetFinished();
    for (auto& [id, sound] : sounds_) {
        // Skipping paused sounds keeps the mark off those the game paused itself, so resumeAll()
        // passes them by.
        if (sound.paused) continue;
        pauseSound(sound);
        sound.pausedByPauseAll = true;
    }
}

void AudioMixer::resumeAll() {
    forgetFinished();
    for (auto& [id, sound] : sounds_)
        if (sound.pausedByPauseAll) resumeSound(sound);
}

void AudioMixer::preload(const std::string& path) {
    if (ended_) return;
    const std::string file = resolveSoundFile(path);
    // The device must be open before loading, since SDL_mixer converts effects to the device's
    // format as it decodes them.
    if (file.empty() || !openDevice()) return;
    if (isMusicFile(path))
        loadMusic(file);
    else
        loadChunk(file);
}

void AudioMixer::end() {
    if (ended_) return;
    // Never reset, so play() and preload() refuse from here on; the other calls find an empty
    // table.
    ended_ = true;
    closeDevice();
}

}  // namespace frost
