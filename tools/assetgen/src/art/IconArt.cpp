/*
 * Draws icons as vector shapes. drawIcon moves and scales the cairo context so that a box of 100
 * by 100 units around the origin fills the wanted square, then calls one painter per icon. The
 * painters therefore use fixed coordinates and know nothing of size or place. Their colours pass
 * through an Ink, which greys them for disabled looks, while the dark outlines are used as they
 * are. Shapes are laid down from back to front, and graphics state that a painter leaves changed
 * is dropped when drawIcon restores the context.
 */
#include "art/IconArt.h"

#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;

// Draws in a 100 x 100 box centred on the origin; outline width in box units.
constexpr double kLine = 6;

// A colour filter that is called like a function. Muted, it takes out most of the saturation and
// mixes in a quarter of grey; otherwise the colour comes back as it went in. Parameters of this
// type are named ink and hide the palette's colour, which is why outlines spell out palette::ink.
struct Ink {
    bool muted = false;
    Color operator()(const Color& c) const { return muted ? c.desaturated(0.85).mix(grey, 0.25) : c; }
};

// Fills and outlines the current path, so the shape has to be built just before the call. The fill
// is filtered, the outline is not.
void outlined(cairo_t* cr, const Color& color, const Ink& ink) {
    draw::fillAndOutline(cr, ink(color), palette::ink, kLine);
}

