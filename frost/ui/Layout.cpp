/*
 * Places a layout's children in a row or a column and draws its optional background and clip.
 * Changes to type, children or size only set layoutDirty_; the placing waits for updateLayout(),
 * which beforeVisitingChildren() calls ahead of drawing the children. That hook then queues the
 * clip and the background, and afterVisitingChildren() closes the clip, with clipOpen_ carrying
 * the state between the two. Subclasses change the placing rule by overriding layoutChildren().
 */
#include "frost/ui/Layout.h"

#include <array>
#include <cmath>

#include "frost/render/GlRenderer.h"

namespace frost::ui {

namespace {

// Treats both values as fractions of 255 and rounds to nearest: a factor of 255 leaves the value
// unchanged, and 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t scaled(uint8_t value, uint8_t factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

// The rectangle (0, 0, size) of a node, as two world-space triangles.
std::array<ColorVertex, 6> worldRect(const AffineTransform& world, const Size& size, Rgba8 color) {
    // Each corner is transformed on its own, so a rotated or skewed layout gets a matching quad,
    // not an upright box.
    const Vec2 bl = world.transformPoint({0, 0});
    const Vec2 br = world.transformPoint({size.width, 0});
    const Vec2 tl = world.transformPoint({0, size.height});
    const Vec2 tr = world.transformPoint({size.width, size.height});
    return {ColorVertex{bl, color}, {br, color}, {tr, color}, {bl, color}, {tr, color}, {tl, color}};
}

struct PlacedSize {
    float width, height;
};

// What a child takes up in its parent: its content size times its scale.
PlacedSize placedSize(const Node* child) {
    const Size& size = child->contentSize();
    // A mirrored child (negative scale) still takes up positive room.
    return {size.width * std::fabs(child->scaleX()), size.height * std::fabs(child->scaleY())};
}

// Position of a child whose lower-left corner goes to (left, bottom).
Vec2 anchoredAt(const Node* child, float left, float bottom) {
    const PlacedSize size = placedSize(child);
    // A node's position is where its anchor point lands: a child 100 wide with anchor x 0.5 and
    // left 20 gets x = 20 + 50 = 70.
    return {left + child->anchor().x * size.width, bottom + child->anchor().y * size.height};
}

// Null for plain nodes and for widgets without linear parameters; the placing loops skip those,
// and they use up no room.
const LinearLayoutParams* linearParams(const Node* child) {
    const auto* widget = dynamic_cast<const Widget*>(child);
    return widget ? dynamic_cast<const LinearLayoutParams*>(widget->layoutParams()) : nullptr;
}

}  // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    if (layout->init()) return autoreleased(layout);
    delete layout;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    type_ = LayoutType::ABSOLUTE;
    layoutDirty_ = true;
    return true;
}

void Layout::setLayoutType(LayoutType type) {
    if (type == type_) return;
    type_ = type;
    invalidateLayout();
}

// ---------------------------------------------------------------- children

void Layout::addChild(Node* child, int z, int tag) {
    Widget::addChild(child, z, tag);
    invalidateLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    invalidateLayout();
}

void Layout::removeAllChildren(bool cleanup) {
    Widget::removeAllChildren(cleanup);
    invalidateLayout();
}

void Layout::childLayoutChanged(Widget* /*child*/) { invalidateLayout(); }

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    invalidateLayout();
}

// ---------------------------------------------------------------- placing

void Layout::updateLayout() {
    if (!layoutDirty_ && !relayoutsEveryDraw()) return;
    // Cleared before placing, so an invalidateLayout() raised while children are being placed
    // survives until the next update.
    layoutDirty_ = false;
    layoutChildren();
}

void Layout::layoutChildren() {
    if (type_ == LayoutType::HORIZONTAL) placeHorizontally();
    if (type_ == LayoutType::VERTICAL) placeVertically();
}

