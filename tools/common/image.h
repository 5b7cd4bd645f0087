// RGBA8 pictures in memory, loaded from PNG and written as PNG or JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util.h"

namespace isletools {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // w * h * 4 bytes, RGBA, straight alpha, rows top to bottom

  Image() = default;
  Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
  uint8_t* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Throws ToolError naming the file when it cannot be read or decoded.
Image loadPng(const std::string& path);

// Encoded file contents (no dates or other varying chunks in either format).
std::string encodePng(const Image& img);
std::string encodeJpg(const Image& img, int quality, Colour background);

// Copies src's rectangle (sx, sy, w, h) to dst at (dx, dy).
void blit(const Image& src, int sx, int sy, int w, int h, Image& dst, int dx, int dy);

// Smallest rectangle holding every pixel with non-zero alpha; false when there is none.
bool opaqueBounds(const Image& img, int& x, int& y, int& w, int& h);

// Gives fully transparent pixels next to visible ones the average colour of their
// visible neighbours (alpha stays 0), so smooth scaling does not pull dark fringes
// in from the transparent surroundings. Every other transparent pixel becomes 0,0,0,0.
void bleedEdges(Image& img, int passes);

}  // namespace isletools
