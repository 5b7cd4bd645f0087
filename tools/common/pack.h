// Rectangle packing into the smallest power-of-two texture.
#pragma once

#include <vector>

namespace isletools {

struct PackRect {
  int w = 0, h = 0;  // input; a rectangle with no area is not placed
  int x = 0, y = 0;  // output: top-left corner in the texture
};

// Places every rectangle (never rotated) with at least `padding` pixels between
// neighbours into a texture whose sides are powers of two no larger than maxSide,
// choosing the smallest area (then the squarest, then the wider). Returns false
// when they do not fit. Deterministic: the same sizes give the same placement.
bool packPowerOfTwo(std::vector<PackRect>& rects, int padding, int maxSide, int& width, int& height);

}  // namespace isletools
