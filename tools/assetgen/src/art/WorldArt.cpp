/*
 * Paints the game world's tiles, the spring, coins and power-ups as vector drawings, each on a new
 * canvas of fixed size. The two public functions at the end choose a painter by the requested stem
 * and return nullopt when no name fits. Painters work back to front, so the order of drawing calls
 * decides what covers what. Ground and platform tiles share the block outline, the snow cap and
 * the hash, which keeps their look consistent. No state survives a call: the same request gives
 * the same picture.
 */
#include "art/WorldArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameEdges.h"
#include "Palette.h"
#include "art/IconArt.h"

namespace assetgen {
namespace {

using namespace palette;

// The numeric values also feed hash01 as a seed, so reordering these entries moves the cracks,
// icicles and sparkles.
enum class Edge { Left, Middle, Right };

// The marker may sit anywhere in the stem, and the first match in the order left, middle, right
// wins.
std::optional<Edge> edgeOf(const std::string& stem) {
    if (stem.find("_left") != std::string::npos) return Edge::Left;
    if (stem.find("_middle") != std::string::npos) return Edge::Middle;
    if (stem.find("_right") != std::string::npos) return Edge::Right;
    return std::nullopt;
}

// Deterministic scatter: the same tile always gets the same cracks and sparkles.
double hash01(int a, int b) {
    // The sums are unsigned so that overflow wraps around by definition; signed overflow would be
    // undefined. The low 16 bits divided by 65535 give a value from 0 to 1, both ends included.
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

// The outline of a block whose open sides continue into the next tile: edges
// are rounded only where the ground ends.
void blockPath(cairo_t* cr, double w, double top, double bottom, Edge edge, double radius) {
    // A closed side is inset by 1.5 so its 2-pixel outline, reaching from 0.5 to 2.5, stays on the
    // canvas. An open side lies 2 pixels outside, so its outline is cut off and no seam shows
    // between tiles. With w = 48 a middle tile runs from -2 to 50.
    const double left = edge == Edge::Left ? 1.5 : -2;
    const double right = edge == Edge::Right ? w - 1.5 : w + 2;
    const double rl = edge == Edge::Left ? radius : 0;
    const double rr = edge == Edge::Right ? radius : 0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left, top + rl);
    // Cairo's y axis points down, so growing angles turn clockwise on screen: this arc goes from
    // the left side up to the top edge, and the one below from the top to the right side.
    if (rl > 0) cairo_arc(cr, left + rl, top + rl, rl, M_PI, 3 * M_PI / 2);
    cairo_line_to(cr, right - rr, top);
    if (rr > 0) cairo_arc(cr, right - rr, top + rr, rr, -M_PI / 2, 0);
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
}

// The snow cap: a soft band with drips that hang over the edge of the block.
void snowCap(cairo_t* cr, double w, double top, double depth, Edge edge, int seed) {
    const double left = edge == Edge::Left ? 0 : -2;
    const double right = edge == Edge::Right ? w : w + 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, top + 4);
    cairo_curve_to(cr, left, top - 1, left + 4, top - 2, left + 8, top - 2);
    cairo_line_to(cr, right - 8, top - 2);
    cairo_curve_to(cr, right - 4, top - 2, right, top - 1, right, top + 4);
    // Drips, placed so the middle tile's pattern repeats every 48 pixels.
    const int drips = 3;
    // The path arrives at the right end, so the drips are laid from right to left. The loop runs
    // drips + 1 times: on a middle tile (-2 to 50) the tips lie at x = 43.5, 30.5, 17.5 and 4.5.
    // Each hangs 3 to 7 pixels below the band.
    for (int i = drips; i >= 0; --i) {
        const double x = right - (right - left) * (drips - i + 0.5) / (drips + 1);
        const double d = depth + 3 + 4 * hash01(seed, i);
        cairo_curve_to(cr, x + 5, top + depth, x + 3, top + d, x, top + d);
        cairo_curve_to(cr, x - 3, top + d, x - 5, top + depth, x - 8, top + depth);
    }
    cairo_line_to(cr, left, top + depth);
    cairo_close_path(cr);
    draw::fillVertical(cr, top - 2, top + depth + 6, snow, snowShade, true);
    draw::stroke(cr, ink, 1.6);
    draw::line(cr, left + 6, top + 1.5, right - 6, top + 1.5, white, 1.4);
}

// The body comes first, then the details inside it, then the snow, which covers the block's top
// edge. The outline's bottom at 170 lies below the 168-pixel canvas, so no line closes the tile
// underneath.
Canvas groundTile(Edge edge) {
    Canvas canvas(48, 168);
    cairo_t* cr = canvas.cr();
    blockPath(cr, 48, 4, 170, edge, 8);
    draw::fillVertical(cr, 4, 168, iceMid, iceNight, true);
    draw::stroke(cr, ink, 2);
    // Strata and cracks in the ice.
    cairo_save(cr);
    // The outline is built a second time because the stroke above used up the path, and the clip
    // needs one. Save and restore limit the clip to the strata and cracks; otherwise it would cut
    // the snow cap, which starts 2 pixels above the block.
    blockPath(cr, 48, 4, 170, edge, 8);
    cairo_clip(cr);
    // Bands lie at y = 34, 62, 90, 118 and 146. Each curve begins and ends at the same height just
    // outside the tile, so the layers carry on into the neighbour.
    for (int band = 0; band < 5; ++band) {
        const double y = 34 + band * 28;
        cairo_move_to(cr, -2, y);
        cairo_curve_to(cr, 14, y - 4, 30, y + 4, 50, y);
        draw::stroke(cr, iceDeep.withAlpha(0.5), 2);
    }
    for (int i = 0; i < 6; ++i) {
        // Only x depends on the edge. The heights are the same in all three tiles, while the
        // cracks shift sideways between them.
        const double x = 6 + 36 * hash01(static_cast<int>(edge), i), y = 30 + 120 * hash01(i, 7);
        draw::line(cr, x, y, x + 5, y + 8, ice.withAlpha(0.55), 1.3);
        draw::line(cr, x + 5, y + 8, x + 2, y + 14, ice.withAlpha(0.4), 1.1);
    }
    cairo_restore(cr);
    // Closed sides get a vertical accent, light on the left and dark on the right, as if lit from
    // the left. Open sides stay plain, since an accent there would mark the seam.
    if (edge == Edge::Left) draw::line(cr, 5, 20, 5, 150, ice.withAlpha(0.7), 2);
    if (edge == Edge::Right) draw::line(cr, 43, 20, 43, 150, iceNight.withAlpha(0.7), 2);
    snowCap(cr, 48, 4, 12, edge, 11);
    canvas.setMeantEdges(kEdgeAll);  // tiles join their neighbours and the ground below
    return canvas;
}

// The icicles are drawn before the block: their bases at y = 40 vanish behind its lower edge at
// 42, so they seem to grow out of it.
Canvas starPlatform(Edge edge) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    const Color body = Color::hex(0x6a5ad8), deep = Color::hex(0x2e2a7a);
    // Icicles under the floating block.
    for (int i = 0; i < 3; ++i) {
        const double x = 8 + i * 16;
        // Lengths range from 6 to 11 pixels. The offset of 3 picks other hash inputs than the
        // first cracks of the ground tile.
        const double len = 6 + 5 * hash01(static_cast<int>(edge), i + 3);
        const double icicle[] = {x - 4, 40, x, 40 + len, x + 4, 40};
        draw::polygon(cr, icicle, 3);
        draw::fillAndOutline(cr, ice, ink, 1.2);
    }
    blockPath(cr, 48, 6, 42, edge, 10);
    draw::fillVertical(cr, 6, 42, body, deep, true);
    draw::stroke(cr, ink, 2);
    // A second line just above the lower outline makes the base look heavier. It stops short of a
    // closed side and runs off the canvas at an open one, as the outline does.
    cairo_move_to(cr, edge == Edge::Left ? 3 : -2, 41);
    cairo_line_to(cr, edge == Edge::Right ? 45 : 50, 41);
    draw::stroke(cr, ink, 2);
    // A golden star set into each block, sparkles around it.
    draw::star(cr, 24, 26, 8.5, 3.8, 5);
    draw::fillAndOutline(cr, lamp, ink, 1.2);
    draw::glow(cr, 24, 26, 14, lamp.withAlpha(0.3));
    for (int i = 0; i < 3; ++i) {
        const double x = 6 + 36 * hash01(i, static_cast<int>(edge) + 9), y = 18 + 18 * hash01(i + 4, 2);
        draw::star(cr, x, y, 2.2, 0.8, 4);
        draw::fill(cr, white.withAlpha(0.85));
    }
    snowCap(cr, 48, 6, 8, edge, 23);
    canvas.setMeantEdges(kEdgeAll);  // platform tiles join their neighbours
    return canvas;
}

