/*
 * Opens font files with FreeType and shares each opened font through a registry that lives as long
 * as the process. A request is resolved to a path, its size is clamped, and the registry is
 * searched before the file is read and a face opened. Characters are rasterised into the font's
 * atlas by prepare(), which has to run before glyph() can find them. Files that fail to open are
 * remembered and refused until purgeCache().
 */
#include "frost/text/TtfFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace frost {

namespace {

// FreeType's library handle, made on first use and kept for the process
// (faces may be released late, from anywhere).
FT_Library library() {
    // The initialiser runs once, so a failed start leaves the handle null for good and open() then
    // fails for every font.
    static FT_Library handle = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            log("TtfFont: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return handle;
}

// The fonts map owns one reference per entry. Bytes are shared by pointer, so a font retained
// elsewhere keeps its file's memory after the maps are cleared.
struct Registry {
    std::map<std::string, TtfFont*> fonts;                         // "path@size" -> retained font
    std::map<std::string, std::shared_ptr<const Data>> files;      // path -> bytes, shared by sizes
    std::set<std::string> unusable;                                 // paths that are not fonts
};

// Never destroyed: fonts own textures, which must not outlive the texture
// registry, and nothing needs them freed at exit.
Registry& registry() {
    static auto* shared = new Registry();
    return *shared;
}

// FreeType's 26.6 fixed point counts 64ths of a pixel: 832 is 13 pixels.
float pixels26_6(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// Pages for about two hundred glyphs of the size (a screen of Korean text);
// more pages follow when a font needs them.
int atlasSideFor(float size) {
    // Room for 12 cells of one and a half times the size along each side, rounded up to a power of
    // two: size 20 wants 360 and gets 512, size 200 wants 3600 and stops at 2048.
    const int wanted = static_cast<int>(std::ceil(size * 1.5f)) * 12;
    int side = 256;
    while (side < wanted && side < 2048) side *= 2;
    return side;
}

// Runs before the cache key is built, so all sizes past one end share a font: 0.5 becomes 1 and
// 900 becomes 512. NaN fails every comparison, which is why the test for the minimum is written
// negated.
float clampedSize(float size, const std::string& path) {
    if (size >= TtfFont::MIN_SIZE && size <= TtfFont::MAX_SIZE) return size;
    if (text_detail::firstTime("ttf-size:" + path))
        log("TtfFont: font size %g is out of range for %s; clamped", size, path.c_str());
    if (!(size >= TtfFont::MIN_SIZE)) return TtfFont::MIN_SIZE;  // also NaN
    return TtfFont::MAX_SIZE;
}

// Reads a file once for all its sizes. Empty data gives null and is not stored; get() then marks
// the path as unusable.
std::shared_ptr<const Data> fileBytes(const std::string& path) {
    Registry& r = registry();
    auto found = r.files.find(path);
    if (found != r.files.end()) return found->second;
    Data data = FileSystem::instance()->readData(path);
    if (data.empty()) return nullptr;
    auto bytes = std::make_shared<const Data>(std::move(data));
    r.files[path] = bytes;
    return bytes;
}

// Sizes are told apart in 64ths of a point, the same step open() passes to FreeType: 12.5 ends the
// key with "@800", and 12.501 rounds to the same key.
std::string cacheKey(const std::string& path, float size) {
    return path + "@" + std::to_string(std::lround(size * 64));
}

}  // namespace

TtfFont* TtfFont::get(const std::string& fontFile, float fontSize) {
    Registry& r = registry();
    // The resolved path is used from here on, so different names that resolve to one file share
    // its entry.
    const std::string path = FileSystem::instance()->resolve(fontFile);
    if (path.empty()) {
        if (text_detail::firstTime("ttf-missing:" + fontFile)) log("TtfFont: font file not found: %s", fontFile.c_str());
        return nullptr;
    }
    // Known bad files return here without being read or logged again.
    if (r.unusable.count(path)) return nullptr;
    const float size = clampedSize(fontSize, path);
    const std::string key = cacheKey(path, size);
    if (auto found = r.fonts.find(key); found != r.fonts.end()) return found->second;

    auto bytes = fileBytes(path);
    auto* font = bytes ? new TtfFont(bytes, path, size) : nullptr;
    // Covers both unreadable bytes and a face that will not open. The mark is kept by path, so it
    // holds for every size. Releasing the font gives up the creation reference, which the cache
    // has not taken over yet.
    if (!font || !font->open()) {
        log("TtfFont: %s is not a usable font file", path.c_str());
        r.unusable.insert(path);
        r.files.erase(path);
        if (font) font->release();
        return nullptr;
    }
    r.fonts[key] = font;  // the cache keeps the creation reference
    return font;
}

// Fonts retained elsewhere live on, but a later get() opens a new one with its own atlas. Clearing
// the unusable paths lets those files be tried again.
void TtfFont::purgeCache() {
    Registry& r = registry();
    for (auto& [key, font] : r.fonts) font->release();
    r.fonts.clear();
    r.files.clear();
    r.unusable.clear();
}

TtfFont::TtfFont(std::shared_ptr<const Data> bytes, std::string path, float size)
    : bytes_(std::move(bytes)), path_(std::move(path)), size_(size), atlas_(atlasSideFor(size)) {
    const auto slash = path_.find_last_of('/');
    name_ = (slash == std::string::npos ? path_ : path_.substr(slash + 1)) + " " + std::to_string(std::lround(size_));
}

// The face is closed in the body, while bytes_ still exists; members are destroyed only
// afterwards.
TtfFont::~TtfFont() {
    if (face_) FT_Done_Face(face_);
}

bool TtfFont::open() {
    FT_Library lib = library();
    if (!lib || !bytes_ || bytes_->empty()) return false;
    // FreeType does not copy this memory, so bytes_ must stay unchanged for as long as the face is
    // open.
    if (FT_New_Memory_Face(lib, bytes_->bytes(), static_cast<FT_Long>(bytes_->size()), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    // At 72 dpi one point is one pixel; the size goes in as 26.6, so 12.5 is passed as 800.
    if (!FT_IS_SCALABLE(face_) || FT_Set_Char_Size(face_, 0, std::lround(size_ * 64), 72, 72) != 0) return false;
    // The descender is normally negative, so subtracting it adds its depth: 1216 and -320 make
    // 1536, or 24 pixels.
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascent_ = pixels26_6(metrics.ascender);
    // Some fonts put baselines closer than ascender + descender; the larger
    // keeps descenders of one line above the ascenders of the next (and
    // inside the label's box).
    lineHeight_ = std::max(pixels26_6(metrics.height), pixels26_6(metrics.ascender - metrics.descender));
    return lineHeight_ > 0;
}

// FreeType answers 0 for a character the face does not map, and rasterise() relies on that.
unsigned TtfFont::glyphIndex(char32_t character) const {
    return face_ ? FT_Get_Char_Index(face_, static_cast<FT_ULong>(character)) : 0;
}

// Characters found missing are skipped like finished ones, so neither kind is looked up twice.
void TtfFont::prepare(std::u32string_view text) {
    for (char32_t c : text) {
        if (glyphs_.count(c) || missing_.count(c)) continue;
        rasterise(c);
    }
}

void TtfFont::rasterise(char32_t character) {
    const unsigned index = glyphIndex(character);
    // Control characters such as line feeds are recorded without a log entry, as they are not
    // expected to have a glyph.
    if (index == 0) {
        missing_.insert(character);
        if (character >= 0x20 && text_detail::firstTime("ttf-glyph:" + name_))
            log("TtfFont: %s has no glyph for U+%04X (such characters are left out)", name_.c_str(),
                static_cast<unsigned>(character));
        return;
    }
    // Outlines first (light hinting keeps shapes true and advances whole
    // pixels); a face with only embedded bitmaps gets those.
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face_, index, flags | FT_LOAD_NO_BITMAP) != 0 && FT_Load_Glyph(face_, index, flags) != 0) {
        missing_.insert(character);
        log("TtfFont: %s could not render U+%04X", name_.c_str(), static_cast<unsigned>(character));
        return;
    }
    FT_GlyphSlot slot = face_->glyph;
    // Initialised even if no conversion follows, because FT_Bitmap_Done below runs either way.
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Monochrome and other bitmaps become 8-bit coverage.
        if (FT_Bitmap_Convert(library(), &slot->bitmap, &gray, 1) == 0) {
            // Converted values run from 0 to num_grays - 1 and are stretched to 0-255: with 2
            // grays a 1 becomes 255, with 16 a 5 becomes 85.
            const int levels = gray.num_grays > 1 ? gray.num_grays - 1 : 1;
            for (unsigned i = 0; i < gray.rows * static_cast<unsigned>(std::abs(gray.pitch)); ++i)
                gray.buffer[i] = static_cast<unsigned char>(std::min(255, gray.buffer[i] * 255 / levels));
            bitmap = &gray;
        }
    }
    Glyph glyph;
    glyph.advance = std::round(pixels26_6(slot->advance.x));
    const int width = static_cast<int>(bitmap->width);
    const int height = static_cast<int>(bitmap->rows);
    // A glyph without pixels, such as a space, skips the atlas but is still stored with its
    // advance, so it keeps its width in the text.
    if (width > 0 && height > 0 && bitmap->buffer && bitmap->pixel_mode == FT_PIXEL_MODE_GRAY) {
        // A negative pitch means the rows are stored bottom up.
        const unsigned char* top = bitmap->pitch >= 0 ? bitmap->buffer : bitmap->buffer - bitmap->pitch * (height - 1);
        GlyphAtlas::Placement where;
        // The pitch keeps its sign, so adding it to top moves one row down in either storage
        // order. With pitch -16 and height 10, top starts 144 bytes into the buffer.
        if (atlas_.add(top, width, height, bitmap->pitch, where)) {
            glyph.page = where.page;
            glyph.texRect = Rect(float(where.x), float(where.y), float(width), float(height));
            // Ink is measured from the baseline with y up: a bitmap_top of 14 and a height of 18
            // put the lower edge at -4, below the baseline.
            glyph.ink = Rect(float(slot->bitmap_left), float(slot->bitmap_top - height), float(width), float(height));
        } else {
            log("TtfFont: the glyph U+%04X of %s is too large for the atlas", static_cast<unsigned>(character),
                name_.c_str());
        }
    }
    // Must follow atlas_.add(), since bitmap may point into gray.
    FT_Bitmap_Done(library(), &gray);
    glyphs_[character] = glyph;
}

// Null means the character is missing or was not prepared. The pointer stays valid as more glyphs
// are added, because unordered_map does not move its elements.
const Glyph* TtfFont::glyph(char32_t character) const {
    auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Returns pixels to add between the two characters, usually negative: a delta of -64 is -1. Fonts
// without a kerning table and failed lookups give 0.
float TtfFont::kerning(char32_t left, char32_t right) const {
    if (!face_ || !FT_HAS_KERNING(face_)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, glyphIndex(left), glyphIndex(right), FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return pixels26_6(delta.x);
}

// An unknown page or a position outside it reads as 0. Pixels are stored row by row: with side
// 512, x 3 and y 2 is element 1027.
unsigned char TtfFont::coverageAt(int page, int x, int y) const {
    const auto* pixels = atlas_.coverage(page);
    if (!pixels || x < 0 || y < 0 || x >= atlas_.side() || y >= atlas_.side()) return 0;
    return (*pixels)[static_cast<std::size_t>(y) * atlas_.side() + x];
}

}  // namespace frost
