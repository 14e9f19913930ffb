/*
 * Carries out the task kinds that do work, each passing its name to an engine service, the map
 * reader or its own function. Pictures, sheets, fonts and map chunks turn the result into
 * `failed`, which doLoad reads right after load().
 */
#include "resource/ResourceLoaderTasks.h"

#include "frost/audio/AudioEngine.h"
#include "frost/base/Log.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "frost/text/BitmapFont.h"

void ResourceLoader::ImageLoadTask::load() { failed = frost::textureCache()->load(name) == nullptr; }

void ResourceLoader::ZwoptexLoadTask::load() { failed = frost::SpriteFrameCache::instance()->addSheet(name) == 0; }

void ResourceLoader::TiledMapTask::load() {
    // Calling an empty std::function would throw, so a missing reader becomes an ordinary task
    // failure.
    if (!reader) {
        frost::log("ResourceLoader: no map reader for %s; skipped", name.c_str());
        failed = true;
        return;
    }
    failed = !reader(name);
}

void ResourceLoader::MusicTask::load() { frost::AudioEngine::preload(name); }

void ResourceLoader::EffectTask::load() { frost::AudioEngine::preload(name); }

void ResourceLoader::FunctionTask::load() {
    if (function) function();
}

void ResourceLoader::BMFontLoadTask::load() { failed = frost::BitmapFont::get(name) == nullptr; }
