#pragma once
// Textures loaded from image files, one per file.
//
// Keyed by the full path the file system resolves the name to, so "a.png"
// and its absolute path share one texture. A missing or undecodable file
// logs a line and gives null, and leaves no entry behind.
#include <map>
#include <string>

namespace frost {

class Texture;

class TextureCache {
public:
    static TextureCache* instance();

    // The cached texture of the file, loading it on the first call. Null
    // (logged) when the file is missing or is not a decodable image.
    Texture* load(const std::string& path);
    // The cached texture, or null; never loads.
    Texture* find(const std::string& path) const;
    // Drops the cache's reference to the texture.
    void remove(Texture* texture);
    // Drops every texture (tests; memory warnings).
    void removeAll();
    std::size_t size() const { return textures_.size(); }

    ~TextureCache();

private:
    TextureCache() = default;
    std::map<std::string, Texture*> textures_;  // retained
};

// The shared texture cache (the scene runner's companion for images).
TextureCache* textureCache();

}  // namespace frost
