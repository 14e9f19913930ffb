#pragma once
// Loads the game's assets one task per frame, so the loading screen keeps
// drawing and its bar keeps moving while the caches fill.
//
// The owner (a loading layer) creates the loader with itself as listener,
// queues its tasks, calls run() once and deletes the loader when it goes
// away. run() schedules doLoad on the loader through the engine's scheduler:
// every frame, after the loader's delay (seconds). Each step either waits
// out the pause that the previous task asked for, or starts the next task
// (start report, load, end report), or - with the queue used up - reports
// done once and unschedules itself. Tasks run synchronously on the main
// thread inside their frame; the loader adds pacing and progress, not
// background work.
//
// A task that could not load its thing (a missing picture, sheet or font, a
// map chunk that did not reach the map cache) marks itself failed: it is
// logged and reported as failed instead of done, and the queue goes on.
// Sounds cannot tell; they always count as done. Tasks stay queued, owned by
// the loader, until it is deleted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/Object.h"
#include "frost/base/Value.h"
#include "resource/ResourceLoaderListener.h"

class ResourceLoader : public frost::Object {
public:
    // Turns raw bytes and their length into decoded bytes, writing the
    // decoded length through the third argument. Returns the input buffer
    // itself or a new buffer from malloc (or null when it cannot decode).
    using Decoder = const char* (*)(const char* bytes, int length, int* decodedLength);
    // Reads one map chunk into the map cache, by TMX path; true when the
    // chunk is in the cache afterwards. The loading layer hands the map
    // room's reader in, so this room need not know it.
    using MapReader = std::function<bool(const std::string& tmxPath)>;

    // Formatted task names (the range forms) are cut to this many bytes,
    // terminator included; a name that does not fit is logged and skipped.
    static constexpr int NAME_BUFFER = 512;

    // Base of every task: a name (a file name, or empty for a function task)
    // and the pause (seconds) after it before the next task may start.
    class LoadTask {
    public:
        LoadTask(std::string name, float delay) : name(std::move(name)), delay(delay) {}
        virtual ~LoadTask() = default;
        LoadTask(const LoadTask&) = delete;
        LoadTask& operator=(const LoadTask&) = delete;

        virtual void load() {}

        std::string name;
        float delay;
        // Set by load() when the thing could not be loaded.
        bool failed = false;
    };
    // The kinds, in ResourceLoaderTasks.h.
    class ImageLoadTask;
    class ZwoptexLoadTask;
    class TiledMapTask;
    class MusicTask;
    class EffectTask;
    class FunctionTask;
    class BMFontLoadTask;
    class EncryptedImageLoadTask;
    class EncryptedBMFontLoadTask;
    class EncryptedZwoptexLoadTask;
    class ZwoptexAnimLoadTask;
    class ZwoptexAnimLoadTask2;

    // The listener is not owned and may be null.
    explicit ResourceLoader(ResourceLoaderListener* listener);
    // Unschedules doLoad: a loader deleted while it is loading is never
    // stepped again.
    ~ResourceLoader() override;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Seconds before the first step of run().
    virtual float getDelay() const { return delay; }
    virtual void setDelay(float seconds) { delay = seconds; }

    // Given to map tasks queued from now on (addTiledMap).
    void setMapReader(MapReader reader) { mapReader = std::move(reader); }
    const MapReader& getMapReader() const { return mapReader; }

    // ---- queueing; nothing loads until run(). delay: seconds after the task ----
    // Takes ownership; null is ignored.
    void addLoadTask(LoadTask* task);
    void addFunctionTask(std::function<void()> function, float delay);
    void addImageTask(const std::string& file, float delay);
    void addImageTask(const std::string& file, Decoder decoder, float delay);
    void addBMFontTask(const std::string& file, float delay);
    void addBMFontTask(const std::string& file, Decoder decoder, float delay);
    void addZwoptexTask(const std::string& file, float delay);
    // One sheet task per index from first to last (none when first > last),
    // named by the format with the index ("plist/c_%02d.plist"). The format
    // must hold exactly one integer conversion; any other is logged and
    // queues nothing.
    void addZwoptexTask(const std::string& nameFormat, int first, int last, float delay);
    void addZwoptexTask(const std::string& file, const std::string& secondFile, Decoder decoder, float delay);
    void addZwoptexTask(const std::string& nameFormat, const std::string& secondNameFormat, int first, int last,
                        Decoder decoder, float delay);
    void addEffectTask(const std::string& file, float delay);
    void addMusicTask(const std::string& file, float delay);
    // A map chunk, read by the map reader set at this point.
    void addTiledMap(const std::string& tmxPath, float delay);
    // One animation task; frame names are the format applied to each index
    // from first to last (then first2 to last2). frameDelay in seconds.
    void addZwoptexAnimTask(const std::string& sheet, float frameDelay, const std::string& frameFormat, int first,
                            int last, bool restoreOriginalFrame, float delay);
    void addZwoptexAnimTask(const std::string& sheet, float frameDelay, const std::string& frameFormat, int first1,
                            int last1, int first2, int last2, bool restoreOriginalFrame, float delay);
    // Frame order: the integer values of `order` in order, up to the first
    // missing (null) element.
    void addZwoptexAnimTask(const std::string& sheet, const std::string& frameFormat, int first, int last,
                            const frost::ValueList& order, bool restoreOriginalFrame, float delay);

    // ---- running ----
    // Schedules doLoad every frame until the queue is done. Calling it again
    // while it runs changes nothing.
    void run();
    // One step (see the top of this file). delta: the frame time, seconds.
    void doLoad(float delta);
    // Whether doLoad is scheduled.
    bool isLoading() const;

    size_t getTaskCount() const { return tasks.size(); }
    const LoadTask* getTask(size_t index) const { return index < tasks.size() ? tasks[index].get() : nullptr; }
    int getNextIndex() const { return nextIndex; }
    // The tasks that failed so far, by name, in queue order.
    const std::vector<std::string>& getFailedTasks() const { return failedTasks; }
    float getWaiting() const { return waiting; }
    ResourceLoaderListener* getListener() const { return listener; }

    // ---- whole-file reads ----
    // The file's bytes (through the engine's file utilities), passed
    // through the decoder when one is given; the length goes to *size when
    // size is set. Null and length 0 for a missing file (the decoder is not
    // called then) or a failed decoding. The caller frees the result with free.
    static unsigned char* loadRaw(const std::string& path, unsigned long* size, Decoder decoder);
    // The same, as a zero-terminated copy; "" (still to be freed) for a
    // missing file. The caller frees the result with free.
    static char* loadCString(const std::string& path, Decoder decoder);
    // The game ships no encoded pictures or sheets: these have nothing to do.
    static void loadImage(const std::string& path, Decoder decoder);
    static void loadZwoptex(const std::string& path, const std::string& secondPath, Decoder decoder);

private:
    // Sets true while the loader lives, false in its destructor, so a step
    // whose callback deleted the loader stops without touching it.
    using AliveFlag = std::shared_ptr<bool>;

    void append(std::unique_ptr<LoadTask> task);
    // The whole percent of `done` tasks out of all of them.
    float progressOf(int done) const;
    void finish();

    ResourceLoaderListener* listener;
    float waiting = 0;  // seconds still to wait before the next task
    int nextIndex = 0;
    std::vector<std::unique_ptr<LoadTask>> tasks;
    std::vector<std::string> failedTasks;
    float delay = 0;  // seconds before the first step
    MapReader mapReader;
    AliveFlag alive;
};
