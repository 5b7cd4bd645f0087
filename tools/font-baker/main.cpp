// font-baker: bakes a TrueType font at one pixel size into a BMFont text file
// (.fnt) and its single page picture (.png).
//
//   font-baker --font FILE.ttf --size PX --out OUT [options]
//
// Writes OUT.fnt and OUT.png. Glyphs are white (or the --fill colour) on
// transparent, straight alpha, so the game can tint them; an optional dark
// outline and drop shadow are baked in. See usage() for the options.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "image.h"
#include "pack.h"
#include "util.h"

namespace fs = std::filesystem;
using namespace isletools;

namespace {

// Lengths hold what was typed until parseOptions() has checked and scaled them; bakeGlyph() and
// run() see the scaled values. A size of 0 means that none was given.
struct Options {
  std::string font, out, face;
  int size = 0;
  int minSize = 0;
  double scale = 1.0;
  double outline = 0.0;
  Colour outlineColour{0x1d, 0x23, 0x27, 0xff};
  bool shadow = false;
  int shadowX = 0, shadowY = 0;
  Colour shadowColour{0x00, 0x00, 0x00, 0x80};
  Colour fill{0xff, 0xff, 0xff, 0xff};
  bool gradient = false;
  Colour gradientTop, gradientBottom;
  int spacing = 2;
  int maxSide = 4096;
};

void usage() {
  std::fprintf(stderr,
               "usage: font-baker --font FILE.ttf --size PX --out OUT [options]\n"
               "  writes OUT.fnt (BMFont text) and OUT.png (its page)\n"
               "  --scale F              multiply size, outline and shadow by F (0.5 for the low copies)\n"
               "  --min-size PX          after --scale, never below PX pixels (small text stays readable)\n"
               "  --outline R            dark outline of R pixels (may be fractional)\n"
               "  --outline-colour C     outline colour, rrggbb[aa] (default 1d2327)\n"
               "  --shadow DX,DY         drop shadow offset in pixels, y down\n"
               "  --shadow-colour C      shadow colour, rrggbb[aa] (default 00000080)\n"
               "  --fill C               glyph colour (default ffffff, so the game can tint it)\n"
               "  --gradient TOP,BOTTOM  vertical fill gradient from the ascender to the baseline\n"
               "  --face NAME            face name written to the file (default: the font's family)\n"
               "  --spacing N            pixels between glyphs on the page (default 2)\n");
}

// The characters every font carries: ASCII, Latin-1 (the letters of German, Spanish, French and
// Portuguese), the French ligatures oe, Cyrillic and a few marks the texts use (numero sign,
// guillemets, dashes, ellipsis, bullet, quotes).
std::vector<uint32_t> glyphSet() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c <= 126; ++c) cps.push_back(c);
  for (uint32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
  for (uint32_t c = 0x400; c <= 0x45F; ++c) cps.push_back(c);
  for (uint32_t c : {0x152u, 0x153u, 0x2116u, 0xABu, 0xBBu, 0x2014u, 0x2013u, 0x2026u, 0x2022u, 0xD7u, 0xB0u, 0x2018u, 0x2019u,
                     0x201Cu, 0x201Du, 0x201Eu})
    cps.push_back(c);
  std::sort(cps.begin(), cps.end());
  // Drops the codes listed twice: 0xAB, 0xBB, 0xB0 and 0xD7 are also in the Latin-1 run.
  // std::unique compares neighbours only, so the sort has to come first. Without this step those
  // glyphs would be baked and listed twice.
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
  return cps;
}

// The offsets lead from the pen position and the top of the line to the corner of the trimmed
// picture, with the room for the outline already counted in.
struct Glyph {
  uint32_t id = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  Image img;  // trimmed; empty (0x0) for blank glyphs such as the space
};