void coin(cairo_t* cr, const Ink& ink) {
    // With half the outline added, the radius of 42 reaches 45, inside the box edge at 50.
    draw::circle(cr, 0, 0, 42);
    // The gradient's centre lies up and to the left of the coin's, which makes the light seem to
    // fall from there. True keeps the circle for the stroke.
    draw::fillRadial(cr, -12, -14, 60, ink(gold.lighter(0.4)), ink(goldDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::circle(cr, 0, 0, 30);
    draw::stroke(cr, ink(goldDeep), 5);
    draw::star(cr, 0, 2, 20, 9, 5);
    draw::fill(cr, ink(gold.lighter(0.5)));
}

void gemShape(cairo_t* cr, const Ink& ink) {
    const double outline[] = {-38, -12, -20, -34, 20, -34, 38, -12, 0, 40};
    draw::polygon(cr, outline, 5);
    draw::fillVertical(cr, -34, 40, ink(gem.lighter(0.5)), ink(gemDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    // This triangle shades the part below the widest line, so the top of the stone looks lit.
    const double facet[] = {-38, -12, 38, -12, 0, 40};
    draw::polygon(cr, facet, 3);
    draw::fill(cr, ink(gemDeep.withAlpha(0.35)));
    draw::line(cr, -20, -34, -8, -12, ink(white.withAlpha(0.6)), 3);
    draw::line(cr, 20, -34, 8, -12, ink(white.withAlpha(0.6)), 3);
}

void potion(cairo_t* cr, const Ink& ink) {
    // The stopper goes first so that the flask's neck, starting at y -26, overlaps its lower edge.
    draw::roundedRect(cr, -10, -42, 20, 18, 4);
    outlined(cr, Color::hex(0xb07a4a), ink);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -12, -26);
    cairo_line_to(cr, 12, -26);
    cairo_line_to(cr, 12, -12);
    // The arc runs clockwise from the right of the neck round the bottom to its left. The gap of
    // 0.38 radians on each side matches the neck: 32 times sin 0.38 is about 11.9, against a half
    // width of 12.
    cairo_arc(cr, 0, 12, 32, -M_PI / 2 + 0.38, 3 * M_PI / 2 - 0.38);
    cairo_close_path(cr);
    draw::fillRadial(cr, -8, 4, 40, ink(berry.lighter(0.4)), ink(berry.darker(0.3)), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::ellipse(cr, -12, 2, 6, 10);
    // The gloss skips the filter, so it is the same white on a muted potion.
    draw::fill(cr, white.withAlpha(0.6));
    draw::star(cr, 6, 16, 10, 4, 4);
    draw::fill(cr, ink(lamp));
}

void starIcon(cairo_t* cr, const Ink& ink) {
    draw::star(cr, 0, 4, 44, 20, 5);
    draw::fillRadial(cr, -6, -6, 50, ink(lamp.lighter(0.4)), ink(amber), true);
    draw::stroke(cr, palette::ink, kLine);
}

void shield(cairo_t* cr, const Ink& ink) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -42);
    // The right half runs down to the point at (0, 44), and the next two curves mirror it back up
    // to the start. A change on one side needs its twin on the other.
    cairo_curve_to(cr, 18, -32, 30, -32, 38, -32);
    cairo_curve_to(cr, 38, 8, 24, 30, 0, 44);
    cairo_curve_to(cr, -24, 30, -38, 8, -38, -32);
    cairo_curve_to(cr, -30, -32, -18, -32, 0, -42);
    cairo_close_path(cr);
    draw::fillVertical(cr, -42, 44, ink(ice.lighter(0.3)), ink(iceDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::snowflake(cr, 0, 0, 18, ink(white), 5);
}

void lightning(cairo_t* cr, const Ink& ink) {
    const double bolt[] = {8, -44, -26, 6, -2, 6, -10, 44, 26, -8, 2, -8, 14, -44};
    // Round joins: the bolt's sharp tips would otherwise mitre far past its box.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::polygon(cr, bolt, 7);
    draw::fillVertical(cr, -44, 44, ink(lamp.lighter(0.3)), ink(amber), true);
    draw::stroke(cr, palette::ink, kLine);
    cairo_restore(cr);
}

void rocket(cairo_t* cr, const Ink& ink) {
    cairo_save(cr);
    // The rocket is built upright and turned 45 degrees clockwise as a whole, so it flies to the
    // upper right. All coordinates below are those of the upright rocket.
    cairo_rotate(cr, M_PI / 4);
    // The flame is painted before the hull, whose base at y 26 then covers its root.
    const double flame[] = {-10, 26, 0, 48, 10, 26};
    draw::polygon(cr, flame, 3);
    outlined(cr, ember, ink);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -44);
    cairo_curve_to(cr, 18, -28, 16, 10, 14, 26);
    cairo_line_to(cr, -14, 26);
    cairo_curve_to(cr, -16, 10, -18, -28, 0, -44);
    cairo_close_path(cr);
    draw::fillVertical(cr, -44, 26, ink(snow), ink(snowShade), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::circle(cr, 0, -10, 8);
    outlined(cr, iceMid, ink);
    for (double side = -1; side <= 1; side += 2) {
        // Multiplying x by side mirrors the fin, so one list of points serves left and right.
        const double fin[] = {side * 14, 6, side * 26, 28, side * 12, 26};
        draw::polygon(cr, fin, 3);
        outlined(cr, ember, ink);
    }
    cairo_restore(cr);
}

void magnet(cairo_t* cr, const Ink& ink) {
    // A horseshoe magnet, bow up, with silver pole tips and a spark below each.
    cairo_save(cr);
    cairo_translate(cr, 0, -6);
    // Flat caps end the bow at y 0 exactly, where the legs take over. Round ones would bulge into
    // them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_sub_path(cr);
        // With y pointing down, the sweep from pi to two pi passes over the top. Strokes of 30 and
        // then 20 units leave 5 of ink along both edges.
        cairo_arc(cr, 0, 0, 26, M_PI, 2 * M_PI);
        draw::stroke(cr, pass == 0 ? palette::ink : ink(danger), pass == 0 ? 30 : 20);
    }
    for (double side = -1; side <= 1; side += 2) {
        // The leg is 20 wide around x 26, the same band as the red bow. It starts at y -1 to
        // overlap the bow's end by a unit, so no seam shows.
        draw::rectangle(cr, side * 26 - 10, -1, 20, 24);
        draw::fillAndOutline(cr, ink(danger), palette::ink, kLine);
        draw::rectangle(cr, side * 26 - 10, 22, 20, 14);
        draw::fillAndOutline(cr, ink(silver), palette::ink, kLine);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 26, M_PI * 1.15, M_PI * 1.45);
    draw::stroke(cr, white.withAlpha(0.6), 4);
    cairo_restore(cr);
    // The sparks come after the restore and so are free of the shift by -6. The pole tips end at y
    // 30 in these coordinates and the sparks start at 34.
    for (double side = -1; side <= 1; side += 2) {
        draw::line(cr, side * 26, 36, side * 26, 46, ink(lamp), 5);
        draw::line(cr, side * 26 - 8, 34, side * 26 - 12, 42, ink(lamp), 4);
        draw::line(cr, side * 26 + 8, 34, side * 26 + 12, 42, ink(lamp), 4);
    }
}

void wing(cairo_t* cr, const Ink& ink) {
    // A spread wing: feathers fan out from the shoulder at the upper left.
    const double shoulderX = -34, shoulderY = -22;
    // Counts down so that the steepest, shortest feather goes first and each longer one overlaps
    // it: from 42 units at 1.27 radians to 78 at 0.15.
    for (int k = 4; k >= 0; --k) {
        cairo_save(cr);
        cairo_translate(cr, shoulderX, shoulderY);
        cairo_rotate(cr, 0.15 + k * 0.28);
        const double length = 78 - k * 9;
        // Centring the ellipse at half its length puts its near end on the shoulder, which is the
        // origin here, so the feathers fan out from one point.
        draw::ellipse(cr, length / 2, 0, length / 2, 11);
        draw::fillAndOutline(cr, ink(k % 2 ? snowShade : snow), palette::ink, kLine * 0.8);
        cairo_restore(cr);
    }
    // A last ellipse covers the spot where the feather roots meet.
    draw::ellipse(cr, shoulderX + 12, shoulderY + 6, 18, 12);
    draw::fillAndOutline(cr, ink(snow), palette::ink, kLine * 0.8);
}

void giant(cairo_t* cr, const Ink& ink) {
    // A growing arrow over a burst: the runner becomes big.
    draw::star(cr, 0, 6, 42, 28, 8, 0.2);
    draw::fill(cr, ink(amber.withAlpha(0.8)));
    const double arrow[] = {0, -44, 30, -10, 12, -10, 12, 36, -12, 36, -12, -10, -30, -10};
    draw::polygon(cr, arrow, 7);
    draw::fillVertical(cr, -44, 36, ink(leaf.lighter(0.3)), ink(leafDeep), true);
    draw::stroke(cr, palette::ink, kLine);
}

void cloud(cairo_t* cr, const Ink& ink) {
    const double puffs[][3] = {{-24, 8, 18}, {-4, -6, 24}, {20, 0, 20}, {30, 14, 14}, {0, 16, 20}};
    // The puffs are painted 4 units larger in ink and then again in white. What remains is an
    // outline round the whole cloud, with no circle edges inside it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : puffs) draw::circle(cr, p[0], p[1], p[2] + (pass == 0 ? kLine / 2 + 1 : 0));
        if (pass == 0)
            draw::fill(cr, palette::ink);
        else
            draw::fillVertical(cr, -30, 36, ink(white), ink(snowShade));
    }
    draw::circle(cr, -8, 8, 3.5);
    draw::circle(cr, 10, 8, 3.5);
    draw::fill(cr, palette::ink);
    cairo_new_sub_path(cr);
    // The angles pass through the bottom of the circle because y points down, so the mouth smiles.
    cairo_arc(cr, 1, 12, 7, 0.3, M_PI - 0.3);
    draw::stroke(cr, palette::ink, 3);
}

void check(cairo_t* cr, const Ink& ink) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -32, 2);
    cairo_line_to(cr, -8, 26);
    cairo_line_to(cr, 34, -26);
    // True keeps the path so that the white stroke can follow the same line. The widths 26 and 14
    // leave 6 units of ink on each side, equal to kLine.
    draw::stroke(cr, palette::ink, 26, true);
    draw::stroke(cr, ink(white), 14);
    cairo_restore(cr);
}

