#include "resource/ResourceLoaderTasks.h"

#include "frost/audio/AudioEngine.h"
#include "frost/base/Log.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "frost/text/BitmapFont.h"

void ResourceLoader::ImageLoadTask::load() { frost::textureCache()->load(name); }

void ResourceLoader::ZwoptexLoadTask::load() { frost::SpriteFrameCache::instance()->addSheet(name); }

void ResourceLoader::TiledMapTask::load() {
    if (!reader) {
        frost::log("ResourceLoader: no map reader for %s; skipped", name.c_str());
        return;
    }
    reader(name);
}

void ResourceLoader::MusicTask::load() { frost::AudioEngine::preload(name); }

void ResourceLoader::EffectTask::load() { frost::AudioEngine::preload(name); }

void ResourceLoader::FunctionTask::load() {
    if (function) function();
}

void ResourceLoader::BMFontLoadTask::load() { frost::BitmapFont::get(name); }
