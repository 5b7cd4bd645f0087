/*
 * Joins rectangles, inverts affine transforms and finds the bounds of a transformed rectangle.
 */
#include "platform/Geometry.h"

#include <algorithm>

namespace platform {

// A rectangle of zero size still counts as a point and stretches the union to its position.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// With no inverse, at determinant 0, the identity is returned. Scale 2 with tx = 10 inverts to
// scale 0.5 with tx = -5.
AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0.f) return identity();
    float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// All four corners are needed, since a rotation can make a different one outermost on each side.
Rect AffineTransform::applyRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace platform