// One pixel being composed, in floats from 0 to 1, so that stacking layers does not round in
// between. Layers are added from the bottom up.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  // Straight-alpha "over": the new layer goes on top of what is there.
  void over(const Colour& c, float alpha) {
    // Also keeps the divisions below from dividing by zero, since a positive alpha makes na
    // positive.
    if (alpha <= 0.0f) return;
    // Half-opaque white over half-opaque black: na = 0.5 + 0.5 * 0.5 = 0.75, keep = 0.25, and each
    // channel becomes 0.5 / 0.75, about 0.67.
    float na = alpha + a * (1.0f - alpha);
    float keep = a * (1.0f - alpha);
    r = (c.r / 255.0f * alpha + r * keep) / na;
    g = (c.g / 255.0f * alpha + g * keep) / na;
    b = (c.b / 255.0f * alpha + b * keep) / na;
    a = na;
  }
};

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Colour mix(const Colour& a, const Colour& b, float t) {
  // The difference is taken as int, so it may be negative: from 200 to 100 at t = 0.25 gives 175.
  // t must lie in 0..1 for the result to fit a byte, and the caller clamps it.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return Colour{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

std::string hexCode(uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", cp);
  return buf;
}

// Coverage of the glyph's own bitmap, (maxx - minx) x (maxy - miny) values in 0..1.
std::vector<float> renderCoverage(TTF_Font* font, uint32_t cp, int minx, int maxy, int bw, int bh) {
  std::vector<float> cover(static_cast<size_t>(bw) * bh, 0.0f);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!raw) return cover;  // nothing to draw (the library refuses empty glyphs)
  // RGBA32 names a byte order, not a word layout, so alpha is byte 3 of each pixel on any machine.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) throw ToolError(hexCode(cp) + ": cannot convert the glyph picture: " + SDL_GetError());
  // The library draws the bitmap at its bearing from the pen, shifted right and
  // down when that bearing would leave the surface.
  int ascent = TTF_FontAscent(font);
  // Column of the glyph's left edge in the surface, which comes to max(minx, 0): a bearing of 3
  // gives 3, one of -2 gives 0.
  int bx = std::max(0, -minx) + minx;
  // Row of the glyph's top edge, likewise max(ascent - maxy, 0): with an ascent of 20, a top at 15
  // gives row 5 and one at 23 gives row 0.
  int by = std::max(0, maxy - ascent) + ascent - maxy;
  int stray = 0;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t a = row[x * 4 + 3];
      if (!a) continue;
      int gx = x - bx, gy = y - by;
      if (gx < 0 || gy < 0 || gx >= bw || gy >= bh) ++stray;
      else cover[static_cast<size_t>(gy) * bw + gx] = a / 255.0f;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  // Visible pixels outside the metrics box would otherwise be cut off unnoticed. They are counted
  // first and reported here so that the surface is already unlocked and freed when the error is
  // thrown.
  if (stray) throw ToolError(hexCode(cp) + ": the rendered glyph does not sit where its metrics say");
  return cover;
}

