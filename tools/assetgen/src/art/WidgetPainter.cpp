/*
 * Draws the interface widgets with cairo, each into a box that starts at the origin and has the
 * size the caller gives. Most painters turn a Tone into three colour stops, build a path, fill it
 * from light at the top to a darker stop, then outline it. Later shapes cover earlier ones, so
 * glows, lips and ribbon ends must come before the face, and icons and captions last. Where a fill
 * ends in true, the path stays for the stroke right after it, so nothing may start a new path
 * between the two. The cairo context is the only state the painters share.
 */
#include "art/WidgetPainter.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {

using namespace palette;

// The switch has no default label, so a compiler can warn when a new Tone lacks a case. A value
// outside the enum falls through to the neutral white and grey set at the end.
ToneColors toneColors(Tone tone) {
    switch (tone) {
    case Tone::Warm: return {Color::hex(0xffc36b), Color::hex(0xff9a3c), Color::hex(0xc8561e)};
    case Tone::Green: return {Color::hex(0x8ef0a0), Color::hex(0x3fc46a), Color::hex(0x1f7f4a)};
    case Tone::Blue: return {Color::hex(0x8fd8ff), Color::hex(0x3f9ae6), Color::hex(0x2a55a8)};
    case Tone::Red: return {Color::hex(0xff9aa8), Color::hex(0xf04a62), Color::hex(0x9c1c3a)};
    case Tone::Violet: return {Color::hex(0xc4a8ff), Color::hex(0x8a6fd6), Color::hex(0x4b3486)};
    case Tone::Gold: return {Color::hex(0xffe58a), Color::hex(0xffc53a), Color::hex(0xb07a12)};
    case Tone::Ice: return {Color::hex(0xf3f8ff), Color::hex(0xcfe4f8), Color::hex(0x8aa8d8)};
    case Tone::Grey: return {Color::hex(0xd2d5e2), Color::hex(0x9a9fb8), Color::hex(0x5a5f7a)};
    case Tone::Moss: return {Color::hex(0xc8e486), Color::hex(0x7fa83a), Color::hex(0x4f7424)};
    }
    return {white, grey, greyDark};
}

namespace widgets {
namespace {

// Disabled throws the tone away, so disabled buttons of different tones share the same grey.
// Pressed starts its gradient at the stop where the normal face ends, which makes the whole face
// darker. Plain and Normal keep the tone unchanged.
ToneColors forFace(Tone tone, Face face) {
    ToneColors c = toneColors(tone);
    if (face == Face::Disabled) {
        c = toneColors(Tone::Grey);
    } else if (face == Face::Pressed) {
        c = {c.base, c.base.darker(0.12), c.deep.darker(0.2)};
    }
    return c;
}

// Round gives half the shorter side, a full pill or circle. Otherwise the radius is 30% of the
// shorter side with a cap of 14: a 100 x 40 box gets 12, a 100 x 60 box gets 14 instead of 18.
double cornerRadius(double w, double h, bool round) { return round ? std::min(w, h) / 2 : std::min(14.0, std::min(w, h) * 0.3); }

// Lays a highlight over the upper half of a shape that is already painted. The ellipse is larger
// than the box at the top and sides, so the clip trims it to the same rounded outline. The save
// and restore pair matters because a clip left behind would cut off everything drawn later, icons
// included.
void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    cairo_save(cr);
    draw::roundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    draw::ellipse(cr, x + w / 2, y + h * 0.12, w * 0.62, h * 0.42);
    draw::fillVertical(cr, y - h * 0.3, y + h * 0.5, white.withAlpha(alpha), white.withAlpha(0.02));
    cairo_restore(cr);
}

}  // namespace