void Layout::placeHorizontally() {
    const float height = contentSize().height;
    float x = 0;
    // The loop walks a copy, so a change to the child list while positions are set cannot disturb
    // it.
    const RefVector<Node*> snapshot = children();
    for (Node* child : snapshot) {
        const LinearLayoutParams* params = linearParams(child);
        if (!params) continue;
        const PlacedSize size = placedSize(child);
        const Margin& margin = params->margin();
        const float left = x + margin.left;
        x = left + size.width + margin.right;
        float bottom = height - margin.top - size.height;
        // Unequal margins shift the centre by half their difference: height 100, child 30, top
        // margin 10 and bottom margin 20 give 35 + 5 = 40.
        if (params->gravity() == LinearGravity::CENTER_VERTICAL)
            bottom = (height - size.height) / 2 + (margin.bottom - margin.top) / 2;
        if (params->gravity() == LinearGravity::BOTTOM) bottom = margin.bottom;
        child->setPosition(anchoredAt(child, left, bottom));
    }
}

void Layout::placeVertically() {
    const float width = contentSize().width;
    float y = contentSize().height;
    const RefVector<Node*> snapshot = children();
    for (Node* child : snapshot) {
        const LinearLayoutParams* params = linearParams(child);
        if (!params) continue;
        const PlacedSize size = placedSize(child);
        const Margin& margin = params->margin();
        const float top = y - margin.top;
        // Nothing wraps or shrinks: once the children are taller than the layout, y turns negative
        // and the rest run out below the bottom edge.
        y = top - size.height - margin.bottom;
        float left = margin.left;
        if (params->gravity() == LinearGravity::CENTER_HORIZONTAL)
            left = (width - size.width) / 2 + (margin.left - margin.right) / 2;
        if (params->gravity() == LinearGravity::RIGHT) left = width - margin.right - size.width;
        child->setPosition(anchoredAt(child, left, top - size.height));
    }
}

// ---------------------------------------------------------------- drawing

void Layout::beforeVisitingChildren(Renderer* renderer, const AffineTransform& world) {
    // Placing comes before the renderer check, so children are positioned even when there is no
    // GlRenderer to draw a background or clip.
    updateLayout();
    clipOpen_ = false;
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl) return;
    const Size size = contentSize();
    if (clipping_) {
        // The layout's own rectangle is the stencil shape; it leaves no colour.
        const auto shape = worldRect(world, size, Rgba8{255, 255, 255, 255});
        gl->beginClip();
        // The order matters: what is queued between beginClip() and beginClippedContent() forms
        // the stencil, what follows is cut by it. The command holds its own copy of the vertices,
        // as the local array ends with this block.
        gl->addCustomCommand([shape](GlRenderer& r) { r.drawColorTriangles(shape.data(), shape.size(), BlendFunc::DISABLE); });
        gl->beginClippedContent();
        clipOpen_ = true;
    }
    if (backgroundFill_ == BackgroundFill::SOLID && size.width > 0 && size.height > 0) {
        const uint8_t alpha = scaled(backgroundOpacity_, displayedOpacity());
        const Rgb8 tint = displayedColor();
        // Colour channels are multiplied by alpha here because the quad is blended as
        // premultiplied: red 200 with a white tint and alpha 128 becomes 100.
        const Rgba8 color{scaled(scaled(backgroundColor_.r, tint.r), alpha), scaled(scaled(backgroundColor_.g, tint.g), alpha),
                          scaled(scaled(backgroundColor_.b, tint.b), alpha), alpha};
        const auto quad = worldRect(world, size, color);
        gl->addCustomCommand(
            [quad](GlRenderer& r) { r.drawColorTriangles(quad.data(), quad.size(), BlendFunc::ALPHA_PREMULTIPLIED); });
    }
}

void Layout::afterVisitingChildren(Renderer* renderer, const AffineTransform& /*world*/) {
    // Tests clipOpen_ rather than clipping_, so begin and end stay paired even if clipping is
    // switched while the children are visited.
    if (!clipOpen_) return;
    clipOpen_ = false;
    if (GlRenderer* gl = GlRenderer::from(renderer)) gl->endClip();
}

}  // namespace frost::ui
