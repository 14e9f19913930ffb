#pragma once
// The task kinds of the resource loader. Each loads one thing into an engine
// cache when its turn comes; a missing file is logged by that cache, leaves
// it without the entry and marks the task failed (sounds cannot tell).
//
// The encoded kinds and the two animation kinds keep their data and their
// place in the queue but load nothing: the game ships no encoded assets
// and builds its animations from descriptions (KWAnimationCache), and the
// engine has no cache to put a ready-made animation in.
#include <functional>
#include <string>
#include <vector>

#include "resource/ResourceLoader.h"

// The whole picture of the file into the texture cache.
class ResourceLoader::ImageLoadTask : public LoadTask {
public:
    using LoadTask::LoadTask;
    void load() override;
};

// A property-list sprite sheet's frames into the sprite-frame cache; its
// texture comes with it.
class ResourceLoader::ZwoptexLoadTask : public LoadTask {
public:
    using LoadTask::LoadTask;
    void load() override;
};

// One map chunk, through the reader given at creation; failed when the chunk
// is not in the map cache afterwards, or there is no reader.
class ResourceLoader::TiledMapTask : public LoadTask {
public:
    TiledMapTask(std::string tmxPath, float delay, MapReader reader)
        : LoadTask(std::move(tmxPath), delay), reader(std::move(reader)) {}
    void load() override;

    MapReader reader;
};

// Music and effects are both preloaded by the audio engine.
class ResourceLoader::MusicTask : public LoadTask {
public:
    using LoadTask::LoadTask;
    void load() override;
};

class ResourceLoader::EffectTask : public LoadTask {
public:
    using LoadTask::LoadTask;
    void load() override;
};

// Calls its function (tables, save files); an empty one does nothing but
// still counts as a task.
class ResourceLoader::FunctionTask : public LoadTask {
public:
    FunctionTask(std::function<void()> function, float delay) : LoadTask("", delay), function(std::move(function)) {}
    void load() override;

    std::function<void()> function;
};

// A bitmap font (".fnt") into the engine's font cache, with its pages.
class ResourceLoader::BMFontLoadTask : public LoadTask {
public:
    using LoadTask::LoadTask;
    void load() override;
};

class ResourceLoader::EncryptedImageLoadTask : public LoadTask {
public:
    EncryptedImageLoadTask(std::string file, Decoder decoder, float delay)
        : LoadTask(std::move(file), delay), decoder(decoder) {}

    Decoder decoder;
};

class ResourceLoader::EncryptedBMFontLoadTask : public LoadTask {
public:
    EncryptedBMFontLoadTask(std::string file, Decoder decoder, float delay)
        : LoadTask(std::move(file), delay), decoder(decoder) {}

    Decoder decoder;
};

// `name` is the sheet, secondName its texture.
class ResourceLoader::EncryptedZwoptexLoadTask : public LoadTask {
public:
    EncryptedZwoptexLoadTask(std::string file, std::string secondName, Decoder decoder, float delay)
        : LoadTask(std::move(file), delay), secondName(std::move(secondName)), decoder(decoder) {}

    std::string secondName;
    Decoder decoder;
};

// `name` is the sheet; frameDelay in seconds.
class ResourceLoader::ZwoptexAnimLoadTask : public LoadTask {
public:
    ZwoptexAnimLoadTask(std::string sheet, std::vector<std::string> frameNames, float frameDelay,
                        bool restoreOriginalFrame, float delay)
        : LoadTask(std::move(sheet), delay),
          frameNames(std::move(frameNames)),
          frameDelay(frameDelay),
          restoreOriginalFrame(restoreOriginalFrame) {}

    std::vector<std::string> frameNames;
    float frameDelay;
    bool restoreOriginalFrame;
};

// `name` is the sheet; frameOrder lists indexes into frameNames.
class ResourceLoader::ZwoptexAnimLoadTask2 : public LoadTask {
public:
    ZwoptexAnimLoadTask2(std::string sheet, std::vector<std::string> frameNames, std::vector<int> frameOrder,
                         bool restoreOriginalFrame, float delay)
        : LoadTask(std::move(sheet), delay),
          frameNames(std::move(frameNames)),
          frameOrder(std::move(frameOrder)),
          restoreOriginalFrame(restoreOriginalFrame) {}

    std::vector<std::string> frameNames;
    std::vector<int> frameOrder;
    bool restoreOriginalFrame;
};