void button(cairo_t* cr, double w, double h, Tone tone, Face face, Icon icon, bool round) {
    const ToneColors c = forFace(tone, face);
    // For a height of 40 the lip is round(3.6) = 4 and the body 34 high. The lower shape spans 5
    // to 39 and the face 1 to 35, which leaves 4 pixels of lip showing. Pressed, the face drops by
    // 2.8 to end at 37.8, so 1.2 pixels remain.
    const double lip = std::max(3.0, std::round(h * 0.09));
    const bool pressed = face == Face::Pressed;
    const double drop = pressed ? lip * 0.7 : 0;
    const double bodyH = h - 2 - lip;
    const double r = cornerRadius(w - 2, bodyH, round);
    // The lip under the face gives the button its depth; pressing sinks the face into it.
    draw::roundedRect(cr, 1, 1 + lip, w - 2, bodyH, r);
    draw::fillAndOutline(cr, c.deep.darker(0.25), ink, 2);
    draw::roundedRect(cr, 1, 1 + drop, w - 2, bodyH, r);
    draw::fillVertical(cr, 1 + drop, 1 + drop + bodyH, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    // The inner highlight runs 2.5 pixels inside the face on each side, so its radius shrinks by
    // the same amount to stay parallel. The clamp keeps small buttons from asking for a negative
    // radius.
    draw::roundedRect(cr, 3.5, 3.5 + drop, w - 7, bodyH - 5, std::max(0.0, r - 2.5));
    draw::stroke(cr, white.withAlpha(face == Face::Disabled ? 0.25 : 0.45), 1.5);
    // The gloss is placed without the drop offset, which holds only because it is skipped for the
    // pressed face.
    if (!pressed) gloss(cr, 1, 1, w - 2, bodyH, r, face == Face::Disabled ? 0.25 : 0.5);
    if (icon != Icon::None) {
        // The icon takes 80% of the shorter side after margins, and its centre includes the drop
        // so that it sinks together with the face. A 100 x 40 button gives min(92, 28) * 0.8 =
        // 22.4.
        const double side = std::min(w - 8, bodyH - 6) * 0.8;
        drawIcon(cr, icon, w / 2, 1 + drop + bodyH / 2, side, face == Face::Disabled);
    }
}

// Disabled stands for the unselected tab and Normal for the selected one. Unlike a button, an
// unselected tab keeps a muted hue of its own tone, so the colours are worked out here instead of
// in forFace. Plain gets the bright colours but no glow.
void tab(cairo_t* cr, double w, double h, Tone tone, Face face, Icon icon, bool vertical) {
    ToneColors c = toneColors(tone);
    const bool dim = face == Face::Disabled;
    if (dim) c = {c.light.desaturated(0.55).darker(0.35), c.base.desaturated(0.55).darker(0.4), c.deep.darker(0.4)};
    if (face == Face::Pressed) c = {c.base, c.base.darker(0.15), c.deep.darker(0.2)};
    const double r = std::min(12.0, std::min(w, h) * 0.3);
    if (face == Face::Normal) {
        // The selected face shines.
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, r + 1);
        // The glow reaches 2.5 pixels into the picture and the body's outline begins at 2, so the
        // two overlap without a gap. It has to be drawn before the body, which covers its inner
        // edge.
        draw::stroke(cr, lamp.withAlpha(0.9), 3);
    }
    // A vertical tab is rounded at all four corners and ends 3 pixels above the bottom. The other
    // kind is rounded only at the top and runs 2 pixels lower.
    if (vertical)
        draw::roundedRect(cr, 3, 3, w - 6, h - 6, r);
    else
        draw::topRoundedRect(cr, 3, 3, w - 6, h - 4, r);
    draw::fillVertical(cr, 3, h - 3, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    if (!dim) gloss(cr, 3, 3, w - 6, h - 6, r, face == Face::Pressed ? 0.2 : 0.45);
    if (icon != Icon::None) {
        const double side = std::min(w, h) * 0.62;
        drawIcon(cr, icon, w / 2, h / 2 + (face == Face::Pressed ? 1.5 : 0), side, dim);
    }
}

void itemSlot(cairo_t* cr, double size, Face face, Icon icon) {
    const bool dim = face == Face::Disabled;
    const bool empty = icon == Icon::None;
    draw::roundedRect(cr, 2, 2, size - 4, size - 4, 10);
    // An empty slot looks the same for every face: a dashed frame with a dimmed plus sign, and an
    // early return before any face colours are chosen.
    if (empty) {
        draw::fill(cr, ink.withAlpha(0.35), true);
        const double dashes[] = {5, 4};
        cairo_set_dash(cr, dashes, 2, 0);
        draw::stroke(cr, snowShade, 2);
        // The dash pattern stays in the cairo context until it is replaced, so it is cleared here
        // to keep the plus sign and later outlines solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        drawIcon(cr, Icon::Plus, size / 2, size / 2, size * 0.36, true);
        return;
    }
    const ToneColors c = toneColors(dim ? Tone::Grey : Tone::Ice);
    draw::fillVertical(cr, 2, size - 2, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    // The lamp-coloured ring marks Normal and, thinner, Pressed; Plain and Disabled have none. At
    // 3 pixels wide, its outer edge lies exactly on the inner edge of the dark outline.
    if (face == Face::Normal || face == Face::Pressed) {
        draw::roundedRect(cr, 4.5, 4.5, size - 9, size - 9, 8);
        draw::stroke(cr, lamp, face == Face::Normal ? 3 : 2);
    }
    drawIcon(cr, icon, size / 2, size / 2 + (face == Face::Pressed ? 1 : 0), size * 0.62, dim);
}

// Colours are fixed by the style, not by a tone. TopBar and FlatPanel have square corners and
// ignore the radius.
void panel(cairo_t* cr, double w, double h, PanelStyle style, double radius) {
    switch (style) {
    case PanelStyle::Border:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        // The palette colour needs its qualifier because plain panel names this function here.
        draw::fillAndOutline(cr, palette::panel, ink, 2);
        draw::roundedRect(cr, 6, 6, w - 12, h - 12, std::max(0.0, radius - 5));
        draw::stroke(cr, panelShade, 2);
        break;
    case PanelStyle::Outline: {
        // The ring is 9% of the shorter side, kept between 3 and 8 pixels: a side of 60 gives 5.4,
        // a side of 100 gives 8.
        const double ring = std::clamp(std::min(w, h) * 0.09, 3.0, 8.0);
        draw::roundedRect(cr, 1 + ring / 2, 1 + ring / 2, w - 2 - ring, h - 2 - ring, radius);
        // Three strokes share one path along the middle of the ring, each narrower than the last.
        // With a ring of 8, ink covers 0 to 10 and ice 1 to 9, which leaves a dark pixel on both
        // sides. Nothing is filled, so the middle stays transparent.
        draw::stroke(cr, ink, ring + 2, true);
        draw::stroke(cr, iceMid, ring, true);
        draw::stroke(cr, ice.lighter(0.3), std::max(1.0, ring * 0.3));
        if (radius >= 16) {
            // Snowflake studs sit inside the corner caps, so stretching keeps them round.
            const double inset = ring + radius * 0.35;
            for (double x : {inset, w - inset})
                for (double y : {inset, h - inset}) draw::snowflake(cr, x, y, radius * 0.28, white.withAlpha(0.9), 1.5);
        }
        break;
    }
    case PanelStyle::GrayBox:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, Color::hex(0x3a3f66, 0.55), true);
        draw::stroke(cr, snowShade.withAlpha(0.6), 1.5);
        break;
    case PanelStyle::DarkBox:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, ink.withAlpha(0.7), true);
        draw::stroke(cr, iceDeep.withAlpha(0.8), 1.5);
        break;
    case PanelStyle::LightBox:
        draw::roundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, radius);
        draw::fill(cr, white, true);
        draw::stroke(cr, panelShade, 1.5);
        break;
    case PanelStyle::TopBar:
        cairo_rectangle(cr, 0, 0, w, h);
        draw::fillVertical(cr, 0, h, iceNight.lighter(0.1), skyTop);
        // The ice line is 4 pixels high and the ink then covers its lowest 1.5, so 2.5 pixels of
        // ice remain above the dark edge.
        cairo_rectangle(cr, 0, h - 4, w, 4);
        draw::fill(cr, iceMid);
        cairo_rectangle(cr, 0, h - 1.5, w, 1.5);
        draw::fill(cr, ink);
        break;
    case PanelStyle::Bar:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, skyHigh.withAlpha(0.75), true);
        draw::stroke(cr, iceMid.withAlpha(0.9), 2);
        break;
    case PanelStyle::TitleBar:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fillVertical(cr, 1, h - 1, Color::hex(0xffe9a8), Color::hex(0xffc76a), true);
        draw::stroke(cr, goldDeep, 2.5);
        break;
    case PanelStyle::InfoBox:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, white, true);
        draw::stroke(cr, iceMid.withAlpha(0.8), 2);
        break;
    case PanelStyle::RewardBox:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, Color::hex(0xfff4d0), true);
        draw::stroke(cr, amber, 2);
        break;
    case PanelStyle::Status:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fillVertical(cr, 1, h - 1, iceNight.withAlpha(0.85), skyTop.withAlpha(0.9), true);
        draw::stroke(cr, iceMid, 2);
        // The highlight starts and ends one radius in, which keeps it on the straight part of the
        // top edge.
        draw::line(cr, radius, 4, w - radius, 4, white.withAlpha(0.25), 1.5);
        break;
    case PanelStyle::Gauge:
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, radius);
        draw::fill(cr, ink.withAlpha(0.75), true);
        draw::stroke(cr, snowShade, 1.5);
        break;
    case PanelStyle::FlatPanel:
        // The edge is what remains of the dark rectangle around the lighter one, so with
        // whole-number sizes it is a sharp single pixel without any stroke.
        cairo_rectangle(cr, 0, 0, w, h);
        draw::fill(cr, ink);
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        draw::fill(cr, palette::panel);
        break;
    }
}

