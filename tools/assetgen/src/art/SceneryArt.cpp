/*
 * Paints the game's scenery and several screen pictures with cairo: sky, mountains, trees, cloud,
 * level-up burst, title and loading art, digit atlases, result buttons and banners. paintImage is
 * the single entry point: it matches an asset path to one painter, which returns a new Canvas of
 * fixed pixel size. The mountain painters share the Ridge curve, whose repeat length decides which
 * picture edges meet. titleScreen builds on the sky and mountain painters instead of drawing its
 * own. The painters keep no state between calls, and the scattered details come from fixed
 * arithmetic rather than a random source.
 */
#include "art/SceneryArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "Draw.h"
#include "Palette.h"
#include "art/CharacterRig.h"
#include "art/IconArt.h"
#include "art/WidgetPainter.h"

namespace assetgen {
namespace {

using namespace palette;

// A ridge line that repeats every `period` pixels: a sum of sines whose
// wavelengths divide the period, so the left and right edges meet.
struct Ridge {
    // The line swings around this by at most half the sum of the amplitudes: farRidge, with base
    // 132 and amplitudes 70, 26 and 10, stays between y 79 and 185.
    double base;    // mean height from the top, pixels
    double period;  // pixels
    // Cycle counts must be whole numbers. A fraction would leave the curve at a different height
    // after one period and open a step where the pictures meet.
    std::vector<std::pair<int, double>> waves;  // (cycles per period, amplitude)
    double phase = 0;

    // Returns the y of the ridge line at x, where a smaller y is higher on the canvas. Each wave
    // lifts the line most where its sine crosses zero, which is what makes the peaks sharp and the
    // valleys round.
    double at(double x) const {
        double y = base;
        for (size_t i = 0; i < waves.size(); ++i) {
            // The sine below takes k * x / 2 because |sin| repeats every half turn. Halving the
            // angle gives exactly `first` peaks per period, and x = period lands on the same value
            // as x = 0. The i * 1.7 shift keeps the waves from all peaking at one place.
            const double k = 2 * M_PI * waves[i].first / period;
            // 1 - |sin| folds each wave into sharp peaks, more mountain-like.
            y -= waves[i].second * (0.5 - std::fabs(std::sin(k * x / 2 + phase + i * 1.7)));
        }
        return y;
    }
};

// Leaves a closed path for the caller to fill, from the ridge line down to `bottom`. x0 is where
// on the ridge the canvas's left edge falls, so one ridge can be cut into several pictures.
void ridgePath(cairo_t* cr, const Ridge& ridge, double x0, double width, double bottom) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (int x = 0; x <= width; ++x) cairo_line_to(cr, x, ridge.at(x0 + x));
    cairo_line_to(cr, width, bottom);
    cairo_close_path(cr);
}

// Snow on the upper part of a ridge: the same line, with the snow line a band
// below the crest that follows it.
void snowCaps(cairo_t* cr, const Ridge& ridge, double x0, double width, double depth, const Color& snowColor) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, ridge.at(x0));
    for (int x = 0; x <= width; ++x) cairo_line_to(cr, x, ridge.at(x0 + x));
    // The lower edge is walked right to left so that the two edges form one closed band instead of
    // crossing over.
    for (int x = static_cast<int>(width); x >= 0; --x) {
        const double crest = ridge.at(x0 + x);
        // Snow thickness depends on how far the crest rises above the base: none at or below it,
        // full from 40 pixels up. With base 132, a crest at 112 gives 0.5, so a depth of 22
        // becomes 11 pixels. The ragged edge is scaled the same way, so the band narrows to
        // nothing.
        const double peakness = std::clamp((ridge.base - crest) / 40.0, 0.0, 1.0);
        const double ragged = 2.5 * std::sin(x * 0.37) + 1.5 * std::sin(x * 0.91);
        cairo_line_to(cr, x, crest + (depth * peakness) + ragged * peakness);
    }
    cairo_close_path(cr);
    draw::fill(cr, snowColor);
}

