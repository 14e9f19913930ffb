/*
 * Draws one frame of a small effect sprite with cairo, choosing the painter by the stem in the
 * request. The moving effects turn the frame index into one number, either one-shot progress or a
 * looping phase, or read the index directly, and derive positions, sizes and opacity from it.
 * Painters share no state: each creates its own canvas and returns it, and irregular placement
 * comes from a hash instead of a random generator, so a frame can be painted alone and in any
 * order. Coordinates are fitted to each canvas size, so the two must change together.
 */
#include "art/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameEdges.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;

// Progress through a one-shot effect: 0 at the first frame, 1 at the last.
double progress(const FrameRequest& r) {
    // A count of 0 or 1 gives 0, which also avoids dividing by zero, and a negative index counts
    // as the first frame. Index 2 of 5 gives 2 / 4 = 0.5. There is no upper clamp, so the index
    // must stay below the count for the result to stay within 1.
    return r.count <= 1 ? 0.0 : static_cast<double>(std::max(0, r.index)) / (r.count - 1);
}
// Phase through a looping effect, 0 <= phase < 1.
double phase(const FrameRequest& r) { return static_cast<double>(std::max(0, r.index)) / std::max(1, r.count); }

// Repeatable scatter from 0 to 1 inclusive: the same pair gives the same value on each run. The
// arithmetic is unsigned so that the multiplications wrap instead of overflowing, and the low 16
// bits become the fraction.
double jitter(int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 2654435761u ^ static_cast<unsigned>(b) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xffff) / 65535.0;
}

// The gradient centre sits up and to the left of the circle's centre by 0.3 of the radius, so the
// puff looks lit from that side.
void puff(cairo_t* cr, double x, double y, double r, double alpha) {
    draw::circle(cr, x, y, r);
    draw::fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, snow.withAlpha(alpha), snowShade.withAlpha(alpha * 0.7));
}

Canvas runDust(const FrameRequest& r) {
    Canvas canvas(40, 32);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 0.9 * (1 - t * 0.8);
    for (int i = 0; i < 3; ++i) {
        // Radius grows by 4 * t while the puff also rises by 4 * t, so its lower edge stays put:
        // the first puff ends at 26 + 3.5 = 29.5 in the first frame and at 22 + 7.5 = 29.5 in the
        // last.
        const double grow = 3.5 + 4 * t + i * 1.2;
        puff(cr, 32 - i * 8 - t * 4, 26 - i * 3 - t * 4, grow, alpha);
    }
    return canvas;
}

Canvas jumpDust(const FrameRequest& r) {
    Canvas canvas(64, 28);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 0.9 * (1 - t * 0.75);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // Mirrored about x = 32. The outermost puff ends at 32 + 24 = 56 with radius 6.5,
            // reaching 62.5 of 64, so there is little room to push the spread further.
            const double x = 32 + side * (5 + i * 6 + t * 7);
            puff(cr, x, 18.5 - i * 1.5, 4 + 2.5 * t + (2 - i), alpha);
        }
    return canvas;
}

Canvas enemyBurst(const FrameRequest& r) {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 1 - t * 0.7;
    draw::glow(cr, 40, 40, 20 + 18 * t, lamp.withAlpha(0.7 * alpha));
    for (int i = 0; i < 8; ++i) {
        // The 0.3 radian turn keeps the puffs off the axes. In the last frame distance 34 plus
        // radius 6 would just touch the 40-unit half width; turned, the sideways reach is about
        // 38.5.
        const double a = i * M_PI / 4 + 0.3, d = 10 + 24 * t;
        puff(cr, 40 + std::cos(a) * d, 40 + std::sin(a) * d, 6 + 3 * (1 - t), alpha * 0.9);
    }
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5, d = 6 + 30 * t;
        draw::star(cr, 40 + std::cos(a) * d, 40 + std::sin(a) * d, 5 * (1 - t * 0.5), 2, 4, a);
        draw::fill(cr, white.withAlpha(alpha));
    }
    return canvas;
}

