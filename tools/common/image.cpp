/*
 * Turns PNG files into RGBA pixel buffers, works on those buffers and encodes them again in
 * memory, leaving file output to the caller. Decoding and encoding go through stb, whose failures
 * become ToolError. The pixel functions work in place or on buffers the caller has sized, and
 * address pixels through Image::at, which checks no bounds, so rectangles must lie inside their
 * pictures.
 */
#include "image.h"

#include <algorithm>

#include "stb_image.h"
#include "stb_image_write.h"

namespace isletools {

Image loadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds, which is why the copy below can
  // take w * h * 4 bytes. n receives the file's own channel count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    throw ToolError("cannot read " + path + ": " + (why ? why : "unknown error"));
  }
  Image img(w, h);
  std::copy(data, data + img.px.size(), img.px.begin());
  stbi_image_free(data);
  return img;
}

// stb calls this with pieces of the encoded file, possibly many times, so it must append and not
// assign.
static void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The size check comes first, so stb is not called for an empty picture. The last argument is the
// row length in bytes.
std::string encodePng(const Image& img) {
  std::string out;
  if (img.w <= 0 || img.h <= 0 ||
      !stbi_write_png_to_func(appendBytes, &out, img.w, img.h, 4, img.px.data(), img.w * 4))
    throw ToolError("cannot encode a " + std::to_string(img.w) + "x" + std::to_string(img.h) + " PNG");
  return out;
}

std::string encodeJpg(const Image& img, int quality, Colour bg) {
  // JPEG has no alpha: flatten over the background colour.
  std::vector<uint8_t> rgb(static_cast<size_t>(img.w) * img.h * 3);
  for (size_t i = 0, n = static_cast<size_t>(img.w) * img.h; i < n; ++i) {
    const uint8_t* p = &img.px[i * 4];
    int a = p[3];
    const uint8_t back[3] = {bg.r, bg.g, bg.b};
    // Adding 127 before dividing by 255 rounds to the nearest value. Colour 200 at alpha 128 over
    // 255 gives (25600 + 32385 + 127) / 255 = 227.
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<uint8_t>((p[c] * a + back[c] * (255 - a) + 127) / 255);
  }
  std::string out;
  if (img.w <= 0 || img.h <= 0 ||
      !stbi_write_jpg_to_func(appendBytes, &out, img.w, img.h, 3, rgb.data(), quality))
    throw ToolError("cannot encode a " + std::to_string(img.w) + "x" + std::to_string(img.h) + " JPEG");
  return out;
}

// Copies row by row and replaces the target, alpha included; nothing is blended.
void blit(const Image& src, int sx, int sy, int w, int h, Image& dst, int dx, int dy) {
  for (int y = 0; y < h; ++y)
    std::copy(src.at(sx, sy + y), src.at(sx, sy + y) + w * 4, dst.at(dx, dy + y));
}

bool opaqueBounds(const Image& img, int& bx, int& by, int& bw, int& bh) {
  // The bounds start inside out, so the first visible pixel sets all four. If x1 is still -1 after
  // the scan, nothing was visible and the caller's variables stay untouched.
  int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y)[3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return false;
  bx = x0;
  by = y0;
  bw = x1 - x0 + 1;
  bh = y1 - y0 + 1;
  return true;
}

void bleedEdges(Image& img, int passes) {
  // known: 1 where the pixel's colour means something (visible or already bled).
  std::vector<uint8_t> known(static_cast<size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      uint8_t* p = img.at(x, y);
      known[static_cast<size_t>(y) * img.w + x] = p[3] != 0;
      if (!p[3]) p[0] = p[1] = p[2] = 0;
    }
  for (int pass = 0; pass < passes; ++pass) {
    // New pixels are marked in a copy, so one pass grows the colour by exactly one pixel. Marking
    // them in known would let colour run on along the scan direction.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if (known[static_cast<size_t>(y) * img.w + x]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < img.w && ny < img.h &&
                known[static_cast<size_t>(ny) * img.w + nx]) {
              const uint8_t* q = img.at(nx, ny);
              for (int c = 0; c < 3; ++c) sum[c] += q[c];
              ++count;
            }
          }
        if (!count) continue;
        uint8_t* p = img.at(x, y);
        // Half the count is added to round: neighbours 10 and 13 give (23 + 1) / 2 = 12. Alpha is
        // not written.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        next[static_cast<size_t>(y) * img.w + x] = 1;
      }
    known.swap(next);
  }
}

}  // namespace isletools
