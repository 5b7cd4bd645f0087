/*
 * Small value types for colours, usable in constant expressions. A default-constructed colour is
 * white, and fully opaque where it has alpha. The byte types count a channel from 0 to 255, while
 * the float type takes 1 as full, so values need scaling by 255 between them.
 */
#pragma once
// Colour records: 8-bit RGB (node colours), 8-bit RGBA and float RGBA (particles).

#include <cstdint>

namespace platform {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
    static constexpr Color3B blue() { return {0, 0, 255}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    // Lighter than the middle: 166 of 255 is about 65% brightness.
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Widens an RGB colour with a separate alpha, 0 being transparent and 255 opaque.
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    // Values are stored as given, without clamping to 0..1.
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

}  // namespace platform
