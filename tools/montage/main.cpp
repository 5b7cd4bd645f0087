// montage: lays PNG pictures out in a grid, each scaled by the same factor (box filter), on a dark
// ground with a gap between them: one picture to look at many screenshots side by side.
//
//   montage [--columns N] [--scale F] OUT.png IN.png...
//
// Pictures of different sizes take the cell of the largest; each sits in its cell's top left.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "image.h"
#include "util.h"

using namespace isletools;

namespace {

constexpr int kGap = 8;

// Box-filtered copy at `scale` (at most 1).
Image shrink(const Image& src, double scale) {
  if (scale >= 1.0) return src;
  const int w = std::max(1, static_cast<int>(std::lround(src.w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(src.h * scale)));
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * src.w / w, x1 = std::max(x0 + 1, (x + 1) * src.w / w);
      const int y0 = y * src.h / h, y1 = std::max(y0 + 1, (y + 1) * src.h / h);
      double sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += src.at(sx, sy)[c];
      const double n = static_cast<double>((x1 - x0) * (y1 - y0));
      for (int c = 0; c < 4; ++c) out.at(x, y)[c] = static_cast<uint8_t>(std::lround(sum[c] / n));
    }
  return out;
}

int run(int argc, char** argv) {
  int columns = 3;
  double scale = 1.0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--columns" || a == "--scale") && i + 1 >= argc) throw ToolError(a + " needs a value");
    if (a == "--columns") columns = parseInt(argv[++i], "columns");
    else if (a == "--scale") scale = parseDouble(argv[++i], "scale");
    else if (a == "-h" || a == "--help") {
      std::printf("usage: montage [--columns N] [--scale F] OUT.png IN.png...\n");
      return 0;
    } else files.push_back(a);
  }
  if (files.size() < 2) throw ToolError("want an output and at least one picture (see --help)");
  if (columns < 1 || columns > 64) throw ToolError("columns must be 1..64");
  if (!(scale > 0.0 && scale <= 1.0)) throw ToolError("scale must be above 0 and at most 1");

  std::vector<Image> pictures;
  int cellW = 0, cellH = 0;
  for (size_t i = 1; i < files.size(); ++i) {
    pictures.push_back(shrink(loadPng(files[i]), scale));
    cellW = std::max(cellW, pictures.back().w);
    cellH = std::max(cellH, pictures.back().h);
  }
  const int n = static_cast<int>(pictures.size());
  const int cols = std::min(columns, n), rows = (n + cols - 1) / cols;
  Image sheet(cols * cellW + (cols + 1) * kGap, rows * cellH + (rows + 1) * kGap);
  for (int y = 0; y < sheet.h; ++y)
    for (int x = 0; x < sheet.w; ++x) {
      uint8_t* p = sheet.at(x, y);
      p[0] = p[1] = p[2] = 0x20;
      p[3] = 0xff;
    }
  for (int i = 0; i < n; ++i) {
    const Image& pic = pictures[static_cast<size_t>(i)];
    blit(pic, 0, 0, pic.w, pic.h, sheet, kGap + (i % cols) * (cellW + kGap), kGap + (i / cols) * (cellH + kGap));
  }
  writeTemp(files[0], encodePng(sheet));
  commitFiles({files[0]});
  std::printf("montage: %s: %d pictures, %dx%d\n", files[0].c_str(), n, sheet.w, sheet.h);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return isletools::runMain("montage", run, argc, argv); }
