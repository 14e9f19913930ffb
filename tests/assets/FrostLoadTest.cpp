// The pack as the game meets it: sheets through Frost's sprite-frame cache,
// pictures through its texture cache, sounds and music through its audio engine.
#include <gtest/gtest.h>

#include "PackReader.h"
#include "frost/audio/AudioEngine.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"
#include "frost/text/BitmapFont.h"
#include "frost/text/Font.h"
#include "frost/text/Label.h"
#include "frost/text/TtfFont.h"

namespace assets_test {
namespace {

// Loads the pack through Frost's own caches, audio engine and labels and compares the results with
// what PackReader reads from the same files. The manifest rows drive the loops, so a new asset is
// covered once it is listed. The search path points at the pack for the whole suite, which lets
// row names be used as file names. Caches, audio and search paths are process-wide state, so the
// suite clears or restores them when it ends.
class FrostLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Saved before the override so that the teardown can put the paths back for suites that
        // run later in the same process.
        previousSearchPaths_ = frost::FileSystem::instance()->searchPaths();
        frost::FileSystem::instance()->setSearchPaths({packRoot().string()});
    }
    // No scene runner drains the autorelease pool here, so the test does.
    void TearDown() override { frost::AutoreleasePool::current().drain(); }
    static void TearDownTestSuite() {
        // The caches are emptied so that entries loaded under the pack's search path do not linger
        // for later suites.
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        frost::purgeFontCaches();
        frost::AudioEngine::end();
        frost::FileSystem::instance()->setSearchPaths(previousSearchPaths_);
    }
    static std::vector<std::string> previousSearchPaths_;
};
std::vector<std::string> FrostLoad::previousSearchPaths_;

TEST_F(FrostLoad, EveryFrameResolvesThroughTheSpriteFrameCacheAtItsSize) {
    frost::SpriteFrameCache* cache = frost::SpriteFrameCache::instance();
    std::map<std::string, PlistFrame> listed;
    for (const ManifestRow* row : rowsOfKind("sheet")) {
        const Sheet sheet = readSheet(row->name);
        // addSheet reports how many frames it took in, which has to match the number parsed
        // directly from the plist.
        EXPECT_EQ(cache->addSheet(row->name), static_cast<int>(sheet.frames.size())) << row->name;
        for (const PlistFrame& f : sheet.frames) listed[f.name] = f;
    }
    // Runs after all the sheets are loaded, since a frame row does not say which sheet holds it.
    for (const ManifestRow* row : rowsOfKind("frame")) {
        SCOPED_TRACE(row->name);
        const frost::SpriteFrame* frame = cache->find(row->name);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->texture(), nullptr);
        const PlistFrame& expected = listed[row->name];
        EXPECT_EQ(frame->originalSize().width, static_cast<float>(expected.w));
        EXPECT_EQ(frame->originalSize().height, static_cast<float>(expected.h));
        // Without rotation the rect's width and height lie along the texture's own axes, which the
        // two bounds checks below depend on.
        EXPECT_FALSE(frame->rotated());
        EXPECT_LE(frame->rect().origin.x + frame->rect().size.width, frame->texture()->contentSize().width);
        EXPECT_LE(frame->rect().origin.y + frame->rect().size.height, frame->texture()->contentSize().height);
    }
}

TEST_F(FrostLoad, EveryPictureLoadsThroughTheTextureCache) {
    for (const ManifestRow* row : rowsOfKind("image")) {
        const frost::Texture* texture = frost::textureCache()->load(row->name);
        ASSERT_NE(texture, nullptr) << row->name;
        // The file is read a second time without the texture cache, to get the size the texture is
        // held to.
        const Png png = readPng(packRoot() / row->name);
        EXPECT_EQ(texture->pixelsWide(), png.width) << row->name;
        EXPECT_EQ(texture->pixelsHigh(), png.height) << row->name;
    }
}

TEST_F(FrostLoad, EverySoundAndTheMusicPlayThroughTheAudioEngine) {
    for (const ManifestRow* row : rowsOfKind("sound")) {
        frost::AudioEngine::preload(row->name);
        const int id = frost::AudioEngine::play(row->name);
        EXPECT_NE(id, frost::AudioEngine::NO_AUDIO_ID) << row->name;
        // Each sound is stopped before the next one starts, so they do not pile up while the loop
        // runs.
        frost::AudioEngine::stop(id);
    }
    for (const ManifestRow* row : rowsOfKind("music")) {
        const int id = frost::AudioEngine::play(row->name, true, 0.5f);
        EXPECT_NE(id, frost::AudioEngine::NO_AUDIO_ID) << row->name;
        // A valid id alone does not show that playback began, so the state is checked too.
        EXPECT_EQ(frost::AudioEngine::state(id), frost::AudioState::PLAYING) << row->name;
        frost::AudioEngine::stop(id);
    }
}

