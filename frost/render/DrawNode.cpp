#include "frost/render/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "frost/render/GlRenderer.h"

namespace frost {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

Vec2 normalised(Vec2 v) {
    const float length = v.length();
    return length > 0 ? v / length : Vec2::ZERO;
}

uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Drops repeated neighbours (including last == first), which would give
// zero-length edges.
std::vector<Vec2> cleaned(const Vec2* points, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i)
        if (out.empty() || !(out.back() == points[i])) out.push_back(points[i]);
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return autoreleased(node);
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const RgbaF& color) {
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const RgbaF& color) {
    const Vec2 corners[] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const RgbaF& fill, float borderWidth,
                           const RgbaF& borderColor) {
    if (!points || count < 3) return;
    std::vector<Vec2> polygon = cleaned(points, count);
    if (polygon.size() < 3) return;
    // Work counter-clockwise so "left of an edge" is inside.
    if (signedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    if (fill.a > 0) fillPolygon(polygon, fill);
    if (borderWidth > 0 && borderColor.a > 0) strokePolygon(polygon, borderWidth, borderColor);
}

// Ear clipping: cut off one convex corner with no other vertex inside at a
// time. Quadratic, which is nothing for the handful of points shapes have.
void DrawNode::fillPolygon(const std::vector<Vec2>& points, const RgbaF& color) {
    std::vector<Vec2> rest = points;
    while (rest.size() > 3) {
        bool cut = false;
        const std::size_t n = rest.size();
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (inTriangle(rest[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            addTriangle(a, b, c, color);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) {
            // Not simple after all (or only flat corners left): fan out
            // what is left rather than draw nothing.
            for (std::size_t i = 1; i + 1 < rest.size(); ++i) addTriangle(rest[0], rest[i], rest[i + 1], color);
            return;
        }
    }
    addTriangle(rest[0], rest[1], rest[2], color);
}

// A band of `width` centred on the outline, with mitred corners (bevel-free,
// the miter capped at a few widths for sharp corners).
void DrawNode::strokePolygon(const std::vector<Vec2>& points, float width, const RgbaF& color) {
    const std::size_t n = points.size();
    const float half = width / 2;
    std::vector<Vec2> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
        const Vec2 d0 = normalised(here - prev), d1 = normalised(next - here);
        // Outward normals of a counter-clockwise outline point right of the edge.
        const Vec2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
        Vec2 miter = normalised(n0 + n1);
        float dot = miter.x * n1.x + miter.y * n1.y;
        if (miter == Vec2::ZERO || dot < 0.25f) {  // a hairpin: fall back to the edge normal
            miter = n1;
            dot = 1;
        }
        const Vec2 offset = miter * (half / dot);
        outer[i] = here + offset;
        inner[i] = here - offset;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addTriangle(inner[i], outer[i], outer[j], color);
        addTriangle(inner[i], outer[j], inner[j], color);
    }
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& world) {
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl || vertices_.empty()) return;
    const float opacity = displayedOpacity() / 255.0f;
    std::vector<ColorVertex> out;
    out.reserve(vertices_.size());
    for (const Vertex& v : vertices_) {
        const float a = v.color.a * opacity;
        out.push_back({world.transformPoint(v.position),
                       Rgba8{channel(v.color.r * a), channel(v.color.g * a), channel(v.color.b * a), channel(a)}});
    }
    const BlendFunc blend = blend_;
    gl->addCustomCommand([vertices = std::move(out), blend](GlRenderer& r) {
        r.drawColorTriangles(vertices.data(), vertices.size(), blend);
    });
}

}  // namespace frost
