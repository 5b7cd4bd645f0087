// The loop seam measure: a loop built from whole cycles meets itself, one cut anywhere else clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LoopSeam.h"

using isletools::LoopSeam;

namespace {

constexpr double kPi = 3.14159265358979323846;

// `frames` of a sine of `cycles` cycles over a period of `period` frames, on every channel
std::vector<float> sine(int channels, int frames, double period, double cycles, double phase = 0) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<float>(0.5 * std::sin(2 * kPi * cycles * i / period + phase * c)));
  return out;
}

}  // namespace

TEST(LoopSeam, AWholeNumberOfCyclesMeetsItselfAndAnyOtherCutClicks) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    int channels;
    bool smooth;
  } cases[] = {
      {"10 whole cycles", sine(1, 44100, 44100, 10), 1, true},
      {"stereo, the channels out of phase, whole cycles", sine(2, 44100, 44100, 10, 1.3), 2, true},
      {"cut at a quarter cycle", sine(1, 44100 - 1102, 44100, 10), 1, false},
      {"cut a little short in one channel only", [] {
         std::vector<float> s = sine(2, 44100, 44100, 10);
         for (std::size_t i = 0; i < s.size(); i += 2) s[i + 1] = static_cast<float>(0.5 * std::sin(2 * kPi * 10.3 * double(i / 2) / 44100));
         return s;
       }(), 2, false},
      {"silence", std::vector<float>(1000, 0.f), 1, true},
      {"a level that drops halfway and jumps back at the seam", [] {
         std::vector<float> s(2000, 0.f);
         std::fill(s.begin(), s.begin() + 1000, 0.3f);
         return s;
       }(), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double j = LoopSeam::jump(c.samples, c.channels);
    if (c.smooth) EXPECT_LE(j, LoopSeam::kLimit);
    else EXPECT_GT(j, 3 * LoopSeam::kLimit);
  }
}
