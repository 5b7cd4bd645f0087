#pragma once
// Shows part of a sprite's picture: a growing bar or a sweeping clock hand, by a percentage 0..100.
// The timer takes the sprite's picture and content size (the sprite's own position, scale and
// rotation do not matter; it is not a child) and draws with its own colour and opacity times the
// sprite's.
//
// Positions below are fractions of the content size, (0, 0) lower left.
// * Bar: along each axis the shown part covers (1 − rate) + rate × percentage / 100 of the picture,
//   centred on the midpoint and pushed back inside the picture where it would stick out. So with
//   rate (1, 0) and midpoint (0, y) the bar grows from the left edge; with midpoint (1, y) from the
//   right; with midpoint (0.5, y) from the middle outwards; rate (0, 1) and midpoint (x, 0) grows
//   upward. The reverse flag mirrors the midpoint, so the bar grows from the opposite side.
// * Radial: the part swept by a hand turning clockwise from twelve o'clock around the midpoint, by
//   percentage × 3.6 degrees; counter-clockwise with the reverse flag.
// The anchor is the centre (0.5, 0.5) unless set.

#include <vector>

#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/Vertex.h"

namespace platform {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null without a sprite. Starts radial at 0 %, midpoint (0.5, 0.5), bar rate (1, 1).
    static ProgressTimer* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type);
    Type getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Clamped to 0..1 on each axis.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Clamped to 0..1 on each axis; bars only.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    // The shown part as triangles in node space (three corners each), for tests and tools.
    const std::vector<Vertex>& getTriangles();

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer();
    bool init() override;
    bool initWithSprite(Sprite* sprite);

private:
    // Recomputes the shown triangles when something they depend on changed.
    void refresh();
    void rebuild();
    void addBar();
    void addRadial();
    // Adds the part of the triangle (a, b, c) that lies on the picture.
    void addClippedTriangle(const Vec2& a, const Vec2& b, const Vec2& c);
    void addPolygon(const Vec2* points, int count);

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;

    // The picture's drawn rectangle in node space and the texture coordinates of its corners.
    float m_x0 = 0.f, m_y0 = 0.f, m_x1 = 0.f, m_y1 = 0.f;
    float m_uLeft = 0.f, m_uRight = 0.f, m_vBottom = 0.f, m_vTop = 0.f;

    std::vector<Vertex> m_triangles;   // node space
    std::vector<Vertex> m_world;       // scratch of the draw
    bool m_dirty = true;
    // The sprite's look the triangles were made for; a change of it makes them again.
    const SpriteFrame* m_builtFrame = nullptr;
    bool m_builtFlipX = false, m_builtFlipY = false;
};

}  // namespace platform