// The tone shows only in the lower end of the body gradient, and dim replaces it, so dim cards
// look alike whatever their tone. Highlighting is independent of dim and adds a glow and a thicker
// amber border.
void card(cairo_t* cr, double w, double h, Tone tone, bool highlighted, bool dim) {
    const ToneColors c = toneColors(tone);
    if (highlighted) {
        draw::roundedRect(cr, 1, 1, w - 2, h - 2, 16);
        draw::fill(cr, lamp.withAlpha(0.45));
    }
    draw::roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    draw::fillVertical(cr, 4, h - 4, dim ? panelShade : palette::panel, dim ? snowDeep : c.light, true);
    draw::stroke(cr, highlighted ? amber : ink, highlighted ? 4 : 2);
    // The inset window covers 62% of the height starting at 10. On a card 200 high it ends at 134
    // and leaves the strip below it free.
    draw::roundedRect(cr, 10, 10, w - 20, h * 0.62, 10);
    draw::fillVertical(cr, 10, 10 + h * 0.62, dim ? greyDark.withAlpha(0.35) : skyMid.withAlpha(0.55),
                       dim ? greyDark.withAlpha(0.2) : iceMid.withAlpha(0.35));
    // Four flakes are spread evenly between 22 and w - 22 at alternating heights of 24 and 38. A
    // width of 200 puts them at 22, 74, 126 and 178.
    for (int i = 0; i < 4; ++i)
        draw::snowflake(cr, 22 + i * (w - 44) / 3, 24 + (i % 2) * 14, 4, white.withAlpha(dim ? 0.25 : 0.5), 1);
}