// Streaks behind a flying runner; the snowflakes cycle along them.
Canvas flightTrail(const FrameRequest& r, int w, int h, const Color& core, const Color& edge) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double p = phase(r);
    for (int i = 0; i < 4; ++i) {
        // Neighbouring streaks are a quarter wave apart, and the sine completes one whole turn per
        // loop, so the last frame leads back into the first.
        const double y = h * (0.2 + 0.2 * i) + std::sin(2 * M_PI * (p + i * 0.25)) * 2;
        // The frame index feeds the hash, so each streak's length jumps from frame to frame,
        // between 0.55 and 0.9 of the width, and the trail flickers.
        const double len = w * (0.55 + 0.35 * jitter(i, r.index + 1));
        const double x0 = w - len;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, w - 2, y);
        cairo_pattern_t* grad = cairo_pattern_create_linear(x0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(grad, 0, edge.r, edge.g, edge.b, 0);
        cairo_pattern_add_color_stop_rgba(grad, 1, core.r, core.g, core.b, 0.9);
        cairo_set_source(cr, grad);
        cairo_set_line_width(cr, i % 2 ? 2.5 : 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The context holds its own reference to the pattern as its source, so this only drops the
        // one from creation; without it every streak would leak a gradient.
        cairo_pattern_destroy(grad);
    }
    for (int i = 0; i < 3; ++i) {
        // Moves left as the phase grows and wraps at the width. With w = 64 and phase 0 the flakes
        // sit at 0, 21.3 and 42.7; a third of a loop later each has reached its neighbour's
        // sideways position.
        const double x = std::fmod(w * (1 - p) + i * w / 3.0, static_cast<double>(w));
        draw::snowflake(cr, x, h * (0.3 + 0.2 * i), 3, core.withAlpha(0.8), 1);
    }
    // The streaks run into the runner at the right; the snowflakes cycle
    // out of one side and back in at the other.
    canvas.setMeantEdges(kEdgeLeft | kEdgeRight);
    return canvas;
}

Canvas giantFlash(const FrameRequest& r) {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 1 - t * 0.85;
    draw::glow(cr, 60, 60, 30 + 30 * t, lamp.withAlpha(0.8 * alpha));
    for (int i = 0; i < 12; ++i) {
        // Rays move outward while shrinking: they span 12 to 38 at the start and 32 to 44 at the
        // end.
        const double a = i * M_PI / 6 + t * 0.4, r0 = 12 + 20 * t, r1 = r0 + 12 + 14 * (1 - t);
        draw::line(cr, 60 + std::cos(a) * r0, 60 + std::sin(a) * r0, 60 + std::cos(a) * r1, 60 + std::sin(a) * r1,
                   white.withAlpha(alpha), 3);
    }
    draw::circle(cr, 60, 60, 10 + 46 * t);
    draw::stroke(cr, amber.withAlpha(alpha), 4 * (1 - t) + 1);
    return canvas;
}

Canvas magnetAura(const FrameRequest& r) {
    Canvas canvas(100, 100);
    cairo_t* cr = canvas.cr();
    // The cycle is fixed at eight frames; the request's count is not used here.
    const double p = static_cast<double>(std::max(0, r.index)) / 8.0;
    draw::glow(cr, 50, 50, 46, berry.withAlpha(0.25));
    cairo_save(cr);
    const double dashes[] = {10, 8};
    // One dash and gap take 18 units, so 36 per cycle is two whole periods and the pattern closes
    // without a jump. The restore below removes the dashes, leaving the pulses solid.
    cairo_set_dash(cr, dashes, 2, -p * 36);
    draw::circle(cr, 50, 50, 40);
    draw::stroke(cr, berry.lighter(0.4).withAlpha(0.85), 3);
    cairo_restore(cr);
    // Pulses travel inward, the way coins are pulled.
    for (int i = 0; i < 2; ++i) {
        const double k = std::fmod(p + i * 0.5, 1.0);
        // The two pulses are half a cycle apart, each shrinking from radius 44 towards 14 as it
        // fades.
        draw::circle(cr, 50, 50, 44 - 30 * k);
        draw::stroke(cr, lamp.withAlpha(0.6 * (1 - k) + 0.1), 2);
    }
    return canvas;
}

