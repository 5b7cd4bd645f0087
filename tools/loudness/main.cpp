// loudness: integrated loudness (ITU-R BS.1770) and sample peak of sound files, and the check
// that holds every shipped sound to its range.
//
//   loudness FILE.ogg...                    one line a file: LUFS, peak dBFS, seconds, loudness
//                                           range (LU), name
//   loudness --raw RATE CHANNELS FILE|-     the same for raw 32-bit float samples
//   loudness --table TABLE --target PATH    the target loudness and the peak ceiling for PATH
//                                           (a path below the audio folder)
//   loudness --table TABLE --check AUDIO    every .ogg below the folder AUDIO against its range;
//                                           exit status 1 when one is outside it
//   loudness --normalise LUFS CEILING [--no-limit] RATE CHANNELS
//                                           raw 32-bit float samples from standard input to
//                                           standard output at that loudness, no sample above
//                                           CEILING dBFS (peaks held down by a limiter, or an
//                                           error with --no-limit, for loops and music)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LoudnessMeter.h"
#include "LoudnessTable.h"
#include "PeakLimiter.h"
#include "SoundFile.h"
#include "util.h"

using namespace isletools;
namespace fs = std::filesystem;

namespace {

struct Measure {
  double lufs, peak, seconds, range;
};

Measure measure(int rate, int channels, const std::vector<float>& samples) {
  LoudnessMeter m(rate, channels);
  m.add(samples.data(), samples.size() / static_cast<std::size_t>(channels));
  return {m.integrated(), m.samplePeakDb(), m.seconds(), m.loudnessRange()};
}

Measure measure(const SoundFile& s) { return measure(s.rate(), s.channels(), s.samples()); }

// Gain (and, where the peaks would pass the ceiling, limiting) until the loudness is within
// 0.05 LU of the target; limiting takes some loudness away, so it takes a few rounds.
int normalise(double target, double ceiling, bool mayLimit, int rate, int channels) {
  SoundFile in = SoundFile::readRawFloat(stdin, rate, channels, "standard input");
  Measure m = measure(in);
  if (!std::isfinite(m.lufs)) throw ToolError("the sound is silent: nothing to normalise");
  double gainDb = target - m.lufs, reduction = 0;
  std::vector<float> out;
  for (int round = 0;; ++round) {
    out = in.samples();
    float g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : out) s *= g;
    if (m.peak + gainDb > ceiling) {
      if (!mayLimit)
        throw ToolError("at " + std::to_string(target) + " LUFS the peaks would reach " +
                        std::to_string(m.peak + gainDb) + " dBFS, above " + std::to_string(ceiling) +
                        ": the sound is too spiky for its loudness");
      reduction = PeakLimiter(rate, channels, ceiling).run(out);
    }
    Measure now = measure(rate, channels, out);
    if (std::fabs(now.lufs - target) < 0.05 || round == 8) {
      if (std::fabs(now.lufs - target) > 0.5)
        throw ToolError("cannot bring the sound to " + std::to_string(target) + " LUFS under its ceiling");
      std::fprintf(stderr, "loudness: %+.2f dB%s -> %.2f LUFS, peak %.2f dBFS\n", gainDb,
                   reduction < -0.01 ? (", limited by up to " + std::to_string(-reduction).substr(0, 4) + " dB").c_str() : "",
                   now.lufs, now.peak);
      break;
    }
    gainDb += target - now.lufs;
  }
  if (std::fwrite(out.data(), sizeof(float), out.size(), stdout) != out.size()) throw ToolError("write error");
  return 0;
}