// The night sky, opaque over the whole canvas, so it can serve as the bottom layer of titleScreen.
Canvas sky() {
    Canvas canvas(384, 240);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 384, 240);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 240);
    const std::pair<double, Color> stops[] = {{0, skyTop}, {0.35, skyHigh}, {0.62, skyMid}, {0.82, skyLow}, {1, horizon}};
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so this only drops the one
    // taken at creation.
    cairo_pattern_destroy(p);
    // Fixed star field (the sky is drawn once, not scrolled).
    unsigned seed = 12345;
    // Each star takes two steps of a linear congruential generator, relying on unsigned
    // wraparound, so the field is the same on every run. The low bits of such a generator repeat
    // quickly, hence the shift by 8 before the modulo. Adding a draw from the seed inside the loop
    // would move every later star.
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 384;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 130;
        const double r = 0.4 + ((seed >> 4) % 10) / 12.0;
        draw::circle(cr, x, y, r);
        // Stars fade towards the horizon: alpha is 0.85 at y 0 and about 0.35 at y 129, the lowest
        // a star can be.
        draw::fill(cr, white.withAlpha(0.35 + 0.5 * (1 - y / 130)));
    }
    draw::glow(cr, 300, 48, 34, lamp.withAlpha(0.25));
    draw::circle(cr, 300, 48, 13);
    draw::fillRadial(cr, 296, 44, 16, Color::hex(0xfff6d8), Color::hex(0xf2d9a0));
    // Two darker spots on the moon, sharing the one fill below.
    draw::circle(cr, 293, 51, 2.5);
    draw::circle(cr, 303, 42, 1.8);
    draw::fill(cr, Color::hex(0xe8cf94, 0.7));
    // The centre lies 10 pixels below the canvas, so only the upper part of this glow shows, along
    // the horizon.
    draw::glow(cr, 192, 250, 170, horizonGlow.withAlpha(0.35));
    return canvas;
}

// The period is 768, twice the width of one picture, so both halves are needed before the line
// repeats.
Ridge farRidge() { return {132, 768, {{3, 70}, {7, 26}, {13, 10}}, 0.4}; }

// The far range is one 768-wide panorama split into two pictures, so the pair
// (and each picture after the other) join without a seam.
Canvas farMountains(int half) {
    // `half` is 0 or 1 and selects x 0 to 384 or 384 to 768 of both ridges. The right edge of half
    // 1 reads x 768, which equals x 0, where half 0 begins.
    Canvas canvas(384, 240);
    cairo_t* cr = canvas.cr();
    const Ridge back = {116, 768, {{5, 50}, {11, 18}}, 1.3};
    const Ridge front = farRidge();
    const double x0 = half * 384.0;
    // The back ridge and its snow go first so the front ridge covers their lower parts. Its snow
    // is also fainter, 0.55 against 0.85, which pushes it into the distance.
    ridgePath(cr, back, x0, 384, 240);
    draw::fillVertical(cr, 60, 240, mountainFar.lighter(0.12), mountainFar.darker(0.1));
    snowCaps(cr, back, x0, 384, 16, snowShade.withAlpha(0.55));
    ridgePath(cr, front, x0, 384, 240);
    draw::fillVertical(cr, 70, 240, mountainFar.darker(0.05), mountainNear.lighter(0.05));
    snowCaps(cr, front, x0, 384, 22, snowShade.withAlpha(0.85));
    // A haze band where the range meets the ground.
    cairo_rectangle(cr, 0, 170, 384, 70);
    draw::fillVertical(cr, 170, 240, horizon.withAlpha(0), horizon.withAlpha(0.25));
    return canvas;
}

// Draws three overlapping tiers from the top down, each wider and covering the foot of the one
// above, then the trunk. For a height of 100 the tier tops are 100, 76 and 52 pixels above baseY
// and the widths about 23, 34 and 44.
void pineTree(cairo_t* cr, double x, double baseY, double height, const Color& color) {
    const double w = height * 0.42;
    for (int tier = 0; tier < 3; ++tier) {
        const double top = baseY - height + tier * height * 0.24;
        const double tierW = w * (0.55 + tier * 0.25);
        const double tri[] = {x, top, x + tierW / 2, top + height * 0.42, x - tierW / 2, top + height * 0.42};
        draw::polygon(cr, tri, 3);
        draw::fill(cr, color);
        // The cap is slightly wider than the tier at the same depth, 0.36 of the tier width
        // against about 0.29, so the snow hangs over the sides.
        const double cap[] = {x, top, x + tierW * 0.18, top + height * 0.12, x - tierW * 0.18, top + height * 0.12};
        draw::polygon(cr, cap, 3);
        draw::fill(cr, snow.withAlpha(0.85));
    }
    cairo_rectangle(cr, x - height * 0.04, baseY - height * 0.08, height * 0.08, height * 0.1);
    draw::fill(cr, color.darker(0.3));
}

