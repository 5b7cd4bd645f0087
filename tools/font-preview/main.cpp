// font-preview: draws a line of text with a baked BMFont (.fnt + page) onto a
// plain background, the way a bitmap label would, to check a font by eye.
//
//   font-preview [--tint RRGGBB] [--background RRGGBB] FONT.fnt OUT.png TEXT...
//
// Every TEXT argument (UTF-8) is one line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "image.h"
#include "util.h"

namespace fs = std::filesystem;
using namespace isletools;

namespace {

// A rectangle on the page picture, the shift from the pen and line top at which it is drawn, and
// the distance the pen then moves.
struct Char {
  int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, adv = 0;
};

// Kerning is keyed by (previous, current) code point, and page holds a path already resolved
// against the font's folder.
struct Font {
  int lineHeight = 0, base = 0;
  std::string page;
  std::map<uint32_t, Char> chars;
  std::map<std::pair<uint32_t, uint32_t>, int> kerning;
};

// Splits what follows the first word into key=value pairs: "char id=65 x=3" gives id 65 and x 3. A
// quoted value may contain spaces and loses its quotes. A repeated key keeps its last value.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t eq = line.find('=', i);
    // Trailing spaces or a last word without '=' end the parse here.
    if (eq == std::string::npos) break;
    std::string key = line.substr(i, eq - i), value;
    size_t j = eq + 1;
    if (j < line.size() && line[j] == '"') {
      size_t close = line.find('"', j + 1);
      value = line.substr(j + 1, close - j - 1);
      // A quote that is never closed takes the rest of the line.
      j = close == std::string::npos ? line.size() : close + 1;
    } else {
      size_t sp = line.find(' ', j);
      value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
      j = sp == std::string::npos ? line.size() : sp;
    }
    out[key] = value;
    i = j;
  }
  return out;
}

Font loadFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ToolError("cannot read " + path);
  Font f;
  std::string line;
  while (std::getline(in, line)) {
    auto kv = fields(line);
    // A missing key counts as 0, so optional fields need no check.
    auto num = [&](const char* k) { return kv.count(k) ? parseInt(kv[k], k) : 0; };
    // The space in these prefixes matters: it keeps "chars count=" from matching as a char line
    // and "kernings count=" as a kerning line.
    if (line.rfind("common ", 0) == 0) {
      f.lineHeight = num("lineHeight");
      f.base = num("base");
    } else if (line.rfind("page ", 0) == 0) {
      f.page = (fs::path(path).parent_path() / kv["file"]).string();
    } else if (line.rfind("char ", 0) == 0) {
      Char c{num("x"), num("y"), num("width"), num("height"), num("xoffset"), num("yoffset"), num("xadvance")};
      f.chars[static_cast<uint32_t>(num("id"))] = c;
    } else if (line.rfind("kerning ", 0) == 0) {
      f.kerning[{static_cast<uint32_t>(num("first")), static_cast<uint32_t>(num("second"))}] = num("amount");
    }
  }
  if (f.page.empty() || f.chars.empty()) throw ToolError(path + " is not a BMFont text file");
  return f;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // n is the number of continuation bytes, taken from the lead byte; each adds six bits. 0xD0
    // 0x96 gives n 1 and 0x10, then 0x10 << 6 | 0x16 = 0x416. The loop also stops at the end of
    // the string.
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

int run(int argc, char** argv) {
  Colour tint{255, 255, 255, 255}, background{0x6f, 0x9a, 0x3a, 255};
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--tint" || a == "--background") && i + 1 < argc) (a == "--tint" ? tint : background) = parseColour(argv[++i]);
    else pos.push_back(a);
  }
  if (pos.size() < 3) {
    std::fprintf(stderr, "usage: font-preview [--tint RRGGBB] [--background RRGGBB] FONT.fnt OUT.png TEXT...\n");
    return 2;
  }
  Font font = loadFont(pos[0]);
  Image page = loadPng(font.page);

  std::vector<std::vector<uint32_t>> lines;
  // Measures the lines with the same pen steps as the drawing loop below: kerning, then advance.
  // Change both together, or the picture's width will no longer fit the text.
  int width = 0;
  for (size_t i = 2; i < pos.size(); ++i) {
    lines.push_back(decodeUtf8(pos[i]));
    int x = 0;
    uint32_t prev = 0;
    for (uint32_t cp : lines.back()) {
      auto k = font.kerning.find({prev, cp});
      if (k != font.kerning.end()) x += k->second;
      if (font.chars.count(cp)) x += font.chars[cp].adv;
      prev = cp;
    }
    width = std::max(width, x);
  }
  const int pad = 8;
  // Two lines of height 40 give a picture 80 + 16 = 96 pixels high.
  Image out(width + 2 * pad, static_cast<int>(lines.size()) * font.lineHeight + 2 * pad);
  for (size_t i = 0; i < out.px.size(); i += 4) {
    out.px[i] = background.r;
    out.px[i + 1] = background.g;
    out.px[i + 2] = background.b;
    out.px[i + 3] = 255;
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    int penX = pad, top = pad + static_cast<int>(l) * font.lineHeight;
    uint32_t prev = 0;
    for (uint32_t cp : lines[l]) {
      auto k = font.kerning.find({prev, cp});
      if (k != font.kerning.end()) penX += k->second;
      // Set before the skip below, so a character the font lacks still breaks the kerning pair, as
      // it does when measuring.
      prev = cp;
      auto it = font.chars.find(cp);
      if (it == font.chars.end()) continue;
      const Char& c = it->second;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          int ox = penX + c.xoff + x, oy = top + c.yoff + y;
          // The width comes from advances alone, so offsets can carry pixels past the canvas;
          // those are dropped.
          if (ox < 0 || oy < 0 || ox >= out.w || oy >= out.h) continue;
          const uint8_t* s = page.at(c.x + x, c.y + y);
          uint8_t* d = out.at(ox, oy);
          const uint8_t t[3] = {tint.r, tint.g, tint.b};
          for (int ch = 0; ch < 3; ++ch) {
            // The tint multiplies the page colour, which is then laid over the background by
            // straight alpha; 127 rounds to nearest. White at alpha 128 over 111 gives (32640 +
            // 14097 + 127) / 255 = 183. Only three channels are written, so the output stays
            // opaque.
            int src = s[ch] * t[ch] / 255;
            d[ch] = static_cast<uint8_t>((src * s[3] + d[ch] * (255 - s[3]) + 127) / 255);
          }
        }
      penX += c.adv;
    }
  }
  std::vector<std::string> outputs = {pos[1]};
  writeTemp(pos[1], encodePng(out));
  commitFiles(outputs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return isletools::runMain("font-preview", run, argc, argv); }
