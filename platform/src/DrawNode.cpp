/*
 * Records shapes as triangles in one vertex list and one index list, and hands them to the
 * renderer as a single batch. Shapes add up until clear empties both lists. The recorded vertices
 * keep the node's own coordinates and colours; each draw writes a transformed and tinted copy to
 * m_drawn, so moving or fading the node needs no new recording.
 */
#include "platform/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530717958f;

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t toByte(float v) { return uint8_t(std::max(0.f, std::min(1.f, v)) * 255.f + 0.5f); }

}  // namespace

DrawNode* DrawNode::create() { return createWith(new DrawNode()); }

// The index returned holds until clear, since vertices are only ever appended.
int DrawNode::addVertex(const Vec2& p, const Color4F& c) {
    m_vertices.push_back(Vertex{p.x, p.y, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a), 0.f, 0.f});
    return int(m_vertices.size()) - 1;
}

void DrawNode::addTriangle(int a, int b, int c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

// Builds a quad reaching half the width to either side. From (0,0) to (10,0) with width 2, side is
// (0,1) and the corners lie at y = -1 and y = 1. The negated test also turns away a NaN width.
void DrawNode::drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color) {
    Vec2 dir = (to - from).normalized();
    if (dir.isZero() || !(width > 0.f)) return;
    Vec2 side = Vec2(-dir.y, dir.x) * (width * 0.5f);
    int a = addVertex(from - side, color), b = addVertex(to - side, color);
    int c = addVertex(from + side, color), d = addVertex(to + side, color);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
}

// Draws a ring centred on the radius: radius 10 with line width 4 covers 8 to 12. A line wider
// than the diameter would make the inner radius negative, so it stops at 0.
void DrawNode::drawCircle(const Vec2& center, float radius, const Color4F& color, float lineWidth, int segments) {
    if (!(radius > 0.f) || !(lineWidth > 0.f)) return;
    segments = std::max(segments, 3);
    float inner = std::max(0.f, radius - lineWidth * 0.5f), outer = radius + lineWidth * 0.5f;
    int first = int(m_vertices.size());
    for (int i = 0; i < segments; ++i) {
        float angle = kTwoPi * float(i) / float(segments);
        Vec2 u(std::cos(angle), std::sin(angle));
        addVertex(center + u * inner, color);
        addVertex(center + u * outer, color);
    }
    for (int i = 0; i < segments; ++i) {
        int in0 = first + 2 * i, out0 = in0 + 1;
        // Vertices alternate inner, outer. The modulo joins the last segment to the first: with 4
        // segments, i = 3 leads back to vertex first.
        int in1 = first + 2 * ((i + 1) % segments), out1 = in1 + 1;
        addTriangle(in0, out0, in1);
        addTriangle(in1, out0, out1);
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color, int segments) {
    if (!(radius > 0.f)) return;
    segments = std::max(segments, 3);
    int c = addVertex(center, color);
    for (int i = 0; i < segments; ++i) {
        float angle = kTwoPi * float(i) / float(segments);
        addVertex(center + Vec2(std::cos(angle), std::sin(angle)) * radius, color);
    }
    // A fan round the centre c. With 3 segments the last triangle is c, c + 3, c + 1, which closes
    // the rim.
    for (int i = 0; i < segments; ++i) addTriangle(c, c + 1 + i, c + 1 + (i + 1) % segments);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    int a = addVertex(origin, color), b = addVertex(Vec2(destination.x, origin.y), color);
    int c = addVertex(Vec2(origin.x, destination.y), color), d = addVertex(destination, color);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
}

// Fans out from the first point, so n points give n - 2 triangles. The outline must be convex, or
// at least wholly visible from that point.
void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill) {
    if (points.size() < 3) return;
    int first = int(m_vertices.size());
    for (const Vec2& p : points) addVertex(p, fill);
    for (int i = 1; i + 1 < int(points.size()); ++i) addTriangle(first, first + i, first + i + 1);
}

// The border is recorded after the fill, one separate line per edge, including the edge from the
// last point to the first.
void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border) {
    drawSolidPoly(points, fill);
    if (!(borderWidth > 0.f) || points.size() < 2) return;
    for (size_t i = 0; i < points.size(); ++i) drawLine(points[i], points[(i + 1) % points.size()], borderWidth, border);
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& t) {
    if (m_indices.empty() || m_displayedOpacity == 0) return;
    m_drawn.resize(m_vertices.size());
    const unsigned opacity = m_displayedOpacity;
    const Color3B& tint = m_displayedColor;
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const Vertex& v = m_vertices[i];
        Vertex& o = m_drawn[i];
        o.x = t.a * v.x + t.c * v.y + t.tx;
        o.y = t.b * v.x + t.d * v.y + t.ty;
        // A tint of 255 leaves a channel as it is; 200 tinted by 128 gives 25600 / 255 = 100.
        o.r = uint8_t(unsigned(v.r) * tint.r / 255);
        o.g = uint8_t(unsigned(v.g) * tint.g / 255);
        o.b = uint8_t(unsigned(v.b) * tint.b / 255);
        o.a = uint8_t(unsigned(v.a) * opacity / 255);
        o.u = o.v = 0.f;
    }
    renderer.drawTriangles(nullptr, m_blend, m_drawn.data(), int(m_drawn.size()), m_indices.data(), int(m_indices.size()));
}

}  // namespace platform