// Near hills tile every 384 pixels: the ridge has a 384 period and the trees
// are placed by position modulo the width, wrapping round the edges.
Canvas nearMountains() {
    Canvas canvas(384, 240);
    cairo_t* cr = canvas.cr();
    const Ridge ridge = {128, 384, {{2, 64}, {5, 20}, {9, 8}}, 0.9};
    ridgePath(cr, ridge, 0, 384, 240);
    draw::fillVertical(cr, 70, 240, mountainNear.lighter(0.1), iceNight);
    snowCaps(cr, ridge, 0, 384, 26, snow.withAlpha(0.9));
    // A lower, gentler ridge in front, also with period 384. The trees stand on this one.
    const Ridge hills = {176, 384, {{3, 22}, {7, 8}}, 2.1};
    ridgePath(cr, hills, 0, 384, 240);
    draw::fillVertical(cr, 150, 240, snowShade, snowDeep);
    for (int i = 0; i < 14; ++i) {
        const double x = std::fmod(i * 61.0 + 13, 384.0);
        const double h = 26 + (i * 37 % 17);
        // Each tree is drawn three times, one tile apart, so what is cut off at one edge appears
        // at the other. The tree at x 379 reaches just past 384, and its copy at -5 supplies the
        // missing sliver on the left. Height is read at x without the offset, which is the same
        // for all copies. The + 6 plants the foot below the hill line.
        for (double offset : {-384.0, 0.0, 384.0}) pineTree(cr, x + offset, hills.at(x) + 6, h, pine);
    }
    return canvas;
}

// A clump of 3 + variant pines spread evenly from x 24 to 136, with heights from 90 to 139 that
// differ by variant. They share a base line at y 156, which the snow mound drawn last covers.
Canvas trees(int variant) {
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.cr();
    const int count = 3 + variant;
    for (int i = 0; i < count; ++i) {
        const double x = 24 + i * (112.0 / std::max(1, count - 1));
        const double h = 90 + ((i * 29 + variant * 13) % 50);
        pineTree(cr, x, 156, h, pine.lighter(0.08 * (i % 2)));
    }
    draw::ellipse(cr, 80, 156, 78, 6);
    draw::fill(cr, snow.withAlpha(0.9));
    return canvas;
}

Canvas sceneryCloud() {
    Canvas canvas(256, 112);
    cairo_t* cr = canvas.cr();
    struct Puff {
        double x, y, r;
    };
    // All puffs are gathered into one path and filled once. The fill is translucent, so filling
    // them one by one would show darker overlaps and restart the gradient in each.
    const Puff puffs[] = {{48, 70, 30}, {92, 50, 40}, {144, 44, 44}, {192, 60, 34}, {222, 78, 22}, {120, 80, 32}};
    for (const Puff& p : puffs) draw::circle(cr, p.x, p.y, p.r);
    // Lit from below by the low sun, cool on top.
    draw::fillVertical(cr, 4, 110, Color::hex(0xe9e4ff, 0.95), Color::hex(0xf6b7b0, 0.9));
    for (const Puff& p : puffs) draw::glow(cr, p.x - p.r * 0.3, p.y - p.r * 0.4, p.r * 0.8, white.withAlpha(0.35));
    return canvas;
}