void cross(cairo_t* cr, const Ink& ink) {
    // Both ink bars must be down before either white one. Finishing one bar at a time would draw
    // the second bar's dark edge across the first.
    for (int pass = 0; pass < 2; ++pass) {
        draw::line(cr, -26, -26, 26, 26, pass ? ink(white) : palette::ink, pass ? 14 : 26);
        draw::line(cr, 26, -26, -26, 26, pass ? ink(white) : palette::ink, pass ? 14 : 26);
    }
}

void ring(cairo_t* cr, const Ink& ink) {
    draw::circle(cr, 0, 0, 28);
    // The ink band reaches from 16 to 40 units and the white one from 22 to 34, so the hole in the
    // middle stays open.
    draw::stroke(cr, palette::ink, 24, true);
    draw::stroke(cr, ink(white), 12);
}

void play(cairo_t* cr, const Ink& ink) {
    const double tri[] = {-22, -34, 34, 0, -22, 34};
    draw::polygon(cr, tri, 3);
    // The join style is left set on purpose of scope: it lasts until drawIcon restores the
    // context.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::fillAndOutline(cr, ink(white), palette::ink, kLine);
}

void pause(cairo_t* cr, const Ink& ink) {
    for (double x : {-24.0, 8.0}) {
        draw::roundedRect(cr, x, -32, 16, 64, 4);
        draw::fillAndOutline(cr, ink(white), palette::ink, kLine);
    }
}

