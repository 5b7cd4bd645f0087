/*
 * Tries power-of-two textures from the smallest area upwards and keeps the first that
 * stb_rect_pack can fill. Rectangles with area are listed by index, given their padding and handed
 * to stb, and positions return to the caller's vector through that index. The vector's order never
 * changes, and width and height are written only on success.
 */
#include "pack.h"

#include <algorithm>
#include <cstdlib>

#include "stb_rect_pack.h"

namespace isletools {

bool packPowerOfTwo(std::vector<PackRect>& rects, int padding, int maxSide, int& width, int& height) {
  long long area = 0;
  int maxW = 1, maxH = 1;
  std::vector<int> placed;
  for (size_t i = 0; i < rects.size(); ++i) {
    rects[i].x = rects[i].y = 0;
    if (rects[i].w <= 0 || rects[i].h <= 0) continue;
    placed.push_back(static_cast<int>(i));
    maxW = std::max(maxW, rects[i].w);
    maxH = std::max(maxH, rects[i].h);
    // The padded area is summed in 64 bits, as many large frames could overflow an int.
    area += static_cast<long long>(rects[i].w + padding) * (rects[i].h + padding);
  }

  struct Size {
    int w, h;
  };
  std::vector<Size> sizes;
  for (int w = 1; w <= maxSide; w *= 2)
    for (int h = 1; h <= maxSide; h *= 2) sizes.push_back({w, h});
  // Sides 64x64, 128x32 and 32x128 have equal area and are tried in that order.
  std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
    long long aa = static_cast<long long>(a.w) * a.h, ba = static_cast<long long>(b.w) * b.h;
    if (aa != ba) return aa < ba;
    int am = std::max(a.w, a.h), bm = std::max(b.w, b.h);
    if (am != bm) return am < bm;
    return a.w > b.w;
  });

  for (const Size& s : sizes) {
    // Every rectangle carries `padding` extra pixels on its right and bottom; the
    // target grows by the same amount so the last row and column may touch the edge.
    int tw = s.w + padding, th = s.h + padding;
    // Skips sizes that cannot hold the widest, the tallest or the total area before paying for a
    // packing attempt.
    if (s.w < maxW || s.h < maxH || static_cast<long long>(tw) * th < area) continue;
    // stb guarantees a full-quality result only with at least as many nodes as the target is wide.
    std::vector<stbrp_node> nodes(static_cast<size_t>(tw));
    std::vector<stbrp_rect> in(placed.size());
    for (size_t k = 0; k < placed.size(); ++k) {
      in[k].id = static_cast<int>(k);
      // With padding 2, two frames 31 wide take 33 each, 66 in all, and just fit a 64 side grown
      // to 66.
      in[k].w = rects[placed[k]].w + padding;
      in[k].h = rects[placed[k]].h + padding;
      in[k].x = in[k].y = 0;
      in[k].was_packed = 0;
    }
    // Bottom-left first, then best-fit: whichever fills this size first wins.
    bool fits = in.empty();
    for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
      if (fits) break;
      stbrp_context ctx;
      stbrp_init_target(&ctx, tw, th, nodes.data(), tw);
      stbrp_setup_heuristic(&ctx, heuristic);
      fits = stbrp_pack_rects(&ctx, in.data(), static_cast<int>(in.size())) != 0;
    }
    if (!fits) continue;
    for (const stbrp_rect& r : in) {
      rects[placed[r.id]].x = r.x;
      rects[placed[r.id]].y = r.y;
    }
    width = s.w;
    height = s.h;
    return true;
  }
  return false;
}

}  // namespace isletools