// One frame of the burst. index runs from 0 to 6, giving t from 0 to 1; the caller caps it, since
// a larger value would push the scale and alpha beyond their intended range.
Canvas levelUpBurst(int index) {
    Canvas canvas(360, 160);
    cairo_t* cr = canvas.cr();
    const double t = index / 6.0;
    // The text grows past full size and then settles: 0.4 at frame 0, about 1.06 at frame 4, 1.08
    // at frame 5 and exactly 1 at frame 6.
    const double pop = t < 0.7 ? 0.4 + 0.6 * (t / 0.7) * 1.15 : 1.15 - 0.15 * ((t - 0.7) / 0.3);
    draw::glow(cr, 180, 80, 60 + 110 * t, lamp.withAlpha(0.55));
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays that move outward, lengthen from 20 to 80 and turn by half a radian over
        // the run. Their y is halved below so the ring is a flat ellipse that fits the wide
        // canvas.
        const double a = i * M_PI / 8 + t * 0.5, r0 = 30 + 30 * t, r1 = r0 + 20 + 60 * t;
        draw::line(cr, 180 + std::cos(a) * r0, 80 + std::sin(a) * r0 * 0.5, 180 + std::cos(a) * r1,
                   80 + std::sin(a) * r1 * 0.5, white.withAlpha(0.5 + 0.4 * t), 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 180, 80);
    cairo_scale(cr, pop, pop);
    draw::TextStyle style;
    style.size = 50;
    style.fill = lamp.lighter(0.3);
    style.outline = ink;
    style.outlineWidth = 6;
    style.shadow = ember;
    style.shadowDy = 5;
    draw::text(cr, "LEVEL UP!", 0, 0, style);
    cairo_restore(cr);
    // Each frame adds one star, alternating between the bottom and top edges, so frame 0 has none
    // and frame 6 has six.
    for (int i = 0; i < index; ++i) {
        draw::star(cr, 30 + i * 50, (i % 2) ? 24 : 138, 9, 3.5, 5, i);
        draw::fillAndOutline(cr, lamp, ink, 2);
    }
    return canvas;
}

Canvas makerLogo() {
    Canvas canvas(384, 240);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 384, 240);
    draw::fillVertical(cr, 0, 240, skyTop, skyHigh);
    draw::glow(cr, 192, 96, 80, ice.withAlpha(0.35));
    draw::snowflake(cr, 192, 96, 46, white, 6);
    draw::circle(cr, 192, 96, 56);
    draw::stroke(cr, ice, 3);
    draw::TextStyle style;
    style.size = 30;
    style.outline = ink;
    style.outlineWidth = 3;
    draw::text(cr, "FLURRIO", 192, 184, style);
    style.size = 12;
    style.outlineWidth = 0;
    style.fill = snowShade;
    draw::text(cr, "GAMES", 192, 210, style);
    return canvas;
}

// The loading screen: sky, mountains, the four runners mid-stride, the title.
Canvas titleScreen() {
    Canvas canvas = sky();
    cairo_t* cr = canvas.cr();
    // Layers go from far to near. The near hills are shifted down 22 pixels, which leaves more of
    // the far range visible, and the ground strip then covers everything from y 190.
    canvas.paint(farMountains(0), 0, 0);
    canvas.paint(nearMountains(), 0, 22);
    cairo_rectangle(cr, 0, 190, 384, 50);
    draw::fillVertical(cr, 190, 240, snow, snowShade);
    draw::line(cr, 0, 190, 384, 190, white, 2);
    const char* runners[] = {"ulgar", "wendo", "keffa", "tavo"};
    for (int i = 0; i < 4; ++i) {
        const CharacterLook* look = lookFor(runners[i]);
        // A runner without a look is skipped and leaves a gap; the others keep their places.
        if (!look) continue;
        cairo_save(cr);
        cairo_translate(cr, 66 + i * 66, 136 + (i % 2) * 4);
        cairo_scale(cr, 0.8, 0.8);
        // Each runner takes a different one of four run poses, so they are not in step. The save
        // and restore around it keep the offset and scale from carrying over to the next.
        drawCharacter(cr, *look, runPose(i, 4));
        cairo_restore(cr);
    }
    draw::TextStyle style;
    style.size = 44;
    style.fill = Color::hex(0xfff3d6);
    style.outline = ink;
    style.outlineWidth = 5;
    style.shadow = iceDeep;
    style.shadowDy = 4;
    draw::text(cr, "FLURRIO", 192, 44, style);
    // The style is reused, so anything not set again here, such as the ink outline colour, carries
    // over from the first word.
    style.size = 26;
    style.fill = lamp;
    style.outlineWidth = 4;
    style.shadow = ember;
    style.shadowDy = 3;
    draw::text(cr, "RUNNER", 192, 86, style);
    return canvas;
}

