// sound-likeness: how alike sounds are by their long-term spectra, and the check that keeps the
// sounds that must be told apart (the engines of one vehicle class, say) apart.
//
//   sound-likeness FILE.ogg FILE.ogg...       the likeness of every pair
//   sound-likeness --check TABLE AUDIO        every group of TABLE, files below the folder AUDIO;
//                                             exit status 1 when a pair is too alike
//
// A TABLE line "apart LIMIT PATH PATH..." asks that every two of the files are less alike than
// LIMIT (1 is the same spectral shape); # starts a comment.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SoundFile.h"
#include "SpectrumProfile.h"
#include "util.h"

using namespace isletools;

namespace {

struct Group {
  double limit;
  std::vector<std::string> files;
  int line;
};

std::vector<Group> readTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ToolError("cannot read " + path);
  std::vector<Group> groups;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word, limit, file;
    if (!(words >> word)) continue;
    std::string where = path + ":" + std::to_string(number) + ": ";
    if (word != "apart" || !(words >> limit)) throw ToolError(where + "want: apart LIMIT PATH PATH...");
    Group g{parseDouble(limit, where + "limit"), {}, number};
    while (words >> file) g.files.push_back(file);
    if (g.files.size() < 2) throw ToolError(where + "a group needs two files at least");
    groups.push_back(g);
  }
  if (groups.empty()) throw ToolError(path + ": no groups");
  return groups;
}

int check(const std::string& tablePath, const std::string& folder) {
  std::map<std::string, SpectrumProfile> profiles;
  auto profile = [&](const std::string& f) -> const SpectrumProfile& {
    auto it = profiles.find(f);
    if (it == profiles.end()) it = profiles.emplace(f, SpectrumProfile::of(SoundFile::readOgg(folder + "/" + f))).first;
    return it->second;
  };
  int bad = 0, pairs = 0;
  for (const Group& g : readTable(tablePath)) {
    for (std::size_t i = 0; i < g.files.size(); ++i)
      for (std::size_t j = i + 1; j < g.files.size(); ++j) {
        double l = profile(g.files[i]).likeness(profile(g.files[j]));
        bool tooAlike = !(l < g.limit);
        std::printf("%-40s %-40s %7.4f  (under %g)%s\n", g.files[i].c_str(), g.files[j].c_str(), l, g.limit,
                    tooAlike ? "  <- too alike" : "");
        bad += tooAlike;
        ++pairs;
      }
  }
  if (bad) {
    std::fprintf(stderr, "sound-likeness: %d of %d pairs sound too alike\n", bad, pairs);
    return 1;
  }
  std::printf("all %d pairs apart\n", pairs);
  return 0;
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--check") return check(args[1], args[2]);
  if (args.size() < 2 || args[0].rfind("--", 0) == 0)
    throw ToolError("usage: sound-likeness FILE.ogg FILE.ogg... | sound-likeness --check TABLE AUDIO_FOLDER");
  std::vector<SpectrumProfile> p;
  for (const std::string& f : args) p.push_back(SpectrumProfile::of(SoundFile::readOgg(f)));
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      std::printf("%.4f %s %s\n", p[i].likeness(p[j]), args[i].c_str(), args[j].c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runMain("sound-likeness", run, argc, argv); }
