// atlas-packer: packs a folder of PNG frames into one texture and its sheet file.
//
//   atlas-packer [--padding N] [--max-size N] FRAMES_DIR OUT
//
// Every *.png under FRAMES_DIR (searched recursively) is a frame named by its path
// relative to FRAMES_DIR ("infantry/move1.png"). Each frame's fully transparent
// border is trimmed, the trimmed pictures are packed without rotation into the
// smallest power-of-two texture that holds them, and OUT.png plus OUT.plist are
// written (an XML property list with `frames` and `metadata`). Nothing is written
// unless every frame loads.
#include <algorithm>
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

// Filled in two steps: collectFrames sets the name and file, then loadAndTrim sets the sizes, the
// rectangle and the pixels. The position in the texture is not kept here but in the PackRect of
// the same index.
struct Frame {
  std::string name;  // relative path with '/' separators
  std::string file;
  int srcW = 0, srcH = 0;
  int left = 0, top = 0, w = 1, h = 1;  // trimmed rectangle inside the source picture
  Image trimmed;
};

void usage() {
  std::fprintf(stderr,
               "usage: atlas-packer [--padding N] [--max-size N] FRAMES_DIR OUT\n"
               "  writes OUT.png and OUT.plist from every *.png under FRAMES_DIR\n"
               "  --padding N   pixels between frames (default 2)\n"
               "  --max-size N  largest texture side (default 4096)\n");
}

// Gathers names only and decodes no picture. An empty result is an error, so later steps can count
// on at least one frame.
std::vector<Frame> collectFrames(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ToolError("frames folder " + dir.string() + " does not exist");
  std::vector<Frame> frames;
  fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, ec), end;
  if (ec) throw ToolError("cannot list " + dir.string() + ": " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) throw ToolError("cannot list " + dir.string() + ": " + ec.message());
    // The extension is compared exactly, so a file ending in ".PNG" is passed over.
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    Frame f;
    f.file = it->path().string();
    // The generic form uses '/' on every platform, which keeps the names in the sheet the same
    // wherever the tool runs.
    f.name = it->path().lexically_relative(dir).generic_string();
    frames.push_back(std::move(f));
  }
  // Directory order is unspecified. Sorting by name fixes the order of the sheet's entries and of
  // the packer's input, so the same folder gives the same output.
  std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
  if (frames.empty()) throw ToolError("no .png frames under " + dir.string());
  return frames;
}

// Only the trimmed copy outlives this call. The full source picture is released on return, so
// memory holds one untrimmed picture at a time.
void loadAndTrim(Frame& f) {
  Image src = loadPng(f.file);
  f.srcW = src.w;
  f.srcH = src.h;
  int x, y, w, h;
  if (opaqueBounds(src, x, y, w, h)) {
    f.left = x;
    f.top = y;
    f.w = w;
    f.h = h;
  } else {
    // Nothing visible: keep one transparent pixel at the centre.
    f.left = src.w / 2;
    // The pixel keeps the frame in the atlas, because the packer does not place rectangles without
    // area. A 5x5 empty picture gives left 2, top 2, size 1x1.
    f.top = src.h / 2;
    f.w = f.h = 1;
  }
  f.trimmed = Image(f.w, f.h);
  blit(src, f.left, f.top, f.w, f.h, f.trimmed, 0, 0);
}

std::string rectString(int x, int y, int w, int h) {
  return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
}

std::string sizeString(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// Builds the whole sheet as text. frames[i] and rects[i] must describe the same picture, so
// neither vector may be reordered between packing and this call.
std::string makePlist(const std::vector<Frame>& frames, const std::vector<PackRect>& rects,
                      const std::string& textureName, int texW, int texH) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n"
       "<dict>\n"
       "\t<key>frames</key>\n"
       "\t<dict>\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    // Offset = centre of the trimmed rectangle minus centre of the source picture,
    // y pointing up; kept in half pixels so odd sizes stay exact.
    int dx2 = 2 * f.left + f.w - f.srcW;
    // The sign is turned here because rows count downwards while the offset points up. A 5x4
    // rectangle at left 2, top 1 of a 10x10 picture gives dx2 = 4 + 5 - 10 = -1 and dy2 = 10 - 2 -
    // 4 = 4, written as {-0.5,2}.
    int dy2 = f.srcH - 2 * f.top - f.h;
    o << "\t\t<key>" << xmlEscape(f.name) << "</key>\n"
      << "\t\t<dict>\n"
      << "\t\t\t<key>frame</key>\n"
      << "\t\t\t<string>" << rectString(rects[i].x, rects[i].y, f.w, f.h) << "</string>\n"
      << "\t\t\t<key>offset</key>\n"
      << "\t\t\t<string>{" << formatHalves(dx2) << "," << formatHalves(dy2) << "}</string>\n"
      << "\t\t\t<key>rotated</key>\n"
      << "\t\t\t<false/>\n"
      << "\t\t\t<key>sourceColorRect</key>\n"
      << "\t\t\t<string>" << rectString(f.left, f.top, f.w, f.h) << "</string>\n"
      << "\t\t\t<key>sourceSize</key>\n"
      << "\t\t\t<string>" << sizeString(f.srcW, f.srcH) << "</string>\n"
      << "\t\t</dict>\n";
  }
  o << "\t</dict>\n"
       "\t<key>metadata</key>\n"
       "\t<dict>\n"
       "\t\t<key>format</key>\n"
       "\t\t<integer>2</integer>\n"
       "\t\t<key>size</key>\n"
       "\t\t<string>" << sizeString(texW, texH) << "</string>\n"
    << "\t\t<key>textureFileName</key>\n"
       "\t\t<string>" << xmlEscape(textureName) << "</string>\n"
    << "\t</dict>\n"
       "</dict>\n"
       "</plist>\n";
  return o.str();
}