Canvas caption(int w, int h, const std::string& text) {
    Canvas canvas(w, h);
    widgets::words(canvas.cr(), w, h, text, snow);
    return canvas;
}

// Shared by barFrame and barFill, which must stay the same size to line up when laid over each
// other.
constexpr int kBarW = 418, kBarH = 30;

Canvas barFrame() {
    Canvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.cr();
    // The inset of 1.5 is half the 3 pixel border, so the stroke ends exactly at the canvas edge
    // instead of being cut.
    draw::roundedRect(cr, 1.5, 1.5, kBarW - 3, kBarH - 3, (kBarH - 3) / 2.0);
    draw::fill(cr, ink.withAlpha(0.75), true);
    draw::stroke(cr, snow, 3);
    return canvas;
}

// The fill: the same size as the frame, its colour inset so it sits inside
// the frame's border whatever share of it is shown.
Canvas barFill() {
    Canvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.cr();
    // The frame's border covers the outer 3 pixels, so an inset of 5 leaves a 2 pixel gap between
    // border and fill.
    draw::roundedRect(cr, 5, 5, kBarW - 10, kBarH - 10, (kBarH - 10) / 2.0);
    draw::fillVertical(cr, 5, kBarH - 5, ice.lighter(0.3), iceMid, true);
    cairo_save(cr);
    // Uses the path kept by the fill above, so the stripes cannot spill past the rounded ends. The
    // restore after the loop lifts the clip for the highlight line.
    cairo_clip(cr);
    for (int x = -20; x < kBarW; x += 22) {
        const double stripe[] = {double(x), 5, x + 10.0, 5, x + 0.0, kBarH - 5.0, x - 10.0, kBarH - 5.0};
        draw::polygon(cr, stripe, 4);
        draw::fill(cr, white.withAlpha(0.25));
    }
    cairo_restore(cr);
    draw::line(cr, 14, 9, kBarW - 14, 9, white.withAlpha(0.6), 2);
    return canvas;
}

// A snowball rolling along: the flake on it turns a step each frame.
Canvas rollingSnow(int index, double turnsPerFrame) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 24, 24, 24, white.withAlpha(0.4));
    draw::circle(cr, 24, 24, 15);
    draw::fillRadial(cr, 19, 18, 20, white, snowShade, true);
    draw::stroke(cr, ink, 2);
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    // Only the flake turns. The ball and its shading are drawn before the rotation, so the light
    // stays on the upper left.
    cairo_rotate(cr, index * turnsPerFrame * 2 * M_PI);
    draw::snowflake(cr, 0, 0, 10, iceMid, 2);
    cairo_restore(cr);
    return canvas;
}

Canvas ringOuter() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    draw::circle(cr, 64, 64, 58);
    // The dark stroke reaches 58 + 6 = 64, the canvas edge. The light stroke on the same path is
    // narrower, leaving 3.5 pixels of dark on each side.
    draw::stroke(cr, ink.withAlpha(0.8), 12, true);
    draw::stroke(cr, snow, 5);
    return canvas;
}

Canvas ringInner() {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Eight separate arcs that grow from alpha 0.25 to 0.88 around the circle, so the ring looks
    // like a tail chasing its head when it is turned.
    for (int i = 0; i < 8; ++i) {
        cairo_new_sub_path(cr);
        const double a = i * M_PI / 4;
        cairo_arc(cr, 48, 48, 40, a, a + 0.45);
        draw::stroke(cr, ice.withAlpha(0.25 + 0.09 * i), 7);
    }
    return canvas;
}

// Index 0 is the large upright flake; any other index gives a smaller one turned by 30 degrees.
Canvas twinkle(int index) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 24, 24, index ? 20 : 24, ice.withAlpha(0.5));
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, index ? M_PI / 6 : 0);
    draw::snowflake(cr, 0, 0, index ? 12 : 15, white, 2.5);
    cairo_restore(cr);
    return canvas;
}

