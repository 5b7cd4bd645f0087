#pragma once
// One corner of a drawn triangle: position in design coordinates (y up), colour, texture coordinate
// (0..1, v down).

#include <cstdint>

#include "platform/Geometry.h"

namespace platform {

struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// What drawing gives the corners of a node's pictures: its drawing transform, one colour with
// opacity for all, and the scale of the texture coordinates (1 when they are already 0..1).
struct VertexLook {
    const AffineTransform& transform;
    uint8_t r, g, b, a;
    float uScale = 1.f, vScale = 1.f;
};

// Corners in the node's space into `out`, placed by the transform and coloured; the pictures'
// texture coordinates go along, scaled.
inline void transformVertices(const Vertex* in, Vertex* out, int count, const VertexLook& look) {
    const AffineTransform& t = look.transform;
    for (int i = 0; i < count; ++i) {
        const Vertex& l = in[i];
        Vertex& w = out[i];
        w.x = t.a * l.x + t.c * l.y + t.tx;
        w.y = t.b * l.x + t.d * l.y + t.ty;
        w.r = look.r;
        w.g = look.g;
        w.b = look.b;
        w.a = look.a;
        w.u = l.u * look.uScale;
        w.v = l.v * look.vScale;
    }
}

}  // namespace platform