// Builds one glyph in steps: coverage from the font, coverage grown for the outline, layers
// composed on a canvas large enough for both effects, then a trim to the visible part. The offsets
// are worked out for the canvas and moved along with the trim.
Glyph bakeGlyph(TTF_Font* font, uint32_t cp, const Options& o, int rint) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
    throw ToolError(hexCode(cp) + ": no metrics: " + TTF_GetError());
  Glyph g;
  g.id = cp;
  // The advance grows by the rounded outline once, not once for each side: 10 pixels with an
  // outline of 2 become 12.
  g.xadvance = advance + rint;
  int bw = maxx - minx, bh = maxy - miny;
  // A blank glyph such as the space keeps its id and advance, so it still moves the pen, but has
  // no picture.
  if (bw <= 0 || bh <= 0) return g;
  std::vector<float> cover = renderCoverage(font, cp, minx, maxy, bw, bh);

  const double r = o.outline;
  // The outline's weight reaches zero at distance r + 0.5, so this margin holds its whole soft
  // rim: r = 1.5 needs 2 pixels, r = 2 needs 3.
  const int margin = r > 0 ? static_cast<int>(std::ceil(r + 0.5)) : 0;
  const int sx = o.shadow ? o.shadowX : 0, sy = o.shadow ? o.shadowY : 0;
  const int cw = bw + 2 * margin + std::abs(sx), ch = bh + 2 * margin + std::abs(sy);
  // Where the glyph's own bitmap starts on the canvas. A shadow to the left or upwards pushes the
  // glyph the other way: sx = -3 adds 3 columns before it, while sx = 3 leaves them after it.
  const int fx = margin + std::max(0, -sx), fy = margin + std::max(0, -sy);

  auto fillAt = [&](int x, int y) -> float {
    int gx = x - fx, gy = y - fy;
    if (gx < 0 || gy < 0 || gx >= bw || gy >= bh) return 0.0f;
    return cover[static_cast<size_t>(gy) * bw + gx];
  };
  // Outline: the coverage grown by a disc of radius r with a one-pixel soft rim.
  std::vector<float> grown(static_cast<size_t>(cw) * ch, 0.0f);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // Starting from the glyph's own coverage means that without an outline the grown shape is
      // the glyph itself, which the shadow then uses.
      float v = fillAt(x, y);
      if (r > 0)
        for (int dy = -margin; dy <= margin; ++dy)
          for (int dx = -margin; dx <= margin; ++dx) {
            // With r = 2 a pixel counts fully up to distance 1.5, half at 2 and not at all from
            // 2.5 on. The strongest neighbour wins, so overlapping contributions do not add up.
            float w = static_cast<float>(std::clamp(r + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0));
            if (w > 0) v = std::max(v, fillAt(x + dx, y + dy) * w);
          }
      grown[static_cast<size_t>(y) * cw + x] = v;
    }
  // The bounds check is needed because the shadow looks up positions shifted by its offset, which
  // can fall outside the canvas.
  auto grownAt = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= cw || y >= ch) return 0.0f;
    return grown[static_cast<size_t>(y) * cw + x];
  };

  // Canvas origin in line coordinates (line top = 0, baseline = ascent + rint).
  const int ascent = TTF_FontAscent(font);
  // Taking fx and fy off again puts the glyph, not the canvas corner, at its bearing. With ascent
  // 20, rint 2, maxy 15 and fy 3, originY is 4, and the glyph's top row lands at 4 + 3 = 7, which
  // is 15 above the baseline at 22.
  const int originX = minx + rint - fx, originY = ascent + rint - maxy - fy;

  Image canvas(cw, ch);
  for (int y = 0; y < ch; ++y) {
    Colour fill = o.fill;
    if (o.gradient) {
      // Measured at the centre of the row, 0 at the ascender and 1 at the baseline. It depends on
      // the place in the line, not on the glyph's height, so neighbouring letters share one
      // gradient. Rows below the baseline are clamped to the bottom colour.
      float t = ascent > 0 ? static_cast<float>(originY + y + 0.5f - rint) / ascent : 0.0f;
      fill = mix(o.gradientTop, o.gradientBottom, std::clamp(t, 0.0f, 1.0f));
    }
    for (int x = 0; x < cw; ++x) {
      Rgba px;
      // Shadow, outline, fill: the order decides what covers what. Reading at x - sx moves the
      // shadow right for a positive sx.
      if (o.shadow) px.over(o.shadowColour, grownAt(x - sx, y - sy) * (o.shadowColour.a / 255.0f));
      if (r > 0) px.over(o.outlineColour, grownAt(x, y) * (o.outlineColour.a / 255.0f));
      px.over(fill, fillAt(x, y) * (fill.a / 255.0f));
      uint8_t* p = canvas.at(x, y);
      p[3] = toByte(px.a);
      // Pixels whose alpha rounds to 0 keep the canvas's zeros, so no stray colour hides under
      // full transparency.
      if (p[3]) {
        p[0] = toByte(px.r);
        p[1] = toByte(px.g);
        p[2] = toByte(px.b);
      }
    }
  }

  int tx, ty, tw, th;
  // Ink too faint to reach alpha 1 leaves a blank glyph that still has its advance.
  if (!opaqueBounds(canvas, tx, ty, tw, th)) return g;
  g.img = Image(tw, th);
  blit(canvas, tx, ty, tw, th, g.img, 0, 0);
  g.xoffset = originX + tx;
  g.yoffset = originY + ty;
  return g;
}

std::pair<int, int> parsePair(const std::string& text, const std::string& what) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) throw ToolError("bad " + what + " '" + text + "' (want DX,DY)");
  return {parseInt(text.substr(0, comma), what), parseInt(text.substr(comma + 1), what)};
}

