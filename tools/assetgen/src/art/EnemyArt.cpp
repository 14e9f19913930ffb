/*
 * Paints single animation frames of the enemies with cairo. paintEnemyFrame picks a painter by the
 * request's stem; the painter makes its own canvas, draws from back to front in pixel coordinates
 * and returns it. In the oak, tower, ghost and cloud, phaseOf turns the frame number into a loop
 * position and sines of it drive the motion, so the last frame runs on into the first. The fly
 * goes by the frame number itself and the thorn is still. angryEye and fangs are shared face
 * parts. Nothing is kept between calls, so a frame depends just on its request.
 */
#include "art/EnemyArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "FrameEdges.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;

// Gives the position in the loop: frame 1 of 4 is 0.25. A negative index counts as 0 and a count
// below 1 as 1, so there is no division by zero. The result reaches 1 or more if index is not
// below count, which the sines simply wrap.
double phaseOf(const FrameRequest& request) {
    return static_cast<double>(std::max(0, request.index)) / std::max(1, request.count);
}

// Angry eyes: a slanted brow over a glowing red iris, looking left.
void angryEye(cairo_t* cr, double x, double y, double r, double browTilt, double open = 1.0) {
    // The glow goes down first so that the eyeball covers its middle and leaves just the halo.
    draw::glow(cr, x, y, r * 2.2, danger.withAlpha(0.45));
    draw::ellipse(cr, x, y, r, r * open);
    draw::fillAndOutline(cr, Color::hex(0xfff0a0), ink, r * 0.35);
    // The iris sits 0.3 r left of centre, which gives the leftward look. open shrinks it together
    // with the eyeball, so a half-shut eye does not spill its iris over the lids.
    draw::circle(cr, x - r * 0.3, y + r * 0.1 * open, r * 0.55 * open);
    draw::fill(cr, danger);
    cairo_save(cr);
    // y grows downward, so a positive browTilt lifts the left end and lowers the right. With r 4.2
    // and tilt 0.35 the ends lie about 6.1 and 3.2 pixels above the centre. The second eye of a
    // pair gets a negative tilt, so the two brows slope down towards each other.
    cairo_move_to(cr, x - r * 1.3, y - r * (1.1 + browTilt));
    cairo_line_to(cr, x + r * 1.3, y - r * (1.1 - browTilt));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::stroke(cr, ink, r * 0.7);
    cairo_restore(cr);
}

// A jagged open mouth with two rows of teeth.
void fangs(cairo_t* cr, double x, double y, double w, double h, int teeth) {
    // x and y are the mouth's top left corner, not its centre as in angryEye.
    draw::roundedRect(cr, x, y, w, h, h * 0.45);
    draw::fillAndOutline(cr, dangerDeep, ink, 1.4);
    const double step = w / teeth;
    for (int i = 0; i < teeth; ++i) {
        // All teeth gather in one path that the single fill below paints white. Upper tips reach
        // 0.45 h and lower tips 0.6 h, so a mouth 8 high keeps a dark gap of 1.2 pixels between
        // the rows.
        const double top[] = {x + i * step, y + 0.5, x + (i + 1) * step, y + 0.5, x + (i + 0.5) * step, y + h * 0.45};
        draw::polygon(cr, top, 3);
        if (i < teeth - 1) {
            // The lower teeth are shifted by half a step to sit between the upper ones, so there
            // is one fewer; a last one would stick out past the right corner.
            const double bottom[] = {x + (i + 0.5) * step, y + h - 0.5, x + (i + 1.5) * step, y + h - 0.5,
                                     x + (i + 1) * step, y + h * 0.6};
            draw::polygon(cr, bottom, 3);
        }
    }
    draw::fill(cr, white);
}