void house(cairo_t* cr, const Ink& ink) {
    const double roof[] = {-40, -2, 0, -38, 40, -2};
    draw::roundedRect(cr, -28, -8, 56, 44, 4);
    outlined(cr, snow, ink);
    // The roof is painted over the walls, whose top edge at y -8 disappears behind its lower edge
    // at -2.
    draw::polygon(cr, roof, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlined(cr, ember, ink);
    draw::roundedRect(cr, -9, 12, 18, 24, 3);
    outlined(cr, amber, ink);
}

void restart(cairo_t* cr, const Ink& ink) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_sub_path(cr);
        // The sweep covers 288 degrees clockwise, from the right round the bottom and left to just
        // short of the top. The opening at the upper right is where the arrowhead goes, pointing
        // on in the same direction.
        cairo_arc(cr, 0, 4, 28, -M_PI * 0.15, M_PI * 1.45);
        draw::stroke(cr, pass ? ink(white) : palette::ink, pass ? 12 : 24);
    }
    cairo_restore(cr);
    const double head[] = {10, -44, 38, -20, 6, -10};
    draw::polygon(cr, head, 3);
    outlined(cr, white, ink);
}

void gear(cairo_t* cr, const Ink& ink) {
    cairo_new_sub_path(cr);
    // Sixteen sectors alternate between radius 42 and 32, which gives eight teeth. Each sector
    // spans pi/16 to either side of its angle, so one ends where the next begins and the flanks
    // are straight.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = (i % 2 == 0) ? 42 : 32;
        const double a0 = a - M_PI / 16, a1 = a + M_PI / 16;
        if (i == 0) cairo_move_to(cr, std::cos(a0) * r, std::sin(a0) * r);
        cairo_line_to(cr, std::cos(a0) * r, std::sin(a0) * r);
        cairo_line_to(cr, std::cos(a1) * r, std::sin(a1) * r);
    }
    cairo_close_path(cr);
    draw::circle(cr, 0, 0, 13);
    // The inner circle belongs to the same path, and with the even-odd rule it becomes a hole. The
    // rule is set back at the end because winding is cairo's default and later fills may overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::fillVertical(cr, -42, 42, ink(silver), ink(silverDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void plus(cairo_t* cr, const Ink& ink) {
    for (int pass = 0; pass < 2; ++pass) {
        draw::line(cr, 0, -30, 0, 30, pass ? ink(white) : palette::ink, pass ? 16 : 28);
        draw::line(cr, -30, 0, 30, 0, pass ? ink(white) : palette::ink, pass ? 16 : 28);
    }
}

