#pragma once
// Music and sound effects, played through SDL_mixer.
//
// Every function is static and belongs to the main thread. The audio device
// opens on the first play() or preload(). Files ending in ".mp3" play as music:
// one track at a time, a new track replaces the one playing. Every other file
// (".wav" in the game) plays as an effect on a mixer channel; any number of
// effects play together, the engine adds channels when all are busy.
//
// Ids: each play() that starts a sound returns a new id, larger than every id
// before it. The engine forgets an id when the sound is stopped or when a
// non-looping sound reaches its end. The mixer finishes sounds on its own
// thread; the engine notices that by asking the mixer at the start of every
// call here, so no per-frame update is needed and state() or idsForPath()
// always reflect what the mixer is doing right now.
//
// Paths are file names as the game writes them ("sound/btn_01.wav"); they are
// looked up through FileSystem's search paths. Sounds are grouped by that name
// for idsForPath().
//
// Volumes are 0 (silent) to 1 (full), applied to the mixer at once.
#include <string>
#include <vector>

namespace frost {

enum class AudioState : int {
    ERROR = -1,        // unknown id: never issued, stopped, or finished
    INITIALIZING = 0,  // not reported by this engine: play() starts at once
    PLAYING = 1,
    PAUSED = 2,
};

class AudioEngine {
public:
    static constexpr int NO_AUDIO_ID = -1;

    // Starts the file at once and returns its new id, or NO_AUDIO_ID when it
    // cannot be played (missing or undecodable file, no audio device, after
    // end()). Looping sounds play until stopped.
    static int play(const std::string& path, bool loop = false, float volume = 1.0f);

    // Unknown ids are ignored by all of these.
    static void stop(int id);
    static void pause(int id);
    static void resume(int id);
    static void setVolume(int id, float volume);
    // The volume the mixer is playing the sound at (0–1), or -1 for an unknown id.
    static float volume(int id);
    static AudioState state(int id);

    // Ids of the sounds of that file the engine still knows, oldest first.
    static std::vector<int> idsForPath(const std::string& path);

    static void stopAll();
    // Pauses every playing sound. resumeAll() resumes only the sounds pauseAll()
    // paused, so a sound the game paused itself stays paused.
    static void pauseAll();
    static void resumeAll();

    // Decodes the file and keeps it so a later play() starts without reading
    // it. A missing or broken file is logged and changes nothing.
    static void preload(const std::string& path);

    // Stops everything, frees every decoded sound and closes the audio device.
    // Later calls do nothing and play() returns NO_AUDIO_ID.
    static void end();
    static bool hasEnded();
};

}  // namespace frost