// One function paints the idle spring and both action frames, which differ in coil height and
// sparks. For action, index 0 is the pressed frame and index 1 the released one.
Canvas spring(bool action, int index) {
    Canvas canvas(60, 34);
    cairo_t* cr = canvas.cr();
    // Coil height: idle 14, pressed 6, released 17 pixels (the sparks above
    // the released pad stay inside the frame).
    const double coil = !action ? 14 : (index == 0 ? 6 : 17);
    // The pad is 6 pixels thick and overlaps the coil's top by 1 pixel, so no gap shows. Idle:
    // padY = 28 - 14 - 6 = 8, the pad covers 8 to 14 and the coil ends at 27 - 14 = 13. Pressed
    // gives 16, released 5.
    const double padY = 28 - coil - 6;
    draw::roundedRect(cr, 8, 27, 44, 6, 2);
    draw::fillAndOutline(cr, silverDeep, ink, 1.5);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const int turns = 4;
    // The same zigzag is stroked twice, wide in ink and then narrow in silver, which leaves a dark
    // rim on both sides of the wire.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 18, 27);
        // Nine points alternate between x = 18 and x = 42. The division is by 8.0, so the last
        // point rises by exactly the coil height.
        for (int i = 0; i <= turns * 2; ++i) {
            const double y = 27 - coil * i / (turns * 2.0);
            cairo_line_to(cr, i % 2 ? 42 : 18, y);
        }
        draw::stroke(cr, pass == 0 ? ink : silver, pass == 0 ? 4.5 : 2.2);
    }
    cairo_restore(cr);
    draw::roundedRect(cr, 4, std::max(0.5, padY), 52, 6, 3);
    draw::fillVertical(cr, padY, padY + 6, ember.lighter(0.3), ember.darker(0.2), true);
    draw::stroke(cr, ink, 1.5);
    if (action && index == 1) {
        // Mirrors the sparks around the centre x = 30: the outer ones run from 10 to 5 and from 50
        // to 55.
        for (int side = -1; side <= 1; side += 2) {
            draw::line(cr, 30 + side * 20, padY - 0.5, 30 + side * 25, padY - 2.8, lamp, 1.6);
            draw::line(cr, 30 + side * 11, padY - 0.5, 30 + side * 13, padY - 2.8, lamp, 1.6);
        }
    }
    canvas.setMeantEdges(kEdgeBottom);  // its foot stands on the ground
    return canvas;
}

