/*
 * Supplies the small value types that positions, areas and node transforms are expressed in, all
 * built on floats and copied freely, with no shared state. Size and Vec2 combine into Rect, whose
 * edges are worked out from origin and size on each call. AffineTransform maps points through its
 * six numbers, and a product of two transforms folds both mappings into one.
 */
#pragma once
// Plain geometry records of the platform: points, sizes, rectangles and 2-D affine transforms.
// Coordinates are design units, origin at the lower left, y pointing up.

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for s == 0: the division then gives infinities or NaN, so callers must
    // rule it out.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, without a tolerance, so results of different calculations may differ by
    // rounding; a NaN component makes a vector unequal even to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) = 1;
    // zero when they are parallel.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // A zero vector comes back as zero instead of dividing by 0, so the result is not always of
    // length 1. (3, 4) gives (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 0.f ? Vec2(x / l, y / l) : Vec2();
    }
    bool isZero() const { return x == 0.f && y == 0.f; }
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    Size operator*(float s) const { return {width * s, height * s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    // The min and max getters take width and height as not negative; a negative size would swap
    // them and make containsPoint fail for every point.
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Inclusive on every edge.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis; the strict comparisons make rectangles that only touch count
    // as intersecting, e.g. x ranges 0..10 and 10..20.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, because a direction or offset must not move with the origin.
    Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (*this) * o: first o, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation(10, 0) * a scale by 2 takes x = 1 to 12, the reverse product
        // takes it to 22.
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverted() const;
    Rect applyRect(const Rect& r) const;
};

}  // namespace platform
