/*
 * Settles where the demo's pictures, sheets and fonts come from and gives back their names in one
 * struct. A pack folder is taken when the files checked in it are all there. Otherwise a temporary
 * folder is made, and a sheet, two pictures and a digit font are drawn pixel by pixel and written
 * into it, each drawing step also filling in the names it is responsible for. The caller receives
 * the struct only after every step has succeeded, and from then on must hand it back for release
 * so that the temporary folder goes away.
 */
#include "DemoAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"

namespace frostdemo {

namespace fs = std::filesystem;
using frost::ui::ImageSource;

namespace {

// ---------------------------------------------------------------- the pack

DemoAssets packAssets(const std::string& dir) {
    // Only names are filled in here and the disk is not touched, so packIsComplete can use the
    // result as its list of files to look for.
    DemoAssets a;
    a.root = dir;
    a.fromPack = true;
    a.sheet = "plist/o_item.plist";
    a.sheetFrames = {"o_item_coin_bronze_00.png", "o_item_coin_silver_00.png", "o_item_coin_gold_00.png",
                     "o_item_coin_zem_00.png", "o_item_magnet_00.png"};
    a.animationSheet = "plist/c_tavo.plist";
    // The index goes straight after a literal zero, which gives two-digit names only for indices
    // up to 9.
    for (int i = 0; i < 8; ++i) a.animationFrames.push_back("c_tavo_strong_run_0" + std::to_string(i) + ".png");
    a.panelSheet = "plist/ui/u_lobby.plist";
    a.panel = "u_main_img_outline.png";
    a.panelSource = ImageSource::FRAME;
    a.buttonSheet = "plist/ui/u_lobby.plist";
    a.buttonNormal = "u_main_btn_start_normal.png";
    a.buttonPressed = "u_main_btn_start_selected.png";
    a.buttonDisabled = "u_main_btn_start_disalble.png";
    a.buttonSource = ImageSource::FRAME;
    a.buttonIconHalfWidth = 28;  // the start button's play mark, 56 of its 320 pixels
    // The row buttons have no sheet field of their own, so their frames must be in one of the four
    // sheets named above.
    a.rowButtonNormal = "u_main_btn_plus_normal.png";
    a.rowButtonPressed = "u_main_btn_plus_selected.png";
    a.barPicture = "images/u_loding_img_bar_inner.png";
    a.clipPicture = "images/b_ice_sky_00.png";
    a.ttfFont = "fonts/SeoulNamsan.ttf";
    a.bitmapFont = "number/f_32x32_a.fnt";
    a.bitmapText = "12345";
    return a;
}

// Looks for files only, not for the frames inside the sheets. The button sheet is not in the list
// because packAssets gives it the same file as the panel; if the two ever differ, it has to be
// added. The first missing file is logged and ends the search, while an empty folder name is
// turned down without a log line.
bool packIsComplete(const std::string& dir) {
    if (dir.empty()) return false;
    const DemoAssets a = packAssets(dir);
    for (const std::string& file : {a.sheet, a.animationSheet, a.panelSheet, a.barPicture, a.clipPicture, a.ttfFont,
                                    a.bitmapFont}) {
        // With an error code, a path that can't be examined counts as missing instead of throwing.
        std::error_code error;
        if (!fs::is_regular_file(fs::path(dir) / file, error)) {
            frost::log("frost_demo: the asset pack at %s has no %s; drawing own assets", dir.c_str(), file.c_str());
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- drawing own assets

struct Rgba {
    uint8_t r, g, b, a;
};

// A straight-alpha RGBA picture, top row first.
class Canvas {
public:
    // Zeroed pixels have zero alpha, so whatever is not drawn on stays transparent.
    Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width * height * 4), 0) {}

    // Points outside the picture are dropped, so the shapes below may overhang its edges. A pixel
    // is replaced, alpha included, and never blended: what is drawn later wins. On a canvas 256
    // wide, pixel (2, 1) starts at byte (256 + 2) * 4 = 1032.
    void put(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* p = &pixels_[size_t((y * width_ + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    void fill(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) put(i, j, c);
    }
    // The four bands lie inside the box, so a frame drawn with the same box as a fill covers the
    // fill's rim.
    void frame(int x, int y, int w, int h, int thickness, Rgba c) {
        fill(x, y, w, thickness, c);
        fill(x, y + h - thickness, w, thickness, c);
        fill(x, y, thickness, h, c);
        fill(x + w - thickness, y, thickness, h, c);
    }
    // Measures from pixel centres, hence the half added to each index. With centre 16 and radius
    // 15.5, column 0 is at least 15.5 across and 0.5 down from the centre, about 15.51 away, and
    // stays clear; columns 1 to 30 are reached.
    void disc(float cx, float cy, float radius, Rgba c) {
        for (int j = int(cy - radius); j <= int(cy + radius); ++j)
            for (int i = int(cx - radius); i <= int(cx + radius); ++i)
                if (std::hypot(i + 0.5f - cx, j + 0.5f - cy) <= radius) put(i, j, c);
    }
    bool save(const std::string& path) const {
        const auto png = frost::Image::encodePng(pixels_.data(), width_, height_, false);
        return !png.empty() && frost::FileSystem::instance()->writeData(path, png.data(), png.size());
    }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// Position and size in sheet pixels, counted from the top left; the name is the key the frame is
// later looked up by.
struct FrameBox {
    std::string name;
    int x, y, w, h;
};

// A format-2 property-list sheet of untrimmed, unrotated frames.
std::string sheetPlist(const std::vector<FrameBox>& frames, const std::string& texture) {
    // Names go into the XML as they are, so they must not contain characters such as < or &. A
    // frame at (44, 40) of 40 x 40 becomes {{44,40},{40,40}}, and its size is written again as the
    // source size because nothing was trimmed.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const FrameBox& f : frames) {
        const std::string size = "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}";
        text += "<key>" + f.name + "</key><dict><key>frame</key><string>{{" + std::to_string(f.x) + "," +
                std::to_string(f.y) + "}," + size + "}</string><key>offset</key><string>{0,0}</string>" +
                "<key>rotated</key><false/><key>sourceSize</key><string>" + size + "</string></dict>\n";
    }
    text += "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
            texture + "</string></dict>\n</dict>\n</plist>\n";
    return text;
}

// Every shape is drawn and its box recorded side by side, and the plist is made from those boxes
// at the end. Moving a shape therefore means changing both its drawing calls and its box. Coins
// start at row 0, runners at 40, the panel and buttons at 100, the small row buttons at 160.
bool drawSheet(const std::string& dir, DemoAssets& a) {
    Canvas sheet(256, 256);
    std::vector<FrameBox> frames;
    const Rgba coins[] = {{205, 127, 50, 255}, {192, 192, 200, 255}, {255, 200, 40, 255}, {80, 220, 255, 255},
                          {230, 60, 80, 255}};
    for (int i = 0; i < 5; ++i) {
        // Cells of 32 pixels every 36 leave four clear columns between neighbouring coins.
        const int x = i * 36;
        // The larger dark disc has to come first: the coloured one covers its middle and leaves a
        // rim 2.5 pixels wide.
        sheet.disc(x + 16.0f, 16.0f, 15.5f, {40, 30, 20, 255});
        sheet.disc(x + 16.0f, 16.0f, 13.0f, coins[i]);
        frames.push_back({"coin_" + std::to_string(i), x, 0, 32, 32});
        a.sheetFrames.push_back(frames.back().name);
    }
    // A runner: a body whose legs swing over six frames.
    for (int i = 0; i < 6; ++i) {
        const int x = i * 44, y = 40;
        sheet.fill(x + 12, y + 4, 16, 20, {250, 250, 250, 255});
        sheet.fill(x + 15, y + 8, 4, 4, {20, 20, 60, 255});
        // Gives 0, 4, 8, 8, 4, 0 over the six frames. Half of it moves each leg inwards, at most 4
        // pixels, and since the last frame equals the first the loop closes without a jump.
        const int swing = (i < 3 ? i : 5 - i) * 4;
        sheet.fill(x + 12 + swing / 2, y + 24, 5, 14, {90, 160, 255, 255});
        sheet.fill(x + 23 - swing / 2, y + 24, 5, 14, {60, 110, 220, 255});
        frames.push_back({"runner_" + std::to_string(i), x, y, 40, 40});
        a.animationFrames.push_back(frames.back().name);
    }
    // Panel and buttons.
    sheet.fill(0, 100, 48, 48, {40, 70, 120, 230});
    sheet.frame(0, 100, 48, 48, 6, {230, 240, 255, 255});
    frames.push_back({"panel", 0, 100, 48, 48});
    const Rgba looks[] = {{60, 170, 90, 255}, {250, 200, 60, 255}, {120, 120, 120, 255}};
    const char* lookNames[] = {"button_normal", "button_pressed", "button_disabled"};
    for (int i = 0; i < 3; ++i) {
        const int x = 52 + i * 64;
        sheet.fill(x, 100, 60, 40, looks[i]);
        sheet.frame(x, 100, 60, 40, 3, {255, 255, 255, 255});
        frames.push_back({lookNames[i], x, 100, 60, 40});
    }
    sheet.fill(0, 160, 28, 28, {255, 140, 40, 255});
    // Two crossing bars, each centred in the 28 pixel square: 11 + 6 + 11 one way and 6 + 16 + 6
    // the other.
    sheet.fill(11, 166, 6, 16, {255, 255, 255, 255});
    sheet.fill(6, 171, 16, 6, {255, 255, 255, 255});
    frames.push_back({"plus_normal", 0, 160, 28, 28});
    sheet.fill(32, 160, 28, 28, {255, 220, 120, 255});
    frames.push_back({"plus_pressed", 32, 160, 28, 28});

    a.sheet = a.animationSheet = a.panelSheet = a.buttonSheet = "demo_sheet.plist";
    a.panel = "panel";
    a.panelSource = ImageSource::FRAME;
    // The stretchable middle: 8 + 32 + 8 makes the panel's 48 pixels. The rim is 6 thick and so
    // lies wholly in the 8 pixel borders.
    a.panelInsets = frost::Rect(8, 8, 32, 32);
    a.buttonNormal = lookNames[0];
    a.buttonPressed = lookNames[1];
    a.buttonDisabled = lookNames[2];
    a.buttonSource = ImageSource::FRAME;
    a.rowButtonNormal = "plus_normal";
    a.rowButtonPressed = "plus_pressed";
    return sheet.save(dir + "/demo_sheet.png") &&
           frost::FileSystem::instance()->writeText(dir + "/demo_sheet.plist", sheetPlist(frames, "demo_sheet.png"));
}

bool drawPictures(const std::string& dir, DemoAssets& a) {
    Canvas bar(200, 20);
    // One column at a time, red rises from 60 to 159 and green falls from 200 to 134, so both stay
    // within a byte.
    for (int x = 0; x < 200; ++x) bar.fill(x, 0, 1, 20, {uint8_t(60 + x / 2), uint8_t(200 - x / 3), 255, 255});
    bar.frame(0, 0, 200, 20, 2, {255, 255, 255, 255});
    Canvas stripes(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            stripes.put(x, y, ((x + y) / 16) % 2 ? Rgba{240, 240, 255, 255} : Rgba{80, 140, 230, 255});
    a.barPicture = "demo_bar.png";
    a.clipPicture = "demo_stripes.png";
    return bar.save(dir + "/demo_bar.png") && stripes.save(dir + "/demo_stripes.png");
}

// Digits 0-9 in a 3 x 5 pixel pattern each, drawn 5 times as large.
bool drawDigitFont(const std::string& dir, DemoAssets& a) {
    // Each string holds five rows of three, top row first, with 1 for a painted cell.
    static const char* patterns[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                       "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                       "111101111101111", "111101111001111"};
    constexpr int scale = 5, advance = 18;
    Canvas page(256, 32);
    std::string fnt =
        "info face=\"DemoDigits\" size=25\ncommon lineHeight=30 base=27 scaleW=256 scaleH=32 pages=1\n"
        "page id=0 file=\"demo_digits.png\"\nchars count=10\n";
    for (int d = 0; d < 10; ++d) {
        // Digits are 15 wide and 18 apart, which leaves 3 clear columns. The last one covers
        // columns 163 to 177, well inside the 256 wide page.
        const int x0 = d * advance + 1;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (patterns[d][row * 3 + col] == '1')
                    page.fill(x0 + col * scale, 1 + row * scale, scale, scale, {255, 230, 120, 255});
        // The id is the character code, so digit 3 is written as 51. Position and size must match
        // what was painted above: 3 x 5 cells at scale 5 are 15 x 25.
        fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(x0) +
               " y=1 width=15 height=25 xoffset=0 yoffset=2 xadvance=" + std::to_string(advance) + " page=0\n";
    }
    a.bitmapFont = "demo_digits.fnt";
    a.bitmapText = "12345";
    return page.save(dir + "/demo_digits.png") && frost::FileSystem::instance()->writeText(dir + "/demo_digits.fnt", fnt);
}

std::string makeTemporaryFolder() {
    // mkdtemp replaces the six X's in this very string, so after success it holds the path of a
    // new folder that no other run shares.
    std::string pattern = (fs::temp_directory_path() / "frostdemo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

}  // namespace

// On failure `out` is left as it was, and a folder already made is removed again.
bool prepareAssets(const std::string& packDir, bool forceOwn, DemoAssets& out) {
    if (!forceOwn && packIsComplete(packDir)) {
        out = packAssets(packDir);
        return true;
    }
    const std::string dir = makeTemporaryFolder();
    if (dir.empty()) {
        frost::log("frost_demo: no temporary folder for the demo's own assets");
        return false;
    }
    // fromPack stays false and the root is set before anything is drawn; releaseAssets needs both
    // to clear up after a drawing step that fails halfway.
    DemoAssets a;
    a.root = dir;
    // The TrueType labels fall back to the default font when this one is missing.
    a.ttfFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!drawSheet(dir, a) || !drawPictures(dir, a) || !drawDigitFont(dir, a)) {
        frost::log("frost_demo: the demo's own assets could not be written to %s", dir.c_str());
        releaseAssets(a);
        return false;
    }
    out = a;
    return true;
}

// The fromPack test is what keeps a real pack from being deleted. Errors during removal are
// ignored, and a second call finds nothing left to remove.
void releaseAssets(const DemoAssets& assets) {
    if (assets.fromPack || assets.root.empty()) return;
    std::error_code error;
    fs::remove_all(assets.root, error);
}

}  // namespace frostdemo
