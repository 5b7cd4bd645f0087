// loop-seam: whether looping sounds meet themselves where their end runs into their start.
//
//   loop-seam FILE.ogg...              the seam figure of each file (LoopSeam: up to 1 is smooth)
//   loop-seam --check TABLE AUDIO      every file below the folder AUDIO that a "loop PATTERN..."
//                                      line of TABLE names; exit status 1 when one clicks
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoopSeam.h"
#include "SoundFile.h"
#include "util.h"

using namespace isletools;
namespace fs = std::filesystem;

namespace {

// Reads the loop table into one flat list of patterns. Blank and comment lines are skipped, and
// any other first word than "loop" stops the read with path and line number, so a misspelt line
// cannot silently drop sounds from the check.
std::vector<std::string> readPatterns(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ToolError("cannot read " + path);
  std::vector<std::string> patterns;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find() gives npos and substr() keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word, pattern;
    if (!(words >> word)) continue;
    if (word != "loop") throw ToolError(path + ":" + std::to_string(number) + ": want: loop PATTERN...");
    while (words >> pattern) patterns.push_back(pattern);
  }
  if (patterns.empty()) throw ToolError(path + ": no loop lines");
  return patterns;
}

double seamOf(const std::string& file) {
  SoundFile s = SoundFile::readOgg(file);
  return LoopSeam::jump(s.samples(), s.channels());
}

int check(const std::string& table, const std::string& folder) {
  std::vector<std::string> patterns = readPatterns(table), files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file() || e.path().extension() != ".ogg") continue;
    std::string rel = fs::relative(e.path(), folder).generic_string();
    for (const std::string& p : patterns)
      if (fnmatch(p.c_str(), rel.c_str(), FNM_PATHNAME) == 0) {
        files.push_back(rel);
        // One match is enough; going on would list a file twice when two patterns cover it.
        break;
      }
  }
  // Directory iteration has no fixed order, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  if (files.empty()) throw ToolError("no loops below " + folder);
  int bad = 0;
  for (const std::string& f : files) {
    double j = seamOf(folder + "/" + f);
    // A figure of exactly 1 still passes.
    bool clicks = !(j <= LoopSeam::kLimit);
    std::printf("%-40s %6.2f%s\n", f.c_str(), j, clicks ? "  <- the loop does not meet itself" : "");
    bad += clicks;
  }
  if (bad) {
    std::fprintf(stderr, "loop-seam: %d of %zu loops click at their seam\n", bad, files.size());
    return 1;
  }
  std::printf("all %zu loops meet themselves\n", files.size());
  return 0;
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--check") return check(args[1], args[2]);
  // Only a leading "--" in the first argument counts as an option, so a --check with the wrong
  // number of arguments ends here too.
  if (args.empty() || args[0].rfind("--", 0) == 0)
    throw ToolError("usage: loop-seam FILE.ogg... | loop-seam --check TABLE AUDIO_FOLDER");
  for (const std::string& f : args) std::printf("%.2f %s\n", seamOf(f), f.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runMain("loop-seam", run, argc, argv); }