// Draws both oak looks: any stem other than c_oak_idle gets the threatening one. Idle ignores the
// phase, so all its frames are alike.
Canvas oak(const FrameRequest& request) {
    Canvas canvas(60, 50);
    cairo_t* cr = canvas.cr();
    const bool idle = request.stem == "c_oak_idle";
    const double t = phaseOf(request);
    const double shake = idle ? 0 : std::sin(2 * M_PI * t) * 1.5;
    // The absolute value makes two hops per loop and keeps the offset at or above the ground: at
    // phase 0.25 the tree is 1.5 to the right and 2.5 up.
    const double hop = idle ? 0 : -std::fabs(std::sin(2 * M_PI * t)) * 2.5;
    cairo_translate(cr, shake, hop);
    // Twig arms, raised when it means harm.
    const double armLift = idle ? 0.2 : 0.9 + 0.4 * std::sin(2 * M_PI * t + 1);
    for (double side = -1; side <= 1; side += 2) {
        const double sx = 30 + side * 13, sy = 30;
        // The hand rises 2 pixels above the shoulder when idle and between 5 and 13 when scaring.
        // The extra 1 in the sine keeps the arms out of step with the hop.
        const double ex = sx + side * 8, ey = sy - 10 * armLift;
        // The twig is drawn twice, wide in ink and then narrower in brown, which leaves 1.1 pixels
        // of outline on either side.
        draw::line(cr, sx, sy, ex, ey, ink, 5.2);
        draw::line(cr, sx, sy, ex, ey, Color::hex(0x7a4a2a), 3);
        draw::line(cr, ex, ey, ex + side * 3, ey - 4, Color::hex(0x7a4a2a), 2);
        draw::circle(cr, ex + side * 3, ey - 5, 2.6);
        draw::fillAndOutline(cr, dangerDeep.mix(leafDeep, 0.4), ink, 1);
    }
    // Trunk with roots.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 12, 49);
    cairo_curve_to(cr, 14, 40, 12, 22, 16, 12);
    cairo_curve_to(cr, 22, 6, 38, 6, 44, 12);
    cairo_curve_to(cr, 48, 22, 46, 40, 48, 49);
    cairo_close_path(cr);
    // The closing true keeps the path alive so that the stroke after it can outline the same
    // shape.
    draw::fillVertical(cr, 6, 50, Color::hex(0x9a6036), Color::hex(0x5a3420), true);
    draw::stroke(cr, ink, 1.8);
    for (int i = 0; i < 4; ++i)
        draw::line(cr, 20 + i * 6, 16 + (i % 2) * 4, 19 + i * 6.5, 44, Color::hex(0x4a2a18, 0.6), 1);
    // Snow cap on the cut top.
    draw::ellipse(cr, 30, 11, 15, 5);
    draw::fillAndOutline(cr, snow, ink, 1.4);
    angryEye(cr, 22, 24, 4.2, 0.35, idle ? 0.55 : 1.0);
    angryEye(cr, 36, 24, 3.8, -0.35, idle ? 0.55 : 1.0);
    fangs(cr, 19, 32, 22, idle ? 6 : 8 + 2 * std::fabs(std::sin(2 * M_PI * t)), 5);
    canvas.setMeantEdges(kEdgeBottom);  // the roots stand on the ground
    return canvas;
}

Canvas thorn() {
    Canvas canvas(30, 30);
    cairo_t* cr = canvas.cr();
    draw::glow(cr, 15, 20, 15, danger.withAlpha(0.35));
    struct Shard {
        double x, height, tilt;
    };
    // The tall middle shard comes last so that it overlaps its neighbours. A negative tilt leans
    // left, so the outer two spread away from it.
    const Shard shards[] = {{9, 17, -0.3}, {21, 17, 0.3}, {15, 24, 0}};
    for (const Shard& s : shards) {
        cairo_save(cr);
        // The origin moves to the shard's foot, so the tilt pivots there and the foot stays on the
        // ground.
        cairo_translate(cr, s.x, 29);
        cairo_rotate(cr, s.tilt);
        const double shard[] = {-5, 0, 0, -s.height, 5, 0};
        draw::polygon(cr, shard, 3);
        draw::fillVertical(cr, -s.height, 0, Color::hex(0xffd0e0), danger, true);
        draw::stroke(cr, ink, 1.3);
        draw::line(cr, -1.5, -2, -0.5, -s.height * 0.7, white.withAlpha(0.8), 1);
        cairo_restore(cr);
    }
    // This mound is painted after the shards to hide their open feet.
    draw::ellipse(cr, 15, 28, 11, 2.5);
    draw::fillAndOutline(cr, dangerDeep, ink, 1);
    canvas.setMeantEdges(kEdgeBottom);  // the shards grow out of the ground
    return canvas;
}