// Reads the arguments, checks them as typed, then applies the scale. The limits therefore hold for
// the typed values: size 512 at scale 8 is accepted and becomes 4096.
Options parseOptions(int argc, char** argv, bool& help) {
  Options o;
  help = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps past the value so that the loop does not read it as an option. A value may begin with
    // a dash, which a shadow offset such as -2,3 needs.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw ToolError(a + " needs a value");
      return argv[++i];
    };
    if (a == "--font") o.font = value();
    else if (a == "--size") o.size = parseInt(value(), "size");
    else if (a == "--out") o.out = value();
    else if (a == "--scale") o.scale = parseDouble(value(), "scale");
    else if (a == "--min-size") o.minSize = parseInt(value(), "min-size");
    else if (a == "--outline") o.outline = parseDouble(value(), "outline");
    else if (a == "--outline-colour" || a == "--outline-color") o.outlineColour = parseColour(value());
    else if (a == "--shadow") {
      auto [x, y] = parsePair(value(), "shadow");
      // An offset of 0,0 turns the shadow off, also after an earlier --shadow.
      o.shadow = x || y;
      o.shadowX = x;
      o.shadowY = y;
    } else if (a == "--shadow-colour" || a == "--shadow-color") o.shadowColour = parseColour(value());
    else if (a == "--fill") o.fill = parseColour(value());
    else if (a == "--gradient") {
      std::string v = value();
      size_t comma = v.find(',');
      if (comma == std::string::npos) throw ToolError("bad gradient '" + v + "' (want TOP,BOTTOM)");
      o.gradient = true;
      o.gradientTop = parseColour(v.substr(0, comma));
      o.gradientBottom = parseColour(v.substr(comma + 1));
    } else if (a == "--face") o.face = value();
    else if (a == "--spacing") o.spacing = parseInt(value(), "spacing");
    else if (a == "-h" || a == "--help") help = true;
    else throw ToolError("unknown argument " + a);
  }
  // Help comes before the checks, so it works without the required options; an unknown argument
  // has already thrown by now.
  if (help) return o;
  if (o.font.empty() || o.out.empty() || o.size == 0) throw ToolError("--font, --size and --out are required");
  if (o.size < 1 || o.size > 512) throw ToolError("size must be 1..512 pixels");
  // Written as a negated range test so that a NaN is refused too, since its comparisons are false.
  if (!(o.scale > 0.0 && o.scale <= 8.0)) throw ToolError("scale must be above 0 and at most 8");
  if (o.minSize < 0 || o.minSize > 512) throw ToolError("min-size must be 0..512 pixels");
  if (o.outline < 0 || o.outline > 32) throw ToolError("outline must be 0..32 pixels");
  if (o.spacing < 0 || o.spacing > 64) throw ToolError("spacing must be 0..64");
  if (std::abs(o.shadowX) > 32 || std::abs(o.shadowY) > 32) throw ToolError("shadow offset must be within 32 pixels");

  // The low copies: everything measured in pixels shrinks with the size.
  auto scaled = [&](int v) {
    if (!v) return 0;
    long s = std::lround(v * o.scale);
    return static_cast<int>(s ? s : (v > 0 ? 1 : -1));
  };
  // Size 24 at scale 0.5 gives 12, or 14 with --min-size 14. The floor lifts the size alone;
  // outline and shadow still shrink by the full scale.
  o.size = std::max({1, o.minSize, static_cast<int>(std::lround(o.size * o.scale))});
  o.outline *= o.scale;
  o.shadowX = scaled(o.shadowX);
  o.shadowY = scaled(o.shadowY);
  // Lets --out name either output file. The endings are tried in this order, so a.png.fnt becomes
  // a, but a.fnt.png becomes a.fnt. A name that is nothing but the ending is kept.
  for (const char* ext : {".fnt", ".png"}) {
    std::string e = ext;
    if (o.out.size() > e.size() && o.out.compare(o.out.size() - e.size(), e.size(), e) == 0) o.out.erase(o.out.size() - e.size());
  }
  return o;
}

