/*
 * Keeps one loaded texture per resolved file path and hands out pointers that the cache still
 * owns. A load resolves the name, looks for an entry and only then decodes the file. The map holds
 * one reference per entry, so a caller needing the texture after its entry goes must retain it.
 */
#include "frost/render/TextureCache.h"

#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Texture.h"

namespace frost {

TextureCache* TextureCache::instance() {
    static TextureCache cache;
    return &cache;
}

TextureCache* textureCache() { return TextureCache::instance(); }

TextureCache* SceneRunner::textureCache() const { return TextureCache::instance(); }

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::load(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty image name");
        return nullptr;
    }
    const std::string full = FileSystem::instance()->resolve(path);
    if (full.empty()) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    if (Texture* cached = find(full)) return cached;
    auto* texture = new Texture();
    if (!texture->initWithFile(full)) {
        log("TextureCache: cannot load image %s", full.c_str());
        // Drops the only reference; no entry is stored, so the next load tries the file again.
        texture->release();
        return nullptr;
    }
    textures_.emplace(full, texture);  // the creation reference is the cache's
    return texture;
}

Texture* TextureCache::find(const std::string& path) const {
    // Tried as a key first, which spares resolving when the name is already a full path.
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    const std::string full = FileSystem::instance()->resolve(path);
    if (full.empty()) return nullptr;
    found = textures_.find(full);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::remove(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second != texture) continue;
        textures_.erase(it);
        texture->release();
        return;
    }
}

void TextureCache::removeAll() {
    // Moved out first, so the cache is already empty while textures are being destroyed.
    auto old = std::move(textures_);
    textures_.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace frost