void trophy(cairo_t* cr, const Ink& ink) {
    draw::roundedRect(cr, -22, 30, 44, 12, 3);
    outlined(cr, goldDeep, ink);
    draw::roundedRect(cr, -6, 12, 12, 20, 2);
    outlined(cr, gold, ink);
    for (double side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        // The handle is a full ring. Its inner part, from x 16 outwards, is hidden by the cup that
        // is painted afterwards.
        cairo_arc(cr, side * 28, -18, 12, 0, 2 * M_PI);
        draw::stroke(cr, palette::ink, 12, true);
        draw::stroke(cr, ink(gold), 5);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -30, -38);
    cairo_line_to(cr, 30, -38);
    cairo_curve_to(cr, 30, 0, 14, 14, 0, 14);
    cairo_curve_to(cr, -14, 14, -30, 0, -30, -38);
    cairo_close_path(cr);
    draw::fillVertical(cr, -38, 14, ink(lamp), ink(goldDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::star(cr, 0, -14, 12, 5, 5);
    draw::fill(cr, ink(white));
}

void person(cairo_t* cr, const Ink& ink) {
    draw::circle(cr, 0, -16, 20);
    outlined(cr, skin, ink);
    cairo_new_sub_path(cr);
    // The upper half circle forms the cap. Closing the path draws its flat brim across the
    // forehead; the shoulders further down are made in the same way.
    cairo_arc(cr, 0, -20, 22, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outlined(cr, ember, ink);
    draw::circle(cr, 0, -44, 7);
    outlined(cr, lamp, ink);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 42, 34, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outlined(cr, ember, ink);
}

// A penguin chick in a scarf: the pet of a snow world.
void penguin(cairo_t* cr, const Ink& ink) {
    // Feet and flippers come first so that the body covers their inner ends.
    for (double side = -1; side <= 1; side += 2) {
        draw::ellipse(cr, side * 13, 38, 11, 5);  // feet
        outlined(cr, amber, ink);
        cairo_save(cr);
        cairo_translate(cr, side * 30, 8);
        // The sign follows the side, so both flippers swing their lower ends outward, by about 7
        // units.
        cairo_rotate(cr, side * -0.35);
        draw::ellipse(cr, 0, 0, 8, 20);  // flippers
        outlined(cr, inkSoft, ink);
        cairo_restore(cr);
    }
    draw::ellipse(cr, 0, 4, 30, 36);
    draw::fillVertical(cr, -32, 40, ink(iceDeep), ink(inkSoft), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::ellipse(cr, 0, 14, 19, 23);
    // False lets the path go, since the belly gets no outline.
    draw::fillVertical(cr, -9, 37, ink(snow), ink(snowShade), false);
    // Face mask, eyes and beak.
    draw::ellipse(cr, -9, -12, 10, 11);
    draw::ellipse(cr, 9, -12, 10, 11);
    draw::fill(cr, ink(snow));
    for (double side = -1; side <= 1; side += 2) {
        draw::circle(cr, side * 8, -12, 4.5);
        draw::fill(cr, palette::ink);
        // The glint is moved to the right in both eyes and not mirrored, as if one light shone on
        // both.
        draw::circle(cr, side * 8 + 1.5, -14, 1.6);
        draw::fill(cr, white);
    }
    const double beak[] = {-7, -4, 7, -4, 0, 5};
    draw::polygon(cr, beak, 3);
    outlined(cr, amber, ink);
    // Scarf round the neck, its end hanging at the side.
    draw::roundedRect(cr, -24, 4, 48, 9, 4.5);
    outlined(cr, berry, ink);
    draw::roundedRect(cr, 10, 8, 9, 20, 4);
    outlined(cr, berry.darker(0.1), ink);
}

void cart(cairo_t* cr, const Ink& ink) {
    const double basket[] = {-36, -24, 36, -24, 26, 12, -26, 12};
    draw::polygon(cr, basket, 4);
    outlined(cr, iceMid, ink);
    draw::line(cr, -36, -24, -44, -36, palette::ink, 8);
    for (double x : {-18.0, 18.0}) {
        draw::circle(cr, x, 26, 9);
        outlined(cr, silver, ink);
    }
    draw::star(cr, 0, -6, 12, 5, 5);
    draw::fill(cr, ink(lamp));
}

void flag(cairo_t* cr, const Ink& ink) {
    draw::line(cr, -24, -42, -24, 44, palette::ink, 10);
    draw::line(cr, -24, -42, -24, 44, ink(silver), 4);
    const double cloth[] = {-22, -40, 34, -28, -22, -2};
    draw::polygon(cr, cloth, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlined(cr, white, ink);
}

void lock(cairo_t* cr, const Ink& ink) {
    cairo_new_sub_path(cr);
    // The shackle ends at y -12, just inside the body that starts at -14 and is painted over it,
    // so the open ends never show.
    cairo_arc(cr, 0, -12, 20, M_PI, 2 * M_PI);
    draw::stroke(cr, palette::ink, 18, true);
    draw::stroke(cr, ink(silver), 9);
    draw::roundedRect(cr, -32, -14, 64, 54, 8);
    draw::fillVertical(cr, -14, 40, ink(lamp), ink(goldDeep), true);
    draw::stroke(cr, palette::ink, kLine);
    draw::circle(cr, 0, 8, 7);
    draw::fill(cr, palette::ink);
    draw::roundedRect(cr, -3, 8, 6, 18, 2);
    draw::fill(cr, palette::ink);
}

void note(cairo_t* cr, const Ink& ink, bool off) {
    draw::line(cr, -6, 24, -6, -38, palette::ink, 10);
    draw::line(cr, 26, 16, 26, -46, palette::ink, 10);
    const double beam[] = {-10, -40, 30, -50, 30, -34, -10, -24};
    draw::polygon(cr, beam, 4);
    outlined(cr, white, ink);
    for (double x : {-16.0, 16.0}) {
        draw::ellipse(cr, x, x < 0 ? 26 : 18, 14, 10);
        outlined(cr, white, ink);
    }
    // The cross is always muted here, whatever the note's own look, and lies over the note because
    // it is drawn last.
    if (off) cross(cr, Ink{true});
}

void speaker(cairo_t* cr, const Ink& ink, bool off) {
    const double body[] = {-38, -14, -18, -14, 6, -36, 6, 36, -18, 14, -38, 14};
    draw::polygon(cr, body, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlined(cr, white, ink);
    if (off) {
        draw::line(cr, 18, -16, 40, 16, palette::ink, 10);
        draw::line(cr, 40, -16, 18, 16, palette::ink, 10);
        // A silenced speaker ends here, with the small cross taking the place of the sound waves.
        return;
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        // The two waves have radii 18 and 34 around the cone's edge, each opening 0.8 radians
        // above and below the axis.
        cairo_arc(cr, 6, 0, 18 + i * 16, -0.8, 0.8);
        draw::stroke(cr, ink(white), 7);
    }
    cairo_restore(cr);
}

void arrow(cairo_t* cr, const Ink& ink, bool up) {
    cairo_save(cr);
    // Up is the right-pointing arrow turned a quarter counterclockwise. The gradient turns with
    // it, so the light edge moves from the top to the left.
    if (up) cairo_rotate(cr, -M_PI / 2);
    const double shape[] = {-36, -14, 4, -14, 4, -34, 40, 0, 4, 34, 4, 14, -36, 14};
    draw::polygon(cr, shape, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::fillVertical(cr, -34, 34, ink(lamp), ink(amber), true);
    draw::stroke(cr, palette::ink, kLine);
    cairo_restore(cr);
}

void times(cairo_t* cr, const Ink& ink) {
    // The same two passes as in cross, but smaller and thinner, with 5 units of ink on each side.
    for (int pass = 0; pass < 2; ++pass) {
        draw::line(cr, -22, -22, 22, 22, pass ? ink(lamp) : palette::ink, pass ? 10 : 20);
        draw::line(cr, 22, -22, -22, 22, pass ? ink(lamp) : palette::ink, pass ? 10 : 20);
    }
}

void clock(cairo_t* cr, const Ink& ink) {
    draw::circle(cr, 0, 0, 40);
    outlined(cr, snow, ink);
    draw::line(cr, 0, 0, 0, -26, palette::ink, 7);
    draw::line(cr, 0, 0, 18, 8, palette::ink, 7);
}

void video(cairo_t* cr, const Ink& ink) {
    draw::roundedRect(cr, -40, -26, 80, 52, 10);
    outlined(cr, danger, ink);
    const double tri[] = {-10, -14, 16, 0, -10, 14};
    draw::polygon(cr, tri, 3);
    draw::fill(cr, ink(white));
}

void scroll(cairo_t* cr, const Ink& ink) {
    draw::roundedRect(cr, -30, -36, 60, 72, 8);
    outlined(cr, Color::hex(0xfff1d0), ink);
    // Four lines of writing at y -18, -6, 6 and 18. The red seal is painted later and covers the
    // end of the lowest.
    for (int i = 0; i < 4; ++i) draw::line(cr, -18, -18 + i * 12, 18, -18 + i * 12, ink(greyDark), 4);
    draw::circle(cr, 22, 26, 12);
    outlined(cr, danger, ink);
}

}  // namespace

// Leaves the caller's transform, colours and line styles as they were. None returns before the
// context is touched.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double side, bool muted) {
    if (icon == Icon::None) return;
    const Ink ink{muted};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Everything scales together, outlines too: at side 36 the 6 unit line becomes about 2.2
    // pixels wide.
    cairo_scale(cr, side / 100.0, side / 100.0);
    // There is no default branch, so an icon added to the enum without a case here draws nothing,
    // and a compiler that checks enum switches can point it out.
    switch (icon) {
    case Icon::None: break;
    case Icon::Coin: coin(cr, ink); break;
    case Icon::Gem: gemShape(cr, ink); break;
    case Icon::Potion: potion(cr, ink); break;
    case Icon::Star: starIcon(cr, ink); break;
    case Icon::Shield: shield(cr, ink); break;
    case Icon::StartDash: lightning(cr, ink); break;
    case Icon::LastSpurt: rocket(cr, ink); break;
    case Icon::Magnet: magnet(cr, ink); break;
    case Icon::Wing: wing(cr, ink); break;
    case Icon::Giant: giant(cr, ink); break;
    case Icon::Cloud: cloud(cr, ink); break;
    case Icon::Check: check(cr, ink); break;
    case Icon::Cross: cross(cr, ink); break;
    case Icon::Ring: ring(cr, ink); break;
    case Icon::Play: play(cr, ink); break;
    case Icon::Pause: pause(cr, ink); break;
    case Icon::House: house(cr, ink); break;
    case Icon::Restart: restart(cr, ink); break;
    case Icon::Gear: gear(cr, ink); break;
    case Icon::Plus: plus(cr, ink); break;
    case Icon::Trophy: trophy(cr, ink); break;
    case Icon::Person: person(cr, ink); break;
    case Icon::Pet: penguin(cr, ink); break;
    case Icon::Cart: cart(cr, ink); break;
    case Icon::Flag: flag(cr, ink); break;
    case Icon::Lock: lock(cr, ink); break;
    case Icon::Note: note(cr, ink, false); break;
    case Icon::NoteOff: note(cr, ink, true); break;
    case Icon::Speaker: speaker(cr, ink, false); break;
    case Icon::SpeakerOff: speaker(cr, ink, true); break;
    case Icon::ArrowRight: arrow(cr, ink, false); break;
    case Icon::ArrowUp: arrow(cr, ink, true); break;
    case Icon::Times: times(cr, ink); break;
    case Icon::Clock: clock(cr, ink); break;
    case Icon::Video: video(cr, ink); break;
    // The snowflake needs no painter of its own, as the drawing helper already makes the shape
    // around the origin.
    case Icon::Snowflake: draw::snowflake(cr, 0, 0, 42, ink(white), 8); break;
    case Icon::Scroll: scroll(cr, ink); break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
