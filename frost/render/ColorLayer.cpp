/*
 * Turns the layer's colour, opacity and size into two triangles for the renderer. The colour is
 * split into node colour and opacity at init, and draw reads the displayed values, so later
 * changes to either show in the next draw.
 */
#include "frost/render/ColorLayer.h"

#include <array>

#include "frost/core/SceneRunner.h"
#include "frost/render/GlRenderer.h"

namespace frost {

namespace {
// Multiplies as int, so nothing overflows, and adds 127 to round to nearest: 200 at factor 128 is
// 25727 / 255 = 100, and factor 255 leaves a value unchanged.
uint8_t scaled(uint8_t value, uint8_t factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }
}  // namespace

ColorLayer* ColorLayer::create(const Rgba8& color) {
    const Size win = SceneRunner::instance()->winSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Rgba8& color, float width, float height) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool ColorLayer::initWithColor(const Rgba8& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Rgb8{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer* renderer, const AffineTransform& world) {
    GlRenderer* gl = GlRenderer::from(renderer);
    const Size size = contentSize();
    if (!gl || size.width <= 0 || size.height <= 0 || displayedOpacity() == 0) return;
    const Rgb8 c = displayedColor();
    const uint8_t a = displayedOpacity();
    // Premultiplied by alpha, as the default blend function expects.
    const Rgba8 color{scaled(c.r, a), scaled(c.g, a), scaled(c.b, a), a};
    const Vec2 bl = world.transformPoint({0, 0});
    const Vec2 br = world.transformPoint({size.width, 0});
    const Vec2 tl = world.transformPoint({0, size.height});
    const Vec2 tr = world.transformPoint({size.width, size.height});
    // Both triangles share the br-tl diagonal and wind the same way.
    const std::array<ColorVertex, 6> vertices{{{bl, color}, {br, color}, {tl, color}, {tr, color}, {tl, color}, {br, color}}};
    const BlendFunc blend = blend_;
    // Captured by value, so the command needs neither this layer nor draw's locals when it runs.
    gl->addCustomCommand([vertices, blend](GlRenderer& r) { r.drawColorTriangles(vertices.data(), vertices.size(), blend); });
}

}  // namespace frost