Canvas deathGlow(const FrameRequest& r) {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.cr();
    // Only the parity of the index matters: even frames are large, odd ones small with the star
    // turned by 45 degrees.
    const bool big = std::max(0, r.index) % 2 == 0;
    draw::glow(cr, 60, 60, big ? 58 : 44, white.withAlpha(0.85));
    draw::glow(cr, 60, 60, big ? 36 : 28, lamp.withAlpha(0.9));
    draw::star(cr, 60, 60, big ? 26 : 20, 6, 4, big ? 0 : M_PI / 4);
    draw::fill(cr, white.withAlpha(0.95));
    return canvas;
}

Canvas shieldBubble(const FrameRequest& r) {
    Canvas canvas(96, 110);
    cairo_t* cr = canvas.cr();
    const double p = phase(r);
    draw::ellipse(cr, 48, 55, 44, 52);
    draw::fillRadial(cr, 48, 55, 54, ice.withAlpha(0.05), ice.withAlpha(0.45), true);
    draw::stroke(cr, ice.lighter(0.4).withAlpha(0.9), 2.5);
    // A highlight that slides round the bubble.
    const double a = -M_PI * 0.75 + 2 * M_PI * p;
    cairo_save(cr);
    cairo_translate(cr, 48, 55);
    // Scaling makes the unit arc follow the oval. The scale is undone before stroking, so the pen
    // keeps an even width; the path itself survives the restore.
    cairo_scale(cr, 44, 52);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.86, a, a + 0.7);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::stroke(cr, white.withAlpha(0.85), 4);
    for (int i = 0; i < 3; ++i) {
        // Sparkles hang off the highlight's angle, so they circle with it on the far side of the
        // bubble.
        const double b = a + 2.2 + i * 0.9;
        draw::star(cr, 48 + std::cos(b) * 36, 55 + std::sin(b) * 43, 3, 1, 4);
        draw::fill(cr, white.withAlpha(0.9));
    }
    return canvas;
}

Canvas starScatter(const FrameRequest& r, int w, int h, int stars, double spread) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 1 - 0.7 * t;
    // Wide, low scatters squeeze their sideways reach so the outermost
    // star's glow stays inside the frame.
    const double reach = spread * (w / static_cast<double>(h)) * 0.8;
    // For 80 by 40 with spread 34, reach is 54.4 and the factor 32 / 54.4 = 0.59. Stars then stay
    // within 32 of the centre, leaving one unit beyond the glow radius of 7.
    const double squeeze = std::min(1.0, (w / 2.0 - 8) / reach);
    for (int i = 0; i < stars; ++i) {
        // Each star gets its own slice of the upper half circle, and the jitter moves it only
        // within the middle of that slice. The hash leaves out the frame, so a star keeps its
        // direction throughout.
        const double a = M_PI * (1.0 + (i + 0.3 + 0.4 * jitter(i, 3)) / stars);
        const double d = spread * (0.3 + 0.7 * t) * (0.6 + 0.4 * jitter(i, 5));
        const double x = w / 2.0 + std::cos(a) * d * (w / static_cast<double>(h)) * 0.8 * squeeze;
        const double y = h - 8 + std::sin(a) * d * 0.8;
        const Color c = i % 2 ? lamp : white;
        draw::glow(cr, x, y, 7, c.withAlpha(0.4 * alpha));
        draw::star(cr, x, y, 5 - 2 * t, 2, 5, t * 2 + i);
        draw::fill(cr, c.withAlpha(alpha));
    }
    return canvas;
}

Canvas collectSparkle(const FrameRequest& r) {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 1 - 0.7 * t;
    draw::glow(cr, 32, 32, 16 + 10 * t, lamp.withAlpha(0.7 * alpha));
    draw::circle(cr, 32, 32, 8 + 20 * t);
    draw::stroke(cr, white.withAlpha(alpha), 2.5 * (1 - t) + 0.8);
    draw::star(cr, 32, 32, 12 - 5 * t, 3, 4, t);
    draw::fill(cr, white.withAlpha(alpha));
    for (int i = 0; i < 6; ++i) {
        // Stars start just outside the ring, 10 against 8, and both end at 28, where the star tips
        // reach 31 of the 32 available.
        const double a = i * M_PI / 3 + t, d = 10 + 18 * t;
        draw::star(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d, 3, 1, 4);
        draw::fill(cr, lamp.withAlpha(alpha));
    }
    return canvas;
}