// Bakes the whole font. Exit status 2 means it was called without arguments, 0 success or help;
// errors are thrown and left to runMain().
int run(int argc, char** argv) {
  if (argc == 1) {
    usage();
    return 2;
  }
  bool help = false;
  Options o = parseOptions(argc, argv, help);
  if (help) {
    usage();
    return 0;
  }
  std::error_code ec;
  if (!fs::is_regular_file(o.font, ec)) throw ToolError("font file " + o.font + " does not exist");

  if (TTF_Init() != 0) throw ToolError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(o.font.c_str(), o.size);
  if (!font) {
    // Copied before TTF_Quit() so that shutting the library down cannot disturb the message.
    std::string why = TTF_GetError();
    TTF_Quit();
    throw ToolError("cannot open font " + o.font + ": " + why);
  }
  // Closes the font and then the library, in that order, on each way out from here on, including
  // the errors thrown below.
  struct Closer {
    TTF_Font* f;
    ~Closer() {
      TTF_CloseFont(f);
      TTF_Quit();
    }
  } closer{font};

  // Line metrics are whole pixels, so they use the rounded outline while the disc keeps the
  // fractional radius: 1.5 is drawn as 1.5 but counts as 2 here.
  const int rint = static_cast<int>(std::lround(o.outline));
  std::vector<uint32_t> wanted = glyphSet(), have;
  std::vector<Glyph> glyphs;
  for (uint32_t cp : wanted) {
    // A face without a no-break space gets the plain space under that code: the texts keep
    // words together with it (French puts one inside its guillemets and before ! and ?).
    if (cp == 0xA0 && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(font, ' ')) {
      Glyph g = bakeGlyph(font, ' ', o, rint);
      g.id = cp;
      glyphs.push_back(g);
      have.push_back(cp);
      continue;
    }
    if (!TTF_GlyphIsProvided32(font, cp)) {
      std::fprintf(stderr, "font-baker: warning: %s has no glyph for %s, left out\n", o.font.c_str(), hexCode(cp).c_str());
      continue;
    }
    glyphs.push_back(bakeGlyph(font, cp, o, rint));
    have.push_back(cp);
  }
  if (glyphs.empty()) throw ToolError(o.font + " has none of the wanted glyphs");

  // rects and glyphs are joined by index, both for the copying and for the char lines, so neither
  // may be reordered on its own. Blank glyphs have no area, are not placed and keep x = y = 0.
  std::vector<PackRect> rects(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    rects[i].w = glyphs[i].img.w;
    rects[i].h = glyphs[i].img.h;
  }
  int pageW = 0, pageH = 0;
  if (!packPowerOfTwo(rects, o.spacing, o.maxSide, pageW, pageH))
    throw ToolError("the glyphs do not fit on one " + std::to_string(o.maxSide) + " page");
  Image page(pageW, pageH);
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (glyphs[i].img.w) blit(glyphs[i].img, 0, 0, glyphs[i].img.w, glyphs[i].img.h, page, rects[i].x, rects[i].y);
  // Has to follow the copying, as it takes its colours from the finished glyph edges.
  bleedEdges(page, 2);

  struct Kern {
    uint32_t first, second;
    int amount;
  };
  std::vector<Kern> kerns;
  // Kerning depends on the order of the pair, so both directions are looked up. With the full set
  // of 299 characters that is 89401 lookups; only pairs with an amount are kept.
  for (uint32_t a : have)
    for (uint32_t b : have) {
      int k = TTF_GetFontKerningSizeGlyphs32(font, a, b);
      if (k) kerns.push_back({a, b, k});
    }

  std::string face = o.face;
  if (face.empty()) {
    const char* family = TTF_FontFaceFamilyName(font);
    face = family ? family : fs::path(o.font).stem().string();
  }
  // A double quote in the name would end the quoted face field early.
  for (char& c : face)
    if (c == '"') c = '\'';
  // The bare file name, without folders, so that the two files can be moved together.
  const std::string pageName = fs::path(o.out + ".png").filename().string();
  // The outline adds room above and below the line, but only the upper part moves the baseline: a
  // skip of 30 and an ascent of 22 with an outline of 2 give 34 and 24. The baseline must match
  // the ascent + rint that bakeGlyph() places glyphs by.
  const int lineHeight = TTF_FontLineSkip(font) + 2 * rint;
  const int base = TTF_FontAscent(font) + rint;
  // The height of the capitals above the baseline, without outline or shadow: how big the text
  // reads, which the game measures its texts by.
  int capMinX = 0, capMaxX = 0, capMinY = 0, capMaxY = 0, capAdvance = 0;
  const int capHeight =
      TTF_GlyphMetrics32(font, 'H', &capMinX, &capMaxX, &capMinY, &capMaxY, &capAdvance) == 0 ? capMaxY : 0;

  std::ostringstream f;
  f << "info face=\"" << face << "\" size=" << o.size << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100"
    << " smooth=1 aa=1 padding=0,0,0,0 spacing=" << o.spacing << "," << o.spacing << "\n";
  f << "common lineHeight=" << lineHeight << " base=" << base << " capHeight=" << capHeight << " scaleW=" << pageW << " scaleH=" << pageH
    << " pages=1 packed=0\n";
  f << "page id=0 file=\"" << pageName << "\"\n";
  f << "chars count=" << glyphs.size() << "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    f << "char id=" << g.id << " x=" << rects[i].x << " y=" << rects[i].y << " width=" << g.img.w
      << " height=" << g.img.h << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
      << " page=0 chnl=15\n";
  }
  f << "kernings count=" << kerns.size() << "\n";
  for (const Kern& k : kerns) f << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount << "\n";

  std::vector<std::string> outputs = {o.out + ".png", o.out + ".fnt"};
  // Both files are written as temporaries before either is renamed, so a failed write of the
  // second does not leave a new page beside an old .fnt. On an error the temporaries go and the
  // error travels on to runMain().
  try {
    writeTemp(outputs[0], encodePng(page));
    writeTemp(outputs[1], f.str());
    commitFiles(outputs);
  } catch (...) {
    discardTemps(outputs);
    throw;
  }
  std::printf("font-baker: %s.fnt: %s %d px, %zu glyphs, %zu kerning pairs, page %dx%d\n", o.out.c_str(), face.c_str(),
              o.size, glyphs.size(), kerns.size(), pageW, pageH);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return isletools::runMain("font-baker", run, argc, argv); }
