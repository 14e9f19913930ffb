/*
 * Turns parsed .fnt contents into the glyph, kerning and page tables that text layout reads. A
 * request resolves the file name, then returns the font registered for that path or parses, builds
 * and registers a new one. Loading takes the pages first, because glyphs are checked against the
 * real image sizes. The registry retains its fonts, and each font retains its pages.
 */
#include "frost/text/BitmapFont.h"

#include <cstdint>
#include <map>
#include <set>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost {

namespace {

struct Registry {
    std::map<std::string, BitmapFont*> fonts;  // full path -> retained font
};

// Never destroyed, like the TrueType cache: fonts hold textures.
Registry& registry() {
    static auto* shared = new Registry();
    return *shared;
}

// Keeps the trailing slash, as create() expects: "fonts/a.fnt" gives "fonts/", and a bare name
// gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The prefix keeps these keys apart from others in the set that firstTime shares across the
// process.
bool logFirstTime(const std::string& key) { return text_detail::firstTime("bmfont:" + key); }

}  // namespace

BitmapFont* BitmapFont::get(const std::string& fntFile) {
    if (fntFile.empty()) {
        if (logFirstTime("(empty)")) log("BitmapFont: no font file given; the text shows nothing");
        return nullptr;
    }
    const std::string path = FileSystem::instance()->resolve(fntFile);
    if (path.empty()) {
        if (logFirstTime(fntFile)) log("BitmapFont: font file not found: %s", fntFile.c_str());
        return nullptr;
    }
    Registry& r = registry();
    // Returned without a retain: a caller that keeps the font past purgeCache() needs its own
    // reference.
    if (auto found = r.fonts.find(path); found != r.fonts.end()) return found->second;

    BitmapFontFile contents;
    std::string error;
    if (!BitmapFontFile::parse(FileSystem::instance()->readText(path), contents, &error)) {
        // A failure is not cached: a later call reads and parses the file again, and only the log
        // line is held back.
        if (logFirstTime(path)) log("BitmapFont: %s is not a usable bitmap font: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // The name is the spelling first asked for; a later request that resolves to the same path
    // gets the font under that name.
    BitmapFont* font = create(contents, directoryOf(path), fntFile);
    font->retain();  // the cache's reference
    r.fonts[path] = font;
    return font;
}

BitmapFont* BitmapFont::create(const BitmapFontFile& contents, const std::string& directory, const std::string& name) {
    auto* font = new BitmapFont();
    font->name_ = name;
    font->load(contents, directory);
    return autoreleased(font);
}

void BitmapFont::purgeCache() {
    Registry& r = registry();
    for (auto& [path, font] : r.fonts) font->release();
    r.fonts.clear();
}

BitmapFont::~BitmapFont() {
    for (Texture* texture : pages_)
        if (texture) texture->release();
}

void BitmapFont::load(const BitmapFontFile& contents, const std::string& directory) {
    lineHeight_ = static_cast<float>(contents.lineHeight);
    base_ = static_cast<float>(contents.base);
    nominalSize_ = contents.size;
    for (const auto& page : contents.pages) {
        // Page names come from the font file: only files at or below its folder.
        const std::string pagePath = FileSystem::pathBeside(directory, page.file);
        if (pagePath.empty()) {
            log("BitmapFont: %s names a page outside its folder (\"%s\"); page %d left out", name_.c_str(),
                page.file.c_str(), page.id);
            continue;
        }
        Texture* texture = textureCache()->load(pagePath);
        if (!texture) {
            log("BitmapFont: page %d of %s (%s) could not be loaded; its characters are left out", page.id,
                name_.c_str(), page.file.c_str());
            continue;
        }
        // The id is the index, so gaps hold null: a lone page 2 gives three slots, the first two
        // null. The parser admits only ids 0 to 63, which bounds the growth; contents built by
        // hand must keep to that range.
        if (pages_.size() <= static_cast<std::size_t>(page.id)) pages_.resize(page.id + 1, nullptr);
        // With a repeated id the later page wins, and the reference to the earlier one is given
        // back.
        if (pages_[page.id]) pages_[page.id]->release();
        texture->retain();
        pages_[page.id] = texture;
    }
    int outside = contents.charsLeftOut;  // the parser's, plus those the real page cannot hold
    for (const auto& c : contents.chars) {
        // Characters on an absent page are skipped uncounted. The cast turns a negative page into
        // a huge index, which fails the same test.
        if (static_cast<std::size_t>(c.page) >= pages_.size() || !pages_[c.page]) continue;
        // The parser bounds every value, but the sums are taken wide anyway.
        const Size page = pages_[c.page]->contentSize();
        // The real image may be smaller than the scaleW and scaleH the parser checked against: x
        // 60 with width 12 reaches 72, so the character is dropped on a page 64 wide.
        if (int64_t(c.x) + c.width > int64_t(page.width) || int64_t(c.y) + c.height > int64_t(page.height)) {
            ++outside;
            continue;
        }
        Glyph glyph;
        glyph.advance = static_cast<float>(c.xadvance);
        glyph.page = c.page;
        glyph.texRect = Rect(float(c.x), float(c.y), float(c.width), float(c.height));
        // yoffset runs down from the line's top; the ink box is y up from the baseline.
        const int64_t inkBottom = int64_t(contents.base) - c.yoffset - c.height;
        // With base 16, yoffset 2 and height 16 the bottom is 16 - 2 - 16 = -2, two points below
        // the baseline.
        glyph.ink = Rect(float(c.xoffset), float(inkBottom), float(c.width), float(c.height));
        glyphs_[c.id] = glyph;
    }
    if (outside > 0) log("BitmapFont: %s has %d characters outside their page; they are left out", name_.c_str(), outside);
    // Pairs are ordered, so (49, 48) and (48, 49) are separate entries; a repeated pair keeps its
    // last amount.
    for (const auto& k : contents.kernings) kernings_[pairKey(k.first, k.second)] = static_cast<float>(k.amount);
}

const Glyph* BitmapFont::glyph(char32_t character) const {
    auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::kerning(char32_t left, char32_t right) const {
    auto found = kernings_.find(pairKey(left, right));
    return found == kernings_.end() ? 0.0f : found->second;
}

Texture* BitmapFont::page(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[index];
}

Size BitmapFont::pageSize(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size() || !pages_[index]) return Size::ZERO;
    return pages_[index]->contentSize();
}

}  // namespace frost