Canvas tower(const FrameRequest& request) {
    Canvas canvas(70, 110);
    cairo_t* cr = canvas.cr();
    const double t = phaseOf(request);
    // Runs from 0 to 1 and back, and feeds both the spikes' height and the eye's glow.
    const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    // Body: stacked blocks of dark ice.
    for (int i = 0; i < 3; ++i) {
        // The blocks start at y 46, 66 and 86 and are 44, 51 and 58 wide. Each is 21 high on a
        // pitch of 20, so neighbours overlap by a pixel and no gap shows.
        const double y = 46 + i * 20, w = 44 + i * 7;
        draw::roundedRect(cr, 35 - w / 2, y, w, 21, 4);
        draw::fillVertical(cr, y, y + 21, iceNight.lighter(0.25), iceNight.darker(0.3), true);
        draw::stroke(cr, ink, 1.8);
        draw::line(cr, 35 - w / 2 + 4, y + 4, 35 - w / 2 + 10, y + 4, ice.withAlpha(0.6), 1.5);
    }
    // Crown of icicle spikes.
    for (int i = 0; i < 5; ++i) {
        // Even spikes are 24 high and odd ones 15, plus up to 3 from the pulse, so the highest tip
        // lies at y 5. Their feet at y 32 vanish behind the head, which is drawn later and starts
        // at 28.
        const double x = 14 + i * 10.5, h = (i % 2 ? 15 : 24) + pulse * 3;
        const double spike[] = {x - 5, 32, x, 32 - h, x + 5, 32};
        cairo_save(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);  // a mitred tip would poke out of the frame
        draw::polygon(cr, spike, 3);
        draw::fillVertical(cr, 32 - h, 32, Color::hex(0xffd0e0), danger.mix(poison, 0.3), true);
        draw::stroke(cr, ink, 1.5);
        cairo_restore(cr);
    }
    // Head block with the single eye that glares about and pulses.
    draw::roundedRect(cr, 10, 28, 50, 28, 7);
    draw::fillVertical(cr, 28, 56, iceDeep, iceNight, true);
    draw::stroke(cr, ink, 2);
    // The eyeball swings 4 pixels each way; the iris below moves 1.3 times as far, so it also
    // shifts inside the eyeball. The glow follows the same sine and is widest when the eye looks
    // right.
    const double look = std::sin(2 * M_PI * t) * 4;
    draw::glow(cr, 33 + look, 42, 14 + pulse * 6, danger.withAlpha(0.6));
    draw::ellipse(cr, 33 + look, 42, 9, 7);
    draw::fillAndOutline(cr, Color::hex(0xfff0a0), ink, 1.5);
    draw::circle(cr, 31 + look * 1.3, 42, 4.2);
    draw::fill(cr, danger);
    draw::circle(cr, 30 + look * 1.3, 40.5, 1.2);
    draw::fill(cr, white);
    // Icicle teeth under the head.
    for (int i = 0; i < 6; ++i) {
        const double x = 16 + i * 7.5;
        const double tooth[] = {x - 3, 55, x, 62.0 + (i % 2) * 2, x + 3, 55};
        draw::polygon(cr, tooth, 3);
        draw::fillAndOutline(cr, white, ink, 1);
    }
    draw::ellipse(cr, 35, 107, 30, 3);
    draw::fill(cr, ink.withAlpha(0.5));
    canvas.setMeantEdges(kEdgeBottom);  // its shadow lies on the ground
    return canvas;
}

Canvas ghost(const FrameRequest& request) {
    Canvas canvas(60, 48);
    cairo_t* cr = canvas.cr();
    const double t = phaseOf(request);
    const Color body = Color::hex(0xd9c8ff), shade = Color::hex(0x8a6fd6);
    // Speed wisps trailing to the right: it flies left fast.
    for (int i = 0; i < 3; ++i) {
        // Each wisp runs 0.3 of a loop ahead of the one above it, so the three do not bob as one.
        const double y = 14 + i * 10 + std::sin(2 * M_PI * (t + i * 0.3)) * 2;
        draw::line(cr, 47 + i * 2, y, 58, y, body.withAlpha(0.45), 2);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 5, 24);
    cairo_curve_to(cr, 5, 5, 34, 2, 40, 14);
    // Wavy tail streaming right.
    double x = 40, y = 14;
    for (int k = 0; k < 3; ++k) {
        const double wave = std::sin(2 * M_PI * (t + k * 0.25)) * 3.5;
        // The wave moves the control points and leaves the joints fixed. The tail therefore
        // ripples while its end stays at (46, 44), where the closing curve picks up.
        cairo_curve_to(cr, x + 5, y + 2 + wave, x + 4, y + 7 - wave, x + 2, y + 10);
        x += 2;
        y += 10;
    }
    cairo_curve_to(cr, 34, 46, 12, 46, 5, 24);
    cairo_close_path(cr);
    draw::fillRadial(cr, 18, 20, 34, body, shade, true);
    draw::stroke(cr, ink, 1.8);
    angryEye(cr, 13, 20, 3.6, 0.35);
    angryEye(cr, 24, 19, 3.2, -0.3);
    draw::ellipse(cr, 16, 32, 5, 3.5 + 1.5 * std::fabs(std::sin(2 * M_PI * t)));
    draw::fillAndOutline(cr, dangerDeep, ink, 1.2);
    return canvas;
}