Canvas metalCoin(const Color& light, const Color& deep, Icon mark) {
    Canvas canvas(20, 20);
    cairo_t* cr = canvas.cr();
    draw::circle(cr, 10, 10, 8.3);
    draw::fillRadial(cr, 7, 6, 13, light.lighter(0.45), deep, true);
    draw::stroke(cr, ink, 1.3);
    draw::circle(cr, 10, 10, 5.8);
    draw::stroke(cr, deep, 1);
    // Star is the only mark tested for; any other icon value gives a snowflake.
    if (mark == Icon::Star) {
        draw::star(cr, 10, 10.5, 4.0, 1.8, 5);
        draw::fill(cr, light.lighter(0.6));
    } else {
        draw::snowflake(cr, 10, 10, 4, light.lighter(0.6), 1);
    }
    draw::ellipse(cr, 7, 6, 2.2, 1.3);
    draw::fill(cr, white.withAlpha(0.8));
    return canvas;
}

// The gem coin turns: its width follows the cosine of the turn, and a sparkle
// travels across it.
Canvas gemCoin(int index, int count) {
    Canvas canvas(20, 20);
    cairo_t* cr = canvas.cr();
    // The max keeps a count of 0 from dividing by zero. With 8 frames, index 2 is a quarter turn
    // and gives the narrowest coin, while index 4 shows the full width again because the sign of
    // the cosine is dropped.
    const double turn = 2 * M_PI * index / std::max(1, count);
    // The floor of 0.2 keeps the edge-on coin visible and the scale above zero; cairo rejects a
    // matrix that can't be inverted.
    const double widthScale = std::max(0.2, std::fabs(std::cos(turn)));
    // Paths are built in the turned (narrowed) space, outlines stroked in
    // picture space so the line keeps its width.
    cairo_matrix_t plain;
    cairo_get_matrix(cr, &plain);
    cairo_translate(cr, 10, 9.8);
    cairo_scale(cr, widthScale, 1);
    const double outline[] = {-7.5, -3, -4, -7.5, 4, -7.5, 7.5, -3, 0, 7.8};
    draw::polygon(cr, outline, 5);
    cairo_set_matrix(cr, &plain);
    draw::fillVertical(cr, 2, 19, gem.lighter(0.5), gemDeep, true);
    draw::stroke(cr, ink, 1.2);
    // The lower facet needs the same narrowing as the outline, or it would stick out of the turned
    // gem.
    cairo_translate(cr, 10, 9.8);
    cairo_scale(cr, widthScale, 1);
    const double facet[] = {-7.5, -3, 7.5, -3, 0, 7.8};
    draw::polygon(cr, facet, 3);
    cairo_set_matrix(cr, &plain);
    draw::fill(cr, gemDeep.withAlpha(0.35));
    // Moves from x = 4 in the first frame to 16 in the last. A single frame divides by 1 and stays
    // at 4.
    const double sparkleX = 4 + 12.0 * index / std::max(1, count - 1);
    draw::star(cr, sparkleX, 5, 3, 0.9, 4);
    draw::fill(cr, white.withAlpha(0.9));
    return canvas;
}