void plate(cairo_t* cr, double w, double h, Tone tone, const std::string& caption) {
    const ToneColors c = toneColors(tone);
    // Tail length follows the height but is limited to 12% of the width, so short plates keep room
    // for the caption. At 200 x 40 it is min(20, 24) = 20, and the ribbon runs from 12 to 188 over
    // the inner part of both tails.
    const double tail = std::min(h * 0.5, w * 0.12);
    // Folded ends behind the ribbon.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? w - tail - 2 : 2;
        const double end[] = {x0, h * 0.22, x0 + tail, h * 0.22, x0 + tail, h - 2, x0, h - 2, side ? x0 + tail * 0.55 : x0 + tail * 0.45, h * 0.6};
        draw::polygon(cr, end, 5);
        draw::fillAndOutline(cr, c.deep, ink, 2);
    }
    draw::roundedRect(cr, tail * 0.6, 2, w - tail * 1.2, h * 0.8, h * 0.18);
    draw::fillVertical(cr, 2, h * 0.8, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    gloss(cr, tail * 0.6, 2, w - tail * 1.2, h * 0.8, h * 0.18, 0.4);
    draw::TextStyle style;
    // The caption gets the ribbon's width less a margin of 0.6 tail at each end, 152 pixels in the
    // 200 x 40 case. The size must be settled first because the outline is scaled from it, and the
    // text is centred on the ribbon, not on the whole picture.
    style.size = draw::fitTextSize(cr, caption, h * 0.48, w - tail * 2.4);
    style.outline = ink;
    style.outlineWidth = std::max(1.5, style.size * 0.12);
    draw::text(cr, caption, w / 2, 2 + h * 0.4, style);
}

void badge(cairo_t* cr, double w, double h, Tone tone, const std::string& caption, Icon icon) {
    const ToneColors c = toneColors(tone);
    draw::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    draw::fillVertical(cr, 1.5, h - 1.5, c.light, c.base, true);
    draw::stroke(cr, ink, 2);
    // This is where the caption's area begins; it ends 0.3 h before the right edge. For a 100 x 30
    // badge the text is centred at 50 without an icon, and at 59 with one, where the area begins
    // at 27.
    double left = h * 0.3;
    if (icon != Icon::None) {
        drawIcon(cr, icon, h / 2, h / 2, h * 0.72);
        left = h * 0.9;
    }
    // Without a caption the badge is just the pill, with its icon if there is one.
    if (caption.empty()) return;
    draw::TextStyle style;
    style.size = draw::fitTextSize(cr, caption, h * 0.55, w - left - h * 0.3);
    style.outline = ink;
    style.outlineWidth = std::max(1.2, style.size * 0.12);
    draw::text(cr, caption, left + (w - left - h * 0.3) / 2, h / 2, style);
}

