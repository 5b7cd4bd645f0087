#pragma once
// One corner of a drawn triangle: position in design coordinates (y up), colour, texture coordinate
// (0..1, v down).

#include <cstdint>

namespace platform {

struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

}  // namespace platform
