#include "frost/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlContext.h"
#include "frost/render/Image.h"

namespace frost {

namespace {
// Never destroyed: textures held by other static caches die at exit, after
// a function-local static would already be gone.
std::vector<Texture*>& registry() {
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}
}  // namespace

Texture::Texture() { registry().push_back(this); }

Texture::~Texture() {
    deleteGlName();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Texture* Texture::create() { return autoreleased(new Texture()); }

bool Texture::takePixels(std::vector<unsigned char> pixels, int width, int height) {
    deleteGlName();
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    // Upload at once when we can, so the first frame that uses the texture
    // does not pay for it; otherwise it waits for the first bind.
    if (GlContext::available()) upload();
    return true;
}

bool Texture::initFromImage(const Image* image) {
    if (!image || image->empty()) {
        log("Texture: initFromImage with no image");
        return false;
    }
    sourcePath_.clear();
    return takePixels(image->pixels(), image->width(), image->height());
}

bool Texture::initWithRgba(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Texture: initWithRgba with no pixels");
        return false;
    }
    sourcePath_.clear();
    std::vector<unsigned char> pixels(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return takePixels(std::move(pixels), width, height);
}

bool Texture::initWithFile(const std::string& path) {
    const std::string full = FileSystem::instance()->resolve(path);
    if (full.empty()) {
        log("Texture: file not found: %s", path.c_str());
        return false;
    }
    Image image;
    if (!image.initWithFile(full)) return false;
    const int w = image.width();
    const int h = image.height();
    sourcePath_ = full;
    return takePixels(image.takePixels(), w, h);
}

bool Texture::loadSourcePixels() {
    if (!pixels_.empty()) return true;
    if (sourcePath_.empty()) return false;
    Image image;
    if (!image.initWithFile(sourcePath_)) return false;
    if (image.width() != width_ || image.height() != height_)
        log("Texture: %s changed size on reload", sourcePath_.c_str());
    width_ = image.width();
    height_ = image.height();
    pixels_ = image.takePixels();
    return true;
}

bool Texture::upload() {
    if (!GlContext::available() || width_ <= 0) return false;
    if (!loadSourcePixels()) {
        log("Texture: no pixels to upload for %s", sourcePath_.empty() ? "(memory)" : sourcePath_.c_str());
        return false;
    }
    deleteGlName();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // Any size must work in GLES 2.0, so no mipmaps and no repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    name_ = name;
    generation_ = GlContext::generation();
    applyFilter();
    // A file can be read again; memory pixels are the only copy.
    if (!sourcePath_.empty()) std::vector<unsigned char>().swap(pixels_);
    return !GlContext::checkErrors("Texture::upload");
}

unsigned Texture::glName() {
    if (!GlContext::available()) return 0;
    if (name_ == 0 || generation_ != GlContext::generation()) {
        // Made in a context that is gone (or never made): the old name means
        // nothing now and must not be deleted.
        if (generation_ != GlContext::generation()) name_ = 0;
        if (!upload()) return 0;
    }
    return name_;
}

void Texture::setSmooth(bool smooth) {
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    applyFilter();
}

void Texture::applyFilter() {
    if (name_ == 0 || generation_ != GlContext::generation()) return;
    const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture::deleteGlName() {
    if (name_ != 0 && generation_ == GlContext::generation() && GlContext::available()) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
    name_ = 0;
    generation_ = 0;
}

std::vector<Texture*> Texture::liveTextures() { return registry(); }

void Texture::reloadAll() {
    for (Texture* texture : liveTextures()) {
        if (texture->width_ <= 0) continue;
        if (texture->generation_ != GlContext::generation()) {
            texture->name_ = 0;  // belonged to the lost context
            texture->generation_ = 0;
        }
        texture->upload();
    }
}

}  // namespace frost