Canvas windSwirl(const FrameRequest& r) {
    Canvas canvas(64, 44);
    cairo_t* cr = canvas.cr();
    const double t = progress(r), alpha = 0.95 * (1 - 0.6 * t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double rx = 11 + i * 6 + t * 6;
        cairo_save(cr);
        cairo_translate(cr, 32, 24);
        cairo_scale(cr, rx, rx * 0.45);
        cairo_new_sub_path(cr);
        // Each arc is half a turn, begun 36 degrees further round than the one inside it, and all
        // turn together by 1.5 radians over the effect.
        cairo_arc(cr, 0, 0, 1, M_PI * (0.1 + 0.2 * i) + t * 1.5, M_PI * (1.1 + 0.2 * i) + t * 1.5);
        cairo_restore(cr);
        draw::stroke(cr, snow.withAlpha(alpha * (1 - i * 0.2)), 3 - i * 0.6);
    }
    return canvas;
}

Canvas ghostLine() {
    Canvas canvas(768, 48);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 768, 48);
    draw::fillVertical(cr, 0, 48, danger.withAlpha(0.25), danger.withAlpha(0.55));
    // Warning chevrons pointing left, the way the ghost will come.
    for (int i = 0; i < 24; ++i) {
        // A chevron is 16 wide in a 32-unit step, and 24 steps fill the 768 width exactly, so the
        // last one ends on the right edge.
        const double x = 16 + i * 32;
        const double chevron[] = {x + 10, 8, x, 24, x + 10, 40, x + 16, 40, x + 6, 24, x + 16, 8};
        draw::polygon(cr, chevron, 6);
        draw::fill(cr, white.withAlpha(0.55));
    }
    draw::line(cr, 0, 1.5, 768, 1.5, danger.lighter(0.3), 3);
    draw::line(cr, 0, 46.5, 768, 46.5, danger.lighter(0.3), 3);
    canvas.setMeantEdges(kEdgeAll);  // a warning band across the whole screen
    return canvas;
}

Canvas ghostSymbol() {
    Canvas canvas(56, 56);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 28, 30, 28, danger.withAlpha(0.6));
    const double tri[] = {28, 4, 53, 50, 3, 50};
    draw::polygon(cr, tri, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::fillVertical(cr, 4, 50, lamp, amber, true);
    draw::stroke(cr, ink, 3);
    // A small ghost face inside the sign.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 19, 42);
    cairo_curve_to(cr, 18, 22, 38, 22, 37, 42);
    cairo_line_to(cr, 33, 39);
    cairo_line_to(cr, 28, 43);
    cairo_line_to(cr, 23, 39);
    cairo_close_path(cr);
    draw::fillAndOutline(cr, white, ink, 1.5);
    draw::circle(cr, 24.5, 32, 2);
    draw::circle(cr, 31.5, 32, 2);
    draw::fill(cr, danger);
    return canvas;
}

}  // namespace

// Stems must match exactly; an unknown one gives an empty result instead of a blank canvas. The
// two ghost pictures ignore the frame index, so every frame of them is the same.
std::optional<Canvas> paintEffectFrame(const FrameRequest& r) {
    const std::string& s = r.stem;
    if (s == "e_dust_a") return runDust(r);
    if (s == "e_dust_b") return jumpDust(r);
    if (s == "e_dust_c") return enemyBurst(r);
    if (s == "e_fly_a") return flightTrail(r, 64, 40, white, ice);
    if (s == "e_fly_f") return flightTrail(r, 90, 56, lamp, ember);
    if (s == "e_light_a") return giantFlash(r);
    if (s == "e_light_b") return magnetAura(r);
    if (s == "e_light_c") return deathGlow(r);
    if (s == "e_light_d") return shieldBubble(r);
    if (s == "e_star_a") return starScatter(r, 60, 48, 5, 30);
    if (s == "e_star_b") return starScatter(r, 80, 40, 7, 34);
    if (s == "e_star_c") return collectSparkle(r);
    if (s == "e_wind_a") return windSwirl(r);
    if (s == "e_ghost_line") return ghostLine();
    if (s == "e_ghost_symbol") return ghostSymbol();
    return std::nullopt;
}

}  // namespace assetgen
