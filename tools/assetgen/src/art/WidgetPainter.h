#pragma once
// Interface building blocks: stateful buttons and tabs, nine-slice panels,
// cards, title plates, badges and lines, all in the pack's palette.
#include <cairo.h>

#include <string>

#include "Color.h"
#include "art/IconArt.h"

namespace assetgen {

// The look a picture shows: a plain picture, or one face of a button.
enum class Face { Plain, Normal, Pressed, Disabled };

// Moss is the olive green of the viking runner's coat.
enum class Tone { Warm, Green, Blue, Red, Violet, Gold, Ice, Grey, Moss };

struct ToneColors {
    Color light, base, deep;
};
ToneColors toneColors(Tone tone);

enum class PanelStyle {
    Border,     // light window panel with a rounded frame
    Outline,    // a frame ring with a transparent middle
    GrayBox,    // translucent grey box
    DarkBox,    // translucent dark box
    LightBox,   // flat white box
    TopBar,     // the lobby's top-bar strip
    Bar,        // translucent button bar
    TitleBar,   // warm bar behind a black title text
    InfoBox,    // white box behind black body text
    RewardBox,  // pale gold box
    Status,     // dark status strip
    Gauge,      // dark pill around a gauge
    FlatPanel,  // flat light panel with a one-pixel edge
};

namespace widgets {

void button(cairo_t* cr, double w, double h, Tone tone, Face face, Icon icon, bool round);
// A tab: not selected = dim, pressed = dark, selected = bright with a glow.
void tab(cairo_t* cr, double w, double h, Tone tone, Face face, Icon icon, bool vertical);
// A square booster slot holding an icon.
void itemSlot(cairo_t* cr, double size, Face face, Icon icon);
// radius: corner radius in pixels.
void panel(cairo_t* cr, double w, double h, PanelStyle style, double radius);
void card(cairo_t* cr, double w, double h, Tone tone, bool highlighted, bool dim);
// A ribbon with its ends folded back and a caption.
void plate(cairo_t* cr, double w, double h, Tone tone, const std::string& caption);
// A pill with a caption (and an optional icon at its left).
void badge(cairo_t* cr, double w, double h, Tone tone, const std::string& caption, Icon icon = Icon::None);
// White outlined words filling the picture, with an optional icon at the left.
void words(cairo_t* cr, double w, double h, const std::string& caption, const Color& fill, Icon icon = Icon::None);
// A switch: knob right and green when on, left and grey when off.
void toggle(cairo_t* cr, double w, double h, bool on, Face face);
// A horizontal fill bar (cut by percent in the game).
void gaugeFill(cairo_t* cr, double w, double h, Tone tone);

}  // namespace widgets
}  // namespace assetgen