// Every bitmap-font label shows the numbers the game prints, each character
// advancing the pen as its font says.
TEST_F(FrostLoad, EveryBitmapFontShowsNumbersThroughALabel) {
    // Holds all ten digits, each punctuation mark the number fonts must provide, and spaces.
    const std::string text = "1,234,567 89:05 12.5% x3 +10 4/5 -7";
    for (const ManifestRow* row : rowsOfKind("bmfont")) {
        SCOPED_TRACE(row->name);
        frost::Label* label = frost::Label::createBitmap(text, row->name);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->fontKind(), frost::Label::FontKind::BITMAP);
        // A label can exist without its font, so the font is checked separately from the label.
        ASSERT_NE(label->font(), nullptr) << "the font did not load";
        const Fnt fnt = readFnt(packRoot() / row->name);
        // Spaces move the pen but produce no glyph, so the two counts differ: this text has 35
        // advances and 29 pictures.
        int advance = 0, pictures = 0;
        for (char c : text) {
            advance += fnt.chars.at(static_cast<unsigned char>(c)).xadvance;
            pictures += c != ' ';
        }
        EXPECT_EQ(static_cast<int>(label->layout().glyphs.size()), pictures) << "characters are missing";
        // The width must be the plain sum of the advances, with one unit of slack for rounding.
        EXPECT_NEAR(label->contentSize().width, advance, 1.0);
        EXPECT_EQ(label->contentSize().height, static_cast<float>(fnt.lineHeight));
    }
}

// Decodes UTF-8 (malformed bytes are skipped).
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of bytes that follow: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. Anything else, such as a stray continuation byte, gives
        // -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text: with size 3, i = 1
        // and extra = 2, the last byte would be at index 3. Only one byte is skipped, so decoding
        // picks up again at the next lead byte.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            ++i;
            continue;
        }
        // The shifted mask strips the length bits from the lead byte, and each following byte adds
        // six bits. For EA B0 80 the steps are 0xA, 0x2B0 and 0xAC00.
        char32_t code = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The TTF every label uses has a glyph for every character of the language
// texts and of the captions built into the game.
TEST_F(FrostLoad, TheTtfCoversEveryTextTheGameShows) {
    frost::TtfFont* font = frost::TtfFont::get("fonts/SeoulNamsan.ttf", 24);
    ASSERT_NE(font, nullptr);
    // Asking for a font can succeed with a different file, so a non-null result is not enough and
    // the resolved path is compared.
    EXPECT_EQ(fs::path(font->path()), fs::canonical(packRoot() / "fonts/SeoulNamsan.ttf")) << "a fallback font was used";
    // These captions are a hand-kept copy: one added to the game's code has to be added here as
    // well, while the language table is read from its file.
    std::string texts = "Meter Score Destory TotalScore BestScore GetCoins BestMeter PlayTime PlayCount Title "
                        "Earn %s golds! X : [ ] / m d h s 0123456789,.";
    const fs::path languages = sourceDir() / "content/LanguageTable.json";
    // The whole JSON text is taken, keys and punctuation included, so the set checked is somewhat
    // larger than what is displayed.
    texts += readFile(languages);
    std::u32string characters;
    // Control characters such as line breaks need no glyph, and each character is kept once.
    for (char32_t c : decodeUtf8(texts))
        if (c >= 0x20 && characters.find(c) == std::u32string::npos) characters.push_back(c);
    font->prepare(characters);
    std::string missing;
    // Gathers all the gaps before failing, so one run names every character without a glyph.
    for (char32_t c : characters)
        if (!font->glyph(c)) missing += " U+" + std::to_string(static_cast<unsigned>(c));
    EXPECT_EQ(missing, "") << "characters without a glyph";
    frost::Label* label = frost::Label::createTtf("BestScore 1,234", "fonts/SeoulNamsan.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontKind(), frost::Label::FontKind::TTF);
    EXPECT_GT(label->contentSize().width, 100.0f);
}

}  // namespace
}  // namespace assets_test
