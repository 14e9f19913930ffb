#pragma once
// Whether a data file made the engine load a picture from outside the
// asset root (a sheet's texture, a font's page).
#include <filesystem>
#include <string>

#include "frost/render/Texture.h"

namespace fuzzsupport {

inline bool textureOutside(const std::string& assetRoot) {
    for (frost::Texture* texture : frost::Texture::liveTextures()) {
        const std::string path = std::filesystem::path(texture->sourcePath()).lexically_normal().string();
        if (!path.empty() && path.compare(0, assetRoot.size(), assetRoot) != 0) return true;
    }
    return false;
}

}  // namespace fuzzsupport