void words(cairo_t* cr, double w, double h, const std::string& caption, const Color& fill, Icon icon) {
    double left = 2;
    if (icon != Icon::None) {
        drawIcon(cr, icon, h / 2, h / 2, h * 0.85);
        left = h + 2;
    }
    // The outline runs outside the letters, so it is kept out of the width the text may take.
    const double outlineWidth = std::max(1.2, h * 0.72 * 0.13);
    draw::TextStyle style;
    // The final size is not known yet, so the reserved outline is worked out from the largest
    // size, 72% of the height. At 200 x 40 without an icon that is about 3.7 pixels a side,
    // leaving roughly 184.5 for the letters. The outline really drawn is then scaled to the fitted
    // size.
    style.size = draw::fitTextSize(cr, caption, h * 0.72, w - left - 6 - 2 * outlineWidth);
    style.fill = fill;
    style.outline = ink;
    style.outlineWidth = std::max(1.2, style.size * 0.13);
    style.align = 0.5;
    draw::text(cr, caption, left + (w - left) / 2, h / 2, style);
}

void toggle(cairo_t* cr, double w, double h, bool on, Face face) {
    // Off is a cool blue-grey track; a disabled switch is flat grey whatever its state.
    ToneColors c = toneColors(on ? Tone::Green : Tone::Blue);
    if (!on) c = {c.light.desaturated(0.6), c.base.desaturated(0.6), c.deep.desaturated(0.5)};
    // This comes after the on and off colours so that it overrides both. The knob position and the
    // mark still show the state.
    if (face == Face::Disabled) c = {toneColors(Tone::Grey).light, toneColors(Tone::Grey).light, toneColors(Tone::Grey).base};
    const double drop = face == Face::Pressed ? 2 : 0;
    // Pressing lowers the top edge by 2 while the bottom stays put, so the track gets shorter
    // instead of moving. The knob therefore shifts by half the drop to stay centred.
    draw::roundedRect(cr, 2, 2 + drop, w - 4, h - 4 - drop, (h - 4) / 2);
    draw::fillVertical(cr, 2, h - 2, c.deep, c.base, true);
    draw::stroke(cr, ink, 2);
    // The knob keeps a 3-pixel gap to the track's edge. At 60 x 30 the radius is 10 and the centre
    // lies at 45 when on, 15 when off.
    const double r = (h - 10) / 2;
    const double kx = on ? w - 5 - r : 5 + r;
    draw::circle(cr, kx, h / 2 + drop / 2, r);
    draw::fillRadial(cr, kx - r * 0.3, h / 2 - r * 0.3, r * 1.4, white, snowShade, true);
    draw::stroke(cr, ink, 2);
    // A small mark on the track tells on from off without words.
    const double mx = on ? 6 + (w - 12 - 2 * r) / 2 : w - 6 - (w - 12 - 2 * r) / 2;
    // The mark sits in the middle of the track left free by the knob: at 60 x 30, that is x = 20
    // when on and x = 40 when off.
    if (on) {
        drawIcon(cr, Icon::Check, mx, h / 2, h * 0.45, face == Face::Disabled);
    } else {
        draw::circle(cr, mx, h / 2, h * 0.14);
        draw::stroke(cr, white.withAlpha(0.8), 2.5);
    }
}

// The shading changes only from top to bottom, so a bar cut at any width keeps its colours. The
// shine line leaves out the rounded ends, half the height on each side.
void gaugeFill(cairo_t* cr, double w, double h, Tone tone) {
    const ToneColors c = toneColors(tone);
    draw::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    draw::fillVertical(cr, 0, h, c.light, c.deep, true);
    draw::stroke(cr, c.deep.darker(0.3), 1);
    draw::line(cr, h / 2, h * 0.32, w - h / 2, h * 0.32, white.withAlpha(0.55), std::max(1.0, h * 0.18));
}

}  // namespace widgets
}  // namespace assetgen
