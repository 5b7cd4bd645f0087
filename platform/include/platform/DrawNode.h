#pragma once
// Plain coloured shapes in the node's space: lines of a width, circles, rectangles and polygons.
// Shapes add up until clear(); they are drawn in the order added, with the node's opacity and colour
// multiplied in.

#include <vector>

#include "platform/BlendMode.h"
#include "platform/Color.h"
#include "platform/Node.h"
#include "platform/Vertex.h"

namespace platform {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // A line `width` units wide from `from` to `to`, with square ends.
    void drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    // A ring of `lineWidth` centred on the circle.
    void drawCircle(const Vec2& center, float radius, const Color4F& color, float lineWidth = 1.f, int segments = 32);
    void drawSolidCircle(const Vec2& center, float radius, const Color4F& color, int segments = 32);
    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon, filled; with a border of `borderWidth` (none for 0).
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    void clear();
    bool isEmpty() const { return m_indices.empty(); }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;
    int addVertex(const Vec2& p, const Color4F& c);
    void addTriangle(int a, int b, int c);

    std::vector<Vertex> m_vertices;   // node space
    std::vector<int> m_indices;
    std::vector<Vertex> m_drawn;      // world space, reused by every draw
    BlendMode m_blend = BlendMode::Normal;
};

}  // namespace platform