// Checks the arguments, loads and trims all frames, packs them, draws the texture and only then
// touches the disk. Wrong usage returns 2, while thrown errors become status 1 in runMain.
int run(int argc, char** argv) {
  int padding = 2, maxSide = 4096;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value again as an
    // option or a path.
    auto value = [&](const char* opt) -> std::string {
      if (i + 1 >= argc) throw ToolError(std::string(opt) + " needs a value");
      return argv[++i];
    };
    if (a == "--padding") padding = parseInt(value("--padding"), "padding");
    else if (a == "--max-size") maxSide = parseInt(value("--max-size"), "max size");
    else if (a == "-h" || a == "--help") { usage(); return 0; }
    else if (a.size() > 1 && a[0] == '-') throw ToolError("unknown option " + a);
    else positional.push_back(a);
  }
  if (positional.size() != 2) {
    usage();
    return 2;
  }
  // These limits also bound the packer's work: its target is at most 16384 + 64 on a side.
  if (padding < 0 || padding > 64) throw ToolError("padding must be 0..64");
  if (maxSide < 1 || maxSide > 16384) throw ToolError("max size must be 1..16384");

  fs::path dir = positional[0];
  std::string out = positional[1];
  // OUT may be given with either extension. The order matters: "a.png.plist" loses both and
  // becomes "a", while "a.plist.png" loses only ".png". A name that is nothing but the extension
  // is kept.
  for (const char* ext : {".plist", ".png"})
    if (out.size() > std::string(ext).size() && out.compare(out.size() - std::string(ext).size(), std::string::npos, ext) == 0)
      out.erase(out.size() - std::string(ext).size());
  const std::string pngPath = out + ".png", plistPath = out + ".plist";

  std::vector<Frame> frames = collectFrames(dir);
  for (Frame& f : frames) loadAndTrim(f);

  // One rectangle per frame, in the same order; the packer writes x and y back in place.
  std::vector<PackRect> rects(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    rects[i].w = frames[i].w;
    rects[i].h = frames[i].h;
  }
  int texW = 0, texH = 0;
  if (!packPowerOfTwo(rects, padding, maxSide, texW, texH))
    throw ToolError(std::to_string(frames.size()) + " frames from " + dir.string() + " do not fit into " +
                    std::to_string(maxSide) + "x" + std::to_string(maxSide));

  Image texture(texW, texH);
  for (size_t i = 0; i < frames.size(); ++i)
    blit(frames[i].trimmed, 0, 0, frames[i].w, frames[i].h, texture, rects[i].x, rects[i].y);
  // This has to follow the last blit, since blit copies whole rectangles, hidden colours of
  // transparent pixels included, and would overwrite bled ones. Here those hidden colours are
  // replaced or cleared.
  bleedEdges(texture, 2);

  // Only the file name goes into the sheet, without the folder, so the pair can be moved together.
  const std::string textureName = fs::path(pngPath).filename().string();
  std::vector<std::string> outputs = {pngPath, plistPath};
  // Both temporaries must be complete before either is renamed. Encoding also happens inside the
  // try, so a failure there or in writing removes what was written, and the rethrown error reaches
  // runMain.
  try {
    writeTemp(pngPath, encodePng(texture));
    writeTemp(plistPath, makePlist(frames, rects, textureName, texW, texH));
    commitFiles(outputs);
  } catch (...) {
    discardTemps(outputs);
    throw;
  }
  std::printf("atlas-packer: %s: %zu frames, %dx%d\n", plistPath.c_str(), frames.size(), texW, texH);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return isletools::runMain("atlas-packer", run, argc, argv); }
