#include "frost/audio/AudioEngine.h"

#include "frost/audio/AudioMixer.h"

namespace frost {

namespace {
// Never destroyed: at process exit SDL may already be shut down, and closing
// the device is end()'s job, which the game calls on shut-down.
AudioMixer& mixer() {
    static AudioMixer* instance = new AudioMixer();
    return *instance;
}
}  // namespace

int AudioEngine::play(const std::string& path, bool loop, float volume) {
    return mixer().play(path, loop, volume);
}

void AudioEngine::stop(int id) { mixer().stop(id); }
void AudioEngine::pause(int id) { mixer().pause(id); }
void AudioEngine::resume(int id) { mixer().resume(id); }
void AudioEngine::setVolume(int id, float volume) { mixer().setVolume(id, volume); }
float AudioEngine::volume(int id) { return mixer().volume(id); }
AudioState AudioEngine::state(int id) { return mixer().state(id); }

std::vector<int> AudioEngine::idsForPath(const std::string& path) {
    return mixer().idsForPath(path);
}

void AudioEngine::stopAll() { mixer().stopAll(); }
void AudioEngine::pauseAll() { mixer().pauseAll(); }
void AudioEngine::resumeAll() { mixer().resumeAll(); }
void AudioEngine::preload(const std::string& path) { mixer().preload(path); }
void AudioEngine::end() { mixer().end(); }
bool AudioEngine::hasEnded() { return mixer().hasEnded(); }

}  // namespace frost
