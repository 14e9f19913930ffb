#pragma once
// A GL texture made from a decoded image (premultiplied RGBA).
//
// The pixels go to GL lazily, the first time the texture is bound with a
// context current, so textures can be loaded in headless runs without GL.
// A texture remembers where its pixels came from: a file (re-read after the
// context was lost) or memory (the pixels are kept for that purpose).
// Sizes are in points; at content scale 1 a point is a pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

class Image;
enum class TextHAlignment;
enum class TextVAlignment;

class Texture : public Object {
public:
    Texture();
    ~Texture() override;
    // An empty texture, autoreleased; initialise it with one of the init calls.
    static Texture* create();

    // Takes the image's pixels (already premultiplied), kept in memory for
    // rebuilding after a context loss. False for a null or empty image.
    bool initFromImage(const Image* image);
    // Premultiplied RGBA pixels, top row first.
    bool initWithRgba(const unsigned char* rgba, int width, int height);
    // Decodes a PNG file found through the file system; the texture reloads
    // it from there after a context loss. False (logged) when unreadable.
    bool initWithFile(const std::string& path);
    // Draws text into the texture (frost/text/TextTexture.h; defined in the
    // text room, so a caller links frost_text).
    bool initFromText(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Size in points (= pixels at content scale 1).
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The full path of the file it was loaded from, or "".
    const std::string& sourcePath() const { return sourcePath_; }

    // Linear (default) or nearest filtering.
    void setSmooth(bool smooth);
    bool smooth() const { return smooth_; }

    // The GL name in the current context, uploading the pixels first when
    // needed. 0 without a context or when the pixels cannot be had.
    unsigned glName();
    // Uploads now in the current context (after a context loss: reloads the
    // pixels from their source). False when there is no context or no pixels.
    bool upload();

    // Every texture alive, for rebuilding after a context loss.
    static std::vector<Texture*> liveTextures();
    // Uploads every live texture again into the current context.
    static void reloadAll();

private:
    bool takePixels(std::vector<unsigned char> pixels, int width, int height);
    bool loadSourcePixels();
    void applyFilter();
    void deleteGlName();

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;  // kept until uploaded, and always for memory sources
    std::string sourcePath_;
    bool smooth_ = true;
    unsigned name_ = 0;
    uint64_t generation_ = 0;  // the context name_ belongs to
};

}  // namespace frost
