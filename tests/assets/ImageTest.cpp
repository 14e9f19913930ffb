// Plain pictures: they decode, carry no time stamps, and have the sizes and
// joins the game draws them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "PackReader.h"

namespace assets_test {
namespace {

// Decodes the pack's pictures and checks their sizes, transparency and relations to one another.
// Most tests load by name through the helper here, while the chunk test walks the folder so that
// atlases and font pages are included as well. Relations are checked on pixels: skylines must meet
// where mountain pictures join, digit cells must differ in shape, and animation frames and button
// faces must not repeat.
Png image(const std::string& name) { return readPng(packRoot() / name); }

// The first row from the top whose pixel in column x is mostly opaque.
int skylineAt(const Png& png, int x) {
    // Rows count downwards from the top. A column without a mostly opaque pixel gives the
    // picture's height, one past the last row, and the join test uses that value to spot an empty
    // edge.
    for (int y = 0; y < png.height; ++y)
        if (png.alpha(x, y) > 128) return y;
    return png.height;
}

// One differing byte in any pixel is enough, so this tells whether pictures are distinct, not
// whether the change is easy to see.
bool picturesDiffer(const Png& a, const Png& b) { return a.width != b.width || a.height != b.height || a.rgba != b.rgba; }

TEST(Images, EveryPictureDecodesWithoutTimeOrTextChunks) {
    std::vector<fs::path> pngs;
    for (const auto& entry : fs::recursive_directory_iterator(packRoot()))
        if (entry.path().extension() == ".png") pngs.push_back(entry.path());
    // The floor of 90 files keeps the loop below from passing on an empty or half-built pack.
    ASSERT_GE(pngs.size(), 30u + 45u + 15u);  // atlases, images, font pages
    for (const fs::path& path : pngs) {
        const Png png = readPng(path);
        ASSERT_TRUE(png.ok) << png.error;
        for (const std::string& type : png.chunkTypes)
            EXPECT_TRUE(type != "tIME" && type != "tEXt" && type != "zTXt" && type != "iTXt")
                << path << " carries a " << type << " chunk, so rebuilds would differ";
    }
}

TEST(Images, ManifestImagesShowSomething) {
    for (const ManifestRow* row : rowsOfKind("image")) {
        const Png png = image(row->name);
        ASSERT_TRUE(png.ok) << png.error;
        int opaque = 0;
        // The threshold of 32 is lower than the 128 used for shapes, so faint, soft pictures count
        // as visible.
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) opaque += png.alpha(x, y) > 32;
        // At least two percent must show: a 384 x 240 picture needs more than 92160 / 50 = 1843
        // such pixels.
        EXPECT_GT(opaque, png.width * png.height / 50) << row->name;
    }
}

// Drawn at scale 2.0, a 384 x 240 picture fills the 768 x 480 screen.
TEST(Images, BackgroundsFillTheScreenAtScaleTwo) {
    for (const char* name : {"images/b_ice_sky_00.png", "images/b_ice_mountain_a_00.png",
                             "images/b_ice_mountain_b_00.png", "images/b_ice_mountain_b_01.png",
                             "images/u_title_img_title.png"}) {
        const Png png = image(name);
        EXPECT_EQ(png.width, 384) << name;
        EXPECT_EQ(png.height, 240) << name;
    }
    const Png sky = image("images/b_ice_sky_00.png");
    // Samples every seventh pixel both ways, 55 columns by 35 rows, and stops at the first one
    // that is not fully opaque.
    for (int y = 0; y < sky.height; y += 7)
        for (int x = 0; x < sky.width; x += 7) ASSERT_EQ(sky.alpha(x, y), 255) << "the sky has a hole at " << x << "," << y;
}

// The near range repeats every picture; the far range is a pair, each half
// continuing into the other.
TEST(Images, MountainRangesJoinWithoutASeam) {
    const Png near = image("images/b_ice_mountain_a_00.png");
    const Png far0 = image("images/b_ice_mountain_b_00.png");
    const Png far1 = image("images/b_ice_mountain_b_01.png");
    struct Join {
        const Png* left;
        const Png* right;
        const char* what;
    };
    // The far pair alternates, so both orders are joined; the near picture only ever meets itself.
    const Join joins[] = {{&near, &near, "near range with itself"}, {&far0, &far1, "far range 00 -> 01"},
                          {&far1, &far0, "far range 01 -> 00"}};
    for (const Join& j : joins) {
        // The seam lies between the last column of the left picture and the first column of the
        // right one.
        const int leftEdge = skylineAt(*j.left, j.left->width - 1);
        const int rightEdge = skylineAt(*j.right, 0);
        // Four picture pixels are eight on screen at scale 2.0.
        EXPECT_LE(std::abs(leftEdge - rightEdge), 4) << j.what;
        // Two empty edges would both give the full height and so differ by 0, passing the check
        // above; this one rules that out.
        EXPECT_LT(leftEdge, j.left->height) << j.what << ": no mountain at the edge";
    }
}

TEST(Images, NumberAtlasesHoldTenDigitCells) {
    struct Atlas {
        const char* name;
        int cell;
    };
    for (const Atlas& a : {Atlas{"number/ingame/f_36x36_00.png", 36}, Atlas{"number/ingame/f_40x40_00.png", 40}}) {
        const Png png = image(a.name);
        ASSERT_TRUE(png.ok) << a.name;
        // Ten cells side by side, so the 36-pixel atlas must be at least 360 wide.
        EXPECT_GE(png.width, a.cell * 10) << a.name;
        EXPECT_GE(png.height, a.cell) << a.name;
        std::vector<std::vector<uint8_t>> cells;
        for (int d = 0; d < 10; ++d) {
            std::vector<uint8_t> alpha;
            int opaque = 0;
            for (int y = 0; y < a.cell; ++y)
                for (int x = 0; x < a.cell; ++x) {
                    // Digit d starts at column d * cell, so digit 3 of the 36-pixel atlas begins
                    // at 108. Only alpha is kept, which makes the comparison one of shape and not
                    // of colour.
                    alpha.push_back(png.alpha(d * a.cell + x, y));
                    opaque += alpha.back() > 128;
                }
            // A twentieth of the cell must be opaque: more than 64 of 1296 pixels at size 36, and
            // more than 80 of 1600 at size 40.
            EXPECT_GT(opaque, a.cell * a.cell / 20) << a.name << " digit " << d << " is empty";
            // Each digit is compared with those before it, so every pair is checked once.
            for (const auto& other : cells) EXPECT_NE(alpha, other) << a.name << " digit " << d << " repeats";
            cells.push_back(alpha);
        }
    }
}

TEST(Images, BannersShareOneSizeUnderTheirFrame) {
    const Png first = image("ad/u_barnal_img_flurrio.png");
    for (const char* name : {"ad/u_barnal_img_vellix.png", "ad/u_barnal_img_dorrim.png"}) {
        const Png png = image(name);
        EXPECT_EQ(png.width, first.width) << name;
        EXPECT_EQ(png.height, first.height) << name;
        EXPECT_TRUE(picturesDiffer(png, first)) << name;
    }
    const Png outline = image("ad/u_barnal_img_outline.png");
    // The outline may be larger than the banner it surrounds but never smaller.
    EXPECT_GE(outline.width, first.width);
    EXPECT_GE(outline.height, first.height);
}

TEST(Images, AnimatedPicturesChangeEveryFrame) {
    struct Sequence {
        const char* prefix;
        int first, last;
    };
    for (const Sequence& s : {Sequence{"images/e_lvup_", 0, 6}, Sequence{"images/u_loding_img_bar_snow_", 0, 7},
                              Sequence{"images/u_loding_img_ring_snow_", 0, 1}}) {
        // Starts at the second picture because each is compared with the one before it; the last
        // number is included, so 0 to 6 gives six comparisons.
        for (int i = s.first + 1; i <= s.last; ++i) {
            // Pads the number to two digits: 3 becomes "images/e_lvup_03.png".
            const auto name = [&](int n) { return std::string(s.prefix) + (n < 10 ? "0" : "") + std::to_string(n) + ".png"; };
            EXPECT_TRUE(picturesDiffer(image(name(i - 1)), image(name(i)))) << name(i - 1) << " = " << name(i);
        }
    }
}

TEST(Images, ResultButtonFacesShareASizeAndDiffer) {
    for (const char* button : {"reward/u_result_btn_restart_", "reward/u_result_btn_freegold_"}) {
        const Png normal = image(std::string(button) + "normal.png");
        const Png pressed = image(std::string(button) + "selected.png");
        // The spelling is part of the file name in the pack and has to match it.
        const Png disabled = image(std::string(button) + "disalble.png");
        ASSERT_TRUE(normal.ok && pressed.ok && disabled.ok) << button;
        // With equal sizes the button does not change its extent when its state changes.
        EXPECT_TRUE(normal.width == pressed.width && normal.width == disabled.width && normal.height == pressed.height &&
                    normal.height == disabled.height)
            << button;
        // All three pairs are compared, since two faces that each differ from the first could
        // still equal one another.
        EXPECT_TRUE(picturesDiffer(normal, pressed) && picturesDiffer(normal, disabled) && picturesDiffer(pressed, disabled))
            << button;
    }
}

}  // namespace
}  // namespace assets_test