// Digits 0-9 in one row of square cells, for the HUD number atlases.
Canvas digitAtlas(int cell, const Color& fill, const Color& shadow) {
    Canvas canvas(cell * 10, cell);
    cairo_t* cr = canvas.cr();
    draw::TextStyle style;
    style.size = cell * 0.86;
    style.fill = fill;
    style.outline = ink;
    style.outlineWidth = cell * 0.07;
    style.shadow = shadow;
    style.shadowDy = cell * 0.05;
    // The numbers step one whole cell per digit: a digit drawn at its font
    // width would leave a gap as wide as itself, so each is widened to fill
    // most of its cell and the digits read as one number.
    constexpr double WIDEN = 1.45;
    for (int d = 0; d < 10; ++d) {
        cairo_save(cr);
        // The origin moves to the middle of the cell before scaling, so the digit widens equally
        // to both sides. In the 36 pixel atlas, digit 7 is centred at x 7 * 36 + 18 = 270.
        cairo_translate(cr, d * cell + cell / 2.0, 0);
        cairo_scale(cr, WIDEN, 1);
        draw::text(cr, std::string(1, static_cast<char>('0' + d)), 0, cell / 2.0 - cell * 0.03, style);
        cairo_restore(cr);
    }
    return canvas;
}

Canvas meterSign() {
    Canvas canvas(30, 36);
    draw::TextStyle style;
    style.size = 26;
    style.fill = ice.lighter(0.4);
    style.outline = ink;
    style.outlineWidth = 2.5;
    style.shadow = iceDeep;
    style.shadowDy = 1.8;
    draw::text(canvas.cr(), "m", 15, 20, style);
    return canvas;
}

// A shared button with a second, smaller icon at its upper right. The badge moves down 3 pixels on
// the pressed face, and Icon::None leaves it out.
Canvas resultButton(Tone tone, Face face, Icon icon, Icon badge) {
    Canvas canvas(150, 60);
    cairo_t* cr = canvas.cr();
    widgets::button(cr, 150, 60, tone, face, icon, false);
    if (badge != Icon::None)
        drawIcon(cr, badge, 112, 22 + (face == Face::Pressed ? 3 : 0), 26, face == Face::Disabled);
    return canvas;
}

// Matches these exact letters anywhere in the path, so the spelling here has to follow the asset
// names. A path with neither part gets the normal face.
Face faceFromName(const std::string& path) {
    if (path.find("_selected") != std::string::npos) return Face::Pressed;
    if (path.find("_disalble") != std::string::npos) return Face::Disabled;
    return Face::Normal;
}

// The carousel sits between the quest board (top 349) and the top bar (from 424),
// centred at y 397: 54 points tall fits between them.
constexpr int kBannerW = 380, kBannerH = 54;

Canvas banner(const std::string& title, const Color& top, const Color& bottom, Icon icon) {
    Canvas canvas(kBannerW, kBannerH);
    cairo_t* cr = canvas.cr();
    draw::roundedRect(cr, 0, 0, kBannerW, kBannerH, 10);
    draw::fillVertical(cr, 0, kBannerH, top, bottom);
    const double mid = kBannerH / 2.0;
    for (int i = 0; i < 9; ++i) draw::snowflake(cr, 20 + i * 44, (i % 2) ? 12 : kBannerH - 12, 5, white.withAlpha(0.3), 1.2);
    draw::circle(cr, 32, mid, 20);
    draw::fillAndOutline(cr, bottom.darker(0.25), ink, 2);
    drawIcon(cr, icon, 32, mid, 28);
    draw::TextStyle style;
    // The title starts at x 64, right of the icon disc, and the 230 pixel limit ends it at 294,
    // just before the tag that begins at 296.
    style.size = draw::fitTextSize(cr, title, 26, 230);
    style.align = 0;
    style.outline = ink;
    style.outlineWidth = 2.6;
    draw::text(cr, title, 64, mid, style);
    // A "play" tag on the right invites the tap.
    draw::roundedRect(cr, kBannerW - 84, mid - 13, 70, 26, 13);
    draw::fillAndOutline(cr, lamp, ink, 2);
    drawIcon(cr, Icon::Play, kBannerW - 49, mid, 17);
    return canvas;
}