Canvas stormCloud(const FrameRequest& request) {
    Canvas canvas(100, 48);
    cairo_t* cr = canvas.cr();
    const double t = phaseOf(request);
    const int index = std::max(0, request.index);
    // Lightning on two frames in three, in different places, so the loop
    // flickers. The bolt hangs from the cloud's belly and ends, glow and all,
    // above the frame's bottom row.
    if (index % 3 != 2) {
        // The factor 17 scatters the bolts within 30 to 69: frames 0, 1, 3 and 4 strike at x 30,
        // 47, 41 and 58.
        const double x = 30 + (index * 17) % 40;
        const double bolt[] = {x, 30, x - 5, 38, x - 1, 38, x - 6, 45.5, x + 4, 35, x, 35, x + 4, 30};
        draw::glow(cr, x - 1, 39, 8, lamp.withAlpha(0.5));
        cairo_save(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        draw::polygon(cr, bolt, 7);
        draw::fillAndOutline(cr, lamp, ink, 1.2);
        cairo_restore(cr);
    }
    struct Puff {
        double x, y, r;
    };
    // The puffs bob by up to 1.2 pixels; their outlines stay two pixels below the top.
    const Puff puffs[] = {{17, 22, 10.5}, {36, 16, 11}, {59, 15.5, 10.5}, {82, 22, 10.5}, {49, 22, 11.5}};
    // The first pass paints the puffs 1.8 larger in ink, the second paints them at true size in
    // cloud colours. This outlines the joined shape without lines where puffs overlap. The wobble
    // has to be equal in both passes.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 5; ++i) {
            const double wobble = std::sin(2 * M_PI * (t + i * 0.2)) * 1.2;
            draw::circle(cr, puffs[i].x, puffs[i].y + wobble, puffs[i].r + (pass == 0 ? 1.8 : 0));
        }
        if (pass == 0)
            draw::fill(cr, ink);
        else
            draw::fillVertical(cr, 3, 37, Color::hex(0x6a5a9a), Color::hex(0x2e2652));
    }
    angryEye(cr, 38, 19, 4, 0.4);
    angryEye(cr, 56, 19, 4, -0.4);
    fangs(cr, 38, 26, 20, 7, 4);
    return canvas;
}

Canvas fly(const FrameRequest& request) {
    Canvas canvas(60, 40);
    cairo_t* cr = canvas.cr();
    const int index = std::max(0, request.index);
    // Wing position comes straight from the frame number, not from the phase; any frame from 2 on
    // has the wings down.
    const double flap = index == 0 ? -1.0 : (index == 1 ? 0.0 : 1.0);
    // Wings: up, level, down across the three frames.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, side ? 36 : 26, 21.5);
        // The left wing is the right one mirrored. Mirroring comes before the rotation, so one
        // angle raises or lowers both sides alike: -0.8 radians up, -0.25 level, 0.3 down.
        cairo_scale(cr, side ? 1 : -1, 1);
        cairo_rotate(cr, -0.25 + flap * 0.55);
        const double wing[] = {0, 0, 18, -8, 23, 0, 18, 3, 13, 9, 6, 5};
        draw::polygon(cr, wing, 6);
        draw::fillAndOutline(cr, Color::hex(0x5b3f9e, 0.92), ink, 1.4);
        cairo_restore(cr);
    }
    draw::ellipse(cr, 31, 24, 12, 10);
    draw::fillRadial(cr, 28, 20, 14, Color::hex(0x6b4fb0), Color::hex(0x2a1a4a), true);
    draw::stroke(cr, ink, 1.6);
    const double sting[] = {41, 24, 50, 28, 41, 29};
    draw::polygon(cr, sting, 3);
    draw::fillAndOutline(cr, danger, ink, 1.2);
    angryEye(cr, 24, 22, 3.2, 0.35);
    angryEye(cr, 32, 22, 2.8, -0.3);
    fangs(cr, 23, 28, 10, 4, 3);
    return canvas;
}

}  // namespace

// Returns an empty optional for a stem that is no enemy's. Stems are compared whole, so a new
// enemy or pose needs its own line here.
std::optional<Canvas> paintEnemyFrame(const FrameRequest& request) {
    if (request.stem == "c_oak_idle" || request.stem == "c_oak_scare") return oak(request);
    if (request.stem == "c_thorn_idle") return thorn();
    if (request.stem == "c_tower_idle") return tower(request);
    if (request.stem == "c_ghost_idle") return ghost(request);
    if (request.stem == "c_cloud_idle") return stormCloud(request);
    if (request.stem == "c_fly_idle") return fly(request);
    return std::nullopt;
}

}  // namespace assetgen
