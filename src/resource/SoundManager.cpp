/*
 * Plays music and effects through the audio engine and remembers a volume for each. Music is
 * followed by its path, with ids looked up in the engine when needed; effects are followed by a
 * list of ids, so that a volume change reaches those already started.
 */
#include "resource/SoundManager.h"

#include "frost/audio/AudioEngine.h"

using frost::AudioEngine;

// play2d returns the engine's id unchanged, so the checks against INVALID_AUDIO_ID work only while
// both constants are equal.
static_assert(SoundManager::INVALID_AUDIO_ID == AudioEngine::NO_AUDIO_ID);

SoundManager::~SoundManager() { AudioEngine::end(); }

int SoundManager::play2d(const std::string& path, bool loop, float volume) {
    return AudioEngine::play(path, loop, volume);
}

int SoundManager::playEffect(const std::string& path, bool loop) {
    const int id = play2d(path, loop, effectVolume);
    // Only appended here; finished ids are dropped at the next volume
    // change. A sound that never started has nothing to follow.
    if (id != INVALID_AUDIO_ID) effectIds.push_back(id);
    return id;
}

int SoundManager::playBGM(const std::string& path, bool loop) {
    if (path.empty()) return INVALID_AUDIO_ID;
    if (path != bgmPath) {
        // Must come before the assignment, because stopBGM finds the old music through bgmPath.
        stopBGM();
        bgmPath = path;
        return play2d(path, loop, musicVolume);
    }
    // The path is already current, so nothing is restarted and the first id the engine lists for
    // it is returned.
    const std::vector<int> ids = getAudioId(path);
    return ids.empty() ? INVALID_AUDIO_ID : ids.front();
}

void SoundManager::stopBGM() {
    if (bgmPath.empty()) return;
    stop(bgmPath);
    bgmPath.clear();
}

void SoundManager::pauseBGM() {
    if (!bgmPath.empty()) pause(bgmPath);
}

void SoundManager::resumeBGM() {
    if (!bgmPath.empty()) resume(bgmPath);
}

void SoundManager::pause(const std::string& path) {
    for (const int id : getAudioId(path)) AudioEngine::pause(id);
}

void SoundManager::resume(const std::string& path) {
    for (const int id : getAudioId(path)) AudioEngine::resume(id);
}

void SoundManager::stop(const std::string& path) {
    for (const int id : getAudioId(path)) AudioEngine::stop(id);
}

std::vector<int> SoundManager::getAudioId(const std::string& path) const { return AudioEngine::idsForPath(path); }

void SoundManager::setBackgroundMusicVolume(float volume) {
    musicVolume = volume;
    if (bgmPath.empty()) return;
    const std::vector<int> ids = getAudioId(bgmPath);
    if (!ids.empty()) AudioEngine::setVolume(ids.front(), volume);
}

void SoundManager::setEffectVolume(float volume) {
    effectVolume = volume;
    for (auto it = effectIds.begin(); it != effectIds.end();) {
        // Ids in this state are dropped from the list; erase returns the following element, so the
        // iterator is not advanced again.
        if (AudioEngine::state(*it) == frost::AudioState::ERROR) {
            it = effectIds.erase(it);
            continue;
        }
        AudioEngine::setVolume(*it, volume);
        ++it;
    }
}

void SoundManager::pauseAll() {
    paused = true;
    AudioEngine::pauseAll();
}

void SoundManager::resumeAll() {
    paused = false;
    AudioEngine::resumeAll();
}
