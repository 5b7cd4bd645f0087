// sound-likeness: how alike sounds are by their long-term spectra, and the check that keeps the
// sounds that must be told apart (the engines of one vehicle class, say) apart.
//
//   sound-likeness FILE.ogg FILE.ogg...       the likeness of every pair
//   sound-likeness --check TABLE AUDIO        every group of TABLE, files below the folder AUDIO;
//                                             exit status 1 when a pair is too alike
//   sound-likeness --bars SECONDS FILE.ogg [--at-most N]
//                                             how many bars (of SECONDS each) of a music track
//                                             nearly repeat another bar: bars are compared by the
//                                             spectra of their eighths, in order, less the average
//                                             bar's, and count as a repeat from a correlation of
//                                             0.95; exit status 1 when more than N do
//
// A TABLE line "apart LIMIT PATH PATH..." asks that every two of the files are less alike than
// LIMIT (1 is the same spectral shape); # starts a comment.
#include <algorithm>
#include <cmath>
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

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ma += a[i] / n;
    mb += b[i] / n;
  }
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

int bars(double seconds, const std::string& file, int atMost) {
  constexpr int kSlices = 8;
  constexpr double kRepeat = 0.95;
  SoundFile s = SoundFile::readOgg(file);
  const std::size_t ch = static_cast<std::size_t>(s.channels());
  const std::size_t barFrames = static_cast<std::size_t>(std::lround(seconds * s.rate()));
  if (barFrames < kSlices * 4096u) throw ToolError("bars of " + std::to_string(seconds) + " s are too short to compare");
  const std::size_t count = s.frames() / barFrames;
  if (count < 2) throw ToolError(file + ": fewer than two bars");
  std::vector<std::vector<double>> shape(count);   // a bar: the band levels of its eighths in turn
  const std::size_t slice = barFrames / kSlices;
  for (std::size_t b = 0; b < count; ++b)
    for (int k = 0; k < kSlices; ++k) {
      std::vector<float> mono(slice);
      for (std::size_t f = 0; f < slice; ++f) {
        std::size_t at = b * barFrames + static_cast<std::size_t>(k) * slice + f;
        double sum = 0;
        for (std::size_t c = 0; c < ch; ++c) sum += s.samples()[at * ch + c];
        mono[f] = static_cast<float>(sum / static_cast<double>(ch));
      }
      SpectrumProfile profile = SpectrumProfile::of(mono, s.rate());
      shape[b].insert(shape[b].end(), profile.bands().begin(), profile.bands().end());
    }
  // What every bar has (the track's spectral tilt, its instruments) says nothing about repeats:
  // bars are compared by how each differs from the average bar.
  std::vector<double> mean(shape[0].size(), 0.0);
  for (const auto& bar : shape)
    for (std::size_t i = 0; i < mean.size(); ++i) mean[i] += bar[i] / static_cast<double>(count);
  for (auto& bar : shape)
    for (std::size_t i = 0; i < mean.size(); ++i) bar[i] -= mean[i];
  std::vector<double> best(count, -1);
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j) {
      double r = correlation(shape[i], shape[j]);
      best[i] = std::max(best[i], r);
      best[j] = std::max(best[j], r);
    }
  int repeats = 0;
  for (double r : best) repeats += r >= kRepeat;
  std::vector<double> sorted = best;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%d of %zu bars nearly repeat another (correlation >= %g); the median bar's closest: %.3f  %s\n",
              repeats, count, kRepeat, sorted[count / 2], file.c_str());
  if (atMost >= 0 && repeats > atMost) {
    std::fprintf(stderr, "sound-likeness: %s: %d bars repeat, at most %d may\n", file.c_str(), repeats, atMost);
    return 1;
  }
  return 0;
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--bars") return bars(parseDouble(args[1], "bar length"), args[2], -1);
  if (args.size() == 5 && args[0] == "--bars" && args[3] == "--at-most")
    return bars(parseDouble(args[1], "bar length"), args[2], parseInt(args[4], "bar count"));
  if (args.size() == 3 && args[0] == "--check") return check(args[1], args[2]);
  if (args.size() < 2 || args[0].rfind("--", 0) == 0)
    throw ToolError("usage: sound-likeness FILE.ogg FILE.ogg... | sound-likeness --check TABLE AUDIO_FOLDER | "
                    "sound-likeness --bars SECONDS FILE.ogg [--at-most N]");
  std::vector<SpectrumProfile> p;
  for (const std::string& f : args) p.push_back(SpectrumProfile::of(SoundFile::readOgg(f)));
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      std::printf("%.4f %s %s\n", p[i].likeness(p[j]), args[i].c_str(), args[j].c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runMain("sound-likeness", run, argc, argv); }
