// image-convert: re-encodes a PNG as PNG or JPEG, or writes a plain filled PNG.
//
//   image-convert [--quality Q] [--background RRGGBB] IN.png OUT.png|OUT.jpg
//   image-convert --solid WxH RRGGBBAA OUT.png
//
// The output format follows OUT's extension. JPEGs are flattened over the
// background colour (black unless given). Output files carry no dates, so the
// same input always gives the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "image.h"
#include "util.h"

using namespace isletools;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: image-convert [--quality Q] [--background RRGGBB] IN.png OUT.png|OUT.jpg\n"
               "       image-convert --solid WxH RRGGBBAA OUT.png\n");
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int run(int argc, char** argv) {
  int quality = 90;
  Colour background{0, 0, 0, 255};
  std::string solidSize, solidColour;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* opt) -> std::string {
      if (i + 1 >= argc) throw ToolError(std::string(opt) + " needs a value");
      return argv[++i];
    };
    if (a == "--quality") quality = parseInt(value("--quality"), "quality");
    else if (a == "--background") background = parseColour(value("--background"));
    else if (a == "--solid") {
      solidSize = value("--solid");
      solidColour = value("--solid");
    } else if (a == "-h" || a == "--help") { usage(); return 0; }
    else if (a.size() > 1 && a[0] == '-') throw ToolError("unknown option " + a);
    else positional.push_back(a);
  }
  if (quality < 1 || quality > 100) throw ToolError("quality must be 1..100");

  Image img;
  std::string out;
  if (!solidSize.empty()) {
    if (positional.size() != 1) { usage(); return 2; }
    out = positional[0];
    size_t x = solidSize.find('x');
    if (x == std::string::npos) throw ToolError("bad size '" + solidSize + "' (want WxH)");
    int w = parseInt(solidSize.substr(0, x), "width"), h = parseInt(solidSize.substr(x + 1), "height");
    if (w < 1 || h < 1 || w > 16384 || h > 16384) throw ToolError("size must be 1..16384 on each side");
    Colour c = parseColour(solidColour);
    img = Image(w, h);
    for (size_t i = 0; i < img.px.size(); i += 4) {
      img.px[i] = c.r;
      img.px[i + 1] = c.g;
      img.px[i + 2] = c.b;
      img.px[i + 3] = c.a;
    }
  } else {
    if (positional.size() != 2) { usage(); return 2; }
    img = loadPng(positional[0]);
    out = positional[1];
  }

  std::string bytes;
  if (endsWith(out, ".png")) bytes = encodePng(img);
  else if (endsWith(out, ".jpg") || endsWith(out, ".jpeg")) bytes = encodeJpg(img, quality, background);
  else throw ToolError("cannot tell the format of " + out + " (want .png or .jpg)");

  std::vector<std::string> outputs = {out};
  try {
    writeTemp(out, bytes);
    commitFiles(outputs);
  } catch (...) {
    discardTemps(outputs);
    throw;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return isletools::runMain("image-convert", run, argc, argv); }
