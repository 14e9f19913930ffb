// Bitmap number fonts and the TTF.
#include <gtest/gtest.h>

#include <cstdio>

#include "PackReader.h"

namespace assets_test {
namespace {

// Checks the shipped number fonts against their file names, descriptors and page pictures, and the
// TrueType file against the system's copy. For each bitmap font in the manifest, the cell size
// parsed from the name is the yardstick for line height and digit size, while the decoded page
// shows whether each glyph lies inside it and has visible pixels.
struct CellSize {
    int w = 0, h = 0;
};

// Only the last path component is parsed: "f_36x40_a.fnt" gives w = 36 and h = 40, and the letter
// is read but dropped. A name of another shape leaves the height at 0, which the caller rejects.
CellSize cellOf(const std::string& fntName) {
    CellSize cell;
    char style = 0;
    std::sscanf(fs::path(fntName).filename().string().c_str(), "f_%dx%d_%c", &cell.w, &cell.h, &style);
    return cell;
}

TEST(Fonts, EveryBitmapFontIsCompleteAndSizedByItsName) {
    const std::string needed = "0123456789,:.%x+/- ";
    for (const ManifestRow* row : rowsOfKind("bmfont")) {
        SCOPED_TRACE(row->name);
        const fs::path fntPath = packRoot() / row->name;
        const Fnt fnt = readFnt(fntPath);
        ASSERT_TRUE(fnt.ok) << "not a BMFont text file";
        const CellSize cell = cellOf(row->name);
        ASSERT_GT(cell.h, 0);
        EXPECT_EQ(fnt.lineHeight, cell.h);
        EXPECT_TRUE(fnt.base > 0 && fnt.base <= cell.h);
        EXPECT_EQ(fnt.pages, 1);
        EXPECT_EQ(fnt.declaredCount, static_cast<int>(fnt.chars.size()));
        // Asserted because at(0) on the next line throws when page 0 is not listed.
        ASSERT_EQ(fnt.pageFiles.count(0), 1u);
        const Png page = readPng(fntPath.parent_path() / fnt.pageFiles.at(0));
        ASSERT_TRUE(page.ok) << page.error;
        EXPECT_EQ(page.width, fnt.scaleW);
        EXPECT_EQ(page.height, fnt.scaleH);
        for (char c : needed) {
            const auto found = fnt.chars.find(static_cast<unsigned char>(c));
            ASSERT_NE(found, fnt.chars.end()) << "no '" << c << "'";
            const FntChar& g = found->second;
            EXPECT_GT(g.xadvance, 0) << c;
            EXPECT_EQ(g.page, 0) << c;
            // A space needs an advance but no picture, so the bounds and blank checks do not apply
            // to it.
            if (c == ' ') continue;
            // A glyph may touch the page border: x + width equal to the page width is still
            // inside.
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= page.width && g.y + g.height <= page.height)
                << "'" << c << "' lies outside the page";
            int opaque = 0;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) opaque += page.alpha(g.x + x, g.y + y) > 128;
            EXPECT_GT(opaque, 0) << "'" << c << "' is blank";
            // Digits alone must fill the whole cell, so a changing number keeps its width;
            // punctuation may be narrower.
            if (c >= '0' && c <= '9') {
                EXPECT_EQ(g.width, cell.w) << c;
                EXPECT_EQ(g.height, cell.h) << c;
                EXPECT_EQ(g.xadvance, cell.w) << c;
            }
        }
    }
}

TEST(Fonts, TheTtfIsDejaVuSansBold) {
    const std::string shipped = readFile(packRoot() / "fonts/SeoulNamsan.ttf");
    ASSERT_GT(shipped.size(), 100000u);
    // The explicit length is needed because the literal contains zero bytes, and without it the
    // string would end at the first one.
    EXPECT_EQ(shipped.substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << "not a TrueType file";
    const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // By now the size and signature have been checked, so a skip gives up only the byte
    // comparison.
    if (!fs::exists(system)) GTEST_SKIP() << "fonts-dejavu-core is not installed here";
    EXPECT_EQ(shipped, readFile(system));
}

}  // namespace
}  // namespace assets_test