Canvas bannerOutline() {
    // The extra 4 pixels leave a 2 pixel margin on each side, so the rectangle has the banner's
    // own size and the dark stroke just reaches the canvas edge.
    Canvas canvas(kBannerW + 4, kBannerH + 4);
    cairo_t* cr = canvas.cr();
    draw::roundedRect(cr, 2, 2, kBannerW, kBannerH, 11);
    draw::stroke(cr, ink, 4, true);
    draw::stroke(cr, snow, 2);
    return canvas;
}

// Reads the two characters before a four-character extension: "a_07.png" gives 7. A path that is
// too short or has no digits there gives 0, the same as a real "00", so the result is between 0
// and 99.
int trailingIndex(const std::string& path) {
    // "..._NN.png" -> NN
    if (path.size() < 7) return 0;
    const std::string digits = path.substr(path.size() - 6, 2);
    // The casts matter because isdigit is undefined for negative values, which a plain char can
    // hold.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1]))) return 0;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

}  // namespace

// Chooses the painter by path and returns nullopt for a path it does not know. Whole names are
// compared with ==; rfind(prefix, 0) == 0 tests only the start, so numbered or multi-state
// families share one line. No path fits two branches, so their order is free.
std::optional<Canvas> paintImage(const std::string& path) {
    if (path == "images/b_ice_sky_00.png") return sky();
    if (path == "images/b_ice_mountain_b_00.png") return farMountains(0);
    if (path == "images/b_ice_mountain_b_01.png") return farMountains(1);
    if (path == "images/b_ice_mountain_a_00.png") return nearMountains();
    if (path == "images/b_ice_cloud_00.png") return sceneryCloud();
    if (path.rfind("images/b_ice_tree_", 0) == 0) return trees(trailingIndex(path));
    if (path.rfind("images/e_lvup_", 0) == 0) return levelUpBurst(std::min(6, trailingIndex(path)));
    if (path == "images/u_title_img_logo.png") return makerLogo();
    if (path == "images/u_title_img_title.png") return titleScreen();
    if (path == "images/u_loding_img_bar_korvaneent.png") return caption(204, 18, "NOW LOADING...");
    if (path == "images/u_loding_img_bar_out.png") return barFrame();
    if (path == "images/u_loding_img_bar_inner.png") return barFill();
    // An eighth of a turn per frame: picture 02 shows the flake a quarter turn round, and eight
    // frames complete the roll.
    if (path.rfind("images/u_loding_img_bar_snow_", 0) == 0) return rollingSnow(trailingIndex(path), 1.0 / 8);
    if (path == "images/u_loding_img_ring_out.png") return ringOuter();
    if (path == "images/u_loding_img_ring_inner.png") return ringInner();
    if (path.rfind("images/u_loding_img_ring_snow_", 0) == 0) return twinkle(trailingIndex(path));
    if (path == "number/ingame/f_36x36_00.png") return digitAtlas(36, ice.lighter(0.4), iceDeep);
    if (path == "number/ingame/f_40x40_00.png") return digitAtlas(40, lamp, ember);
    if (path == "number/ingame/u_ingame_img_distance_00.png") return meterSign();
    if (path.rfind("reward/u_result_btn_restart_", 0) == 0)
        return resultButton(Tone::Green, faceFromName(path), Icon::Restart, Icon::Potion);
    if (path.rfind("reward/u_result_btn_freegold_", 0) == 0)
        return resultButton(Tone::Gold, faceFromName(path), Icon::Video, Icon::Coin);
    if (path == "ad/u_barnal_img_flurrio.png") return banner("FLURRIO RUNNER", iceMid, iceDeep, Icon::Snowflake);
    if (path == "ad/u_barnal_img_vellix.png") return banner("VELLIX", Color::hex(0x9a6fe0), skyHigh, Icon::Star);
    if (path == "ad/u_barnal_img_dorrim.png") return banner("DORRIM", amber, ember.darker(0.2), Icon::Person);
    if (path == "ad/u_barnal_img_outline.png") return bannerOutline();
    return std::nullopt;
}

}  // namespace assetgen
