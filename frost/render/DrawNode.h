#pragma once
// Untextured geometry in the node's own coordinates: filled polygons with a
// border, solid rectangles. Shapes add up until clear(). Colours are straight
// (not premultiplied) and are dimmed by the node's displayed opacity.
// Drawn with the position-colour program; a DrawNode is also the usual
// stencil of a clipping node.
#include <vector>

#include "frost/base/Color.h"
#include "frost/core/Node.h"
#include "frost/core/Protocols.h"

namespace frost {

class DrawNode : public Node, public BlendProtocol {
public:
    static DrawNode* create();

    // A filled convex or simple (not self-crossing) polygon with a border of
    // borderWidth points centred on its outline (0: no border). Fewer than 3
    // points draw nothing.
    void drawPolygon(const Vec2* points, int count, const RgbaF& fill, float borderWidth, const RgbaF& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const RgbaF& color);
    void clear();

    void setBlendFunc(const BlendFunc& blendFunc) override { blend_ = blendFunc; }
    BlendFunc blendFunc() const override { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;
    // Triangles so far (3 vertices each), for tests.
    std::size_t triangleCount() const { return vertices_.size() / 3; }

protected:
    DrawNode() = default;

private:
    struct Vertex {
        Vec2 position;
        RgbaF color;
    };
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, const RgbaF& color);
    void fillPolygon(const std::vector<Vec2>& points, const RgbaF& color);
    void strokePolygon(const std::vector<Vec2>& points, float width, const RgbaF& color);

    std::vector<Vertex> vertices_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace frost