Canvas snowCoin() {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 24, 24, 24, ice.withAlpha(0.6));
    draw::circle(cr, 24, 24, 18);
    draw::fillRadial(cr, 19, 17, 26, white, iceMid, true);
    draw::stroke(cr, ink, 2);
    draw::circle(cr, 24, 24, 14);
    draw::stroke(cr, iceDeep.withAlpha(0.6), 1.5);
    draw::snowflake(cr, 24, 24, 11, iceDeep, 2.2);
    draw::ellipse(cr, 18, 15, 4, 2.2);
    draw::fill(cr, white.withAlpha(0.9));
    return canvas;
}

// Power-ups float in a glass bubble with the icon of what they do.
Canvas powerUp(Icon icon, const Color& tint) {
    // The icon is painted over the bubble and the glint over the icon, which makes the icon appear
    // to be inside the glass.
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 24, 24, 24, tint.withAlpha(0.55));
    draw::circle(cr, 24, 24, 20);
    draw::fillRadial(cr, 18, 16, 28, tint.lighter(0.55).withAlpha(0.95), tint.darker(0.25).withAlpha(0.95), true);
    draw::stroke(cr, ink, 2);
    drawIcon(cr, icon, 24, 25, 28);
    cairo_save(cr);
    // Starting a new sub-path keeps cairo from joining a leftover point to the arc with a straight
    // line. The angles cover the upper left of the bubble.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, 24, 16, M_PI * 1.1, M_PI * 1.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::stroke(cr, white.withAlpha(0.85), 2.5);
    cairo_restore(cr);
    return canvas;
}

}  // namespace

// A stem with a tile prefix but no edge marker matches nothing here and ends in nullopt.
std::optional<Canvas> paintTileFrame(const FrameRequest& request) {
    const auto edge = edgeOf(request.stem);
    if (request.startsWith("o_tile_ice_a_") && edge) return groundTile(*edge);
    if (request.startsWith("o_tile_star_a_") && edge) return starPlatform(*edge);
    if (request.stem == "o_tile_spring_idle") return spring(false, 0);
    // A negative index counts as 0, the pressed frame.
    if (request.stem == "o_tile_spring_action") return spring(true, std::max(0, request.index));
    return std::nullopt;
}

// Stems must match exactly. Only the gem coin uses the frame index and count; the other items look
// the same in every frame.
std::optional<Canvas> paintItemFrame(const FrameRequest& request) {
    const std::string& s = request.stem;
    if (s == "o_item_coin_bronze") return metalCoin(bronze, bronzeDeep, Icon::Star);
    if (s == "o_item_coin_silver") return metalCoin(silver, silverDeep, Icon::Snowflake);
    if (s == "o_item_coin_gold") return metalCoin(gold, goldDeep, Icon::Star);
    if (s == "o_item_coin_zem") return gemCoin(std::max(0, request.index), request.count);
    if (s == "o_item_coin_snow") return snowCoin();
    if (s == "o_item_fly") return powerUp(Icon::Wing, iceMid);
    if (s == "o_item_magnet") return powerUp(Icon::Magnet, berry);
    if (s == "o_item_giant") return powerUp(Icon::Giant, amber);
    if (s == "o_item_cloud") return powerUp(Icon::Cloud, Color::hex(0x8a7ce8));
    return std::nullopt;
}

}  // namespace assetgen