int check(const LoudnessTable& table, const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".ogg")
      files.push_back(fs::relative(e.path(), folder).generic_string());
  std::sort(files.begin(), files.end());
  if (files.empty()) throw ToolError("no .ogg files below " + folder);

  struct Spread {
    double low = INFINITY, high = -INFINITY;
    int n = 0;
  };
  std::map<std::string, Spread> spread;
  int bad = 0;
  std::printf("%-50s %-10s %8s %8s  %s\n", "file", "category", "LUFS", "peak", "range");
  for (const std::string& f : files) {
    const LoudnessTable::Range* r = table.rangeFor(f);
    if (!r) {
      std::printf("%-50s no category in the table\n", f.c_str());
      ++bad;
      continue;
    }
    Measure m = measure(SoundFile::readOgg(folder + "/" + f));
    std::string fault, extra;
    if (!(m.lufs >= r->low && m.lufs <= r->high)) fault += "  <- outside its range";
    if (m.peak > table.peakCeiling()) fault += "  <- peak above the ceiling";
    bool placed = false;
    double level = table.levelFor(f, &placed);
    if (placed) {
      double target = table.targetFor(f);
      extra += "  placed at " + std::to_string(level).substr(0, 4) + " (" + std::to_string(target).substr(0, 6) + ")";
      if (std::fabs(m.lufs - target) > LoudnessTable::kLevelTolerance) fault += "  <- off its place in the range";
    }
    if (r->minRange > 0) {
      extra += "  LRA " + std::to_string(m.range).substr(0, 4) + " LU";
      if (!(m.range >= r->minRange)) fault += "  <- loudness range under " + std::to_string(r->minRange).substr(0, 4) + " LU";
    }
    std::printf("%-50s %-10s %8.2f %8.2f  %g..%g%s%s\n", f.c_str(), r->category.c_str(), m.lufs, m.peak,
                r->low, r->high, extra.c_str(), fault.c_str());
    if (!fault.empty()) ++bad;
    Spread& s = spread[r->category];
    s.low = std::min(s.low, m.lufs);
    s.high = std::max(s.high, m.lufs);
    ++s.n;
  }
  std::printf("\n%-10s %5s %8s %8s\n", "category", "files", "quietest", "loudest");
  for (const auto& r : table.ranges()) {
    auto it = spread.find(r.category);
    if (it == spread.end()) continue;
    std::printf("%-10s %5d %8.2f %8.2f\n", r.category.c_str(), it->second.n, it->second.low, it->second.high);
  }
  if (bad) {
    std::fprintf(stderr, "loudness: %d of %zu files break the table\n", bad, files.size());
    return 1;
  }
  std::printf("all %zu sound files within their ranges\n", files.size());
  return 0;
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto usage = [] {
    throw ToolError(
        "usage: loudness FILE.ogg... | loudness --raw RATE CHANNELS FILE|- | "
        "loudness --table TABLE (--target PATH | --check AUDIO_FOLDER)");
  };
  if (args.empty()) usage();
  if (args[0] == "--table") {
    if (args.size() != 4) usage();
    LoudnessTable table = LoudnessTable::read(args[1]);
    if (args[2] == "--check") return check(table, args[3]);
    if (args[2] != "--target") usage();
    const LoudnessTable::Range* r = table.rangeFor(args[3]);
    if (!r) throw ToolError(args[3] + ": no category in " + args[1]);
    std::printf("%.2f %.2f %s\n", table.targetFor(args[3]), table.peakCeiling(), r->category.c_str());
    return 0;
  }
  auto report = [](const Measure& m, const std::string& name) {
    std::printf("%.2f %.2f %.3f %.1f %s\n", m.lufs, m.peak, m.seconds, m.range, name.c_str());
  };
  if (args[0] == "--normalise") {
    bool mayLimit = true;
    if (args.size() == 6 && args[3] == "--no-limit") {
      mayLimit = false;
      args.erase(args.begin() + 3);
    }
    if (args.size() != 5) usage();
    return normalise(parseDouble(args[1], "loudness"), parseDouble(args[2], "ceiling"), mayLimit,
                     parseInt(args[3], "rate"), parseInt(args[4], "channels"));
  }
  if (args[0] == "--raw") {
    if (args.size() != 4) usage();
    int rate = parseInt(args[1], "rate"), channels = parseInt(args[2], "channels");
    std::FILE* in = args[3] == "-" ? stdin : std::fopen(args[3].c_str(), "rb");
    if (!in) throw ToolError("cannot read " + args[3]);
    SoundFile s = SoundFile::readRawFloat(in, rate, channels, args[3]);
    if (in != stdin) std::fclose(in);
    report(measure(s), args[3]);
    return 0;
  }
  for (const std::string& f : args) report(measure(SoundFile::readOgg(f)), f);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runMain("loudness", run, argc, argv); }
