// Likeness of long-term spectra: blind to level, sharp to where the energy sits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "SpectrumProfile.h"

using isletools::SpectrumProfile;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// White noise (a fixed sequence) through a one-pole low-pass at `cutoff` Hz (0: none), plus a
// sine of `toneHz` at `toneLevel`, `gain` over all, one second.
std::vector<float> sound(double cutoff, double toneHz, double toneLevel, double gain = 1.0) {
  std::vector<float> s(kRate);
  uint32_t seed = 12345;
  double y = 0, a = cutoff > 0 ? 1 - std::exp(-2 * kPi * cutoff / kRate) : 1;
  for (int i = 0; i < kRate; ++i) {
    seed = seed * 1664525u + 1013904223u;
    double white = (seed >> 8) / double(1 << 24) - 0.5;
    y += a * (white - y);
    s[i] = static_cast<float>(gain * (0.3 * y + toneLevel * std::sin(2 * kPi * toneHz * i / kRate)));
  }
  return s;
}

double likeness(const std::vector<float>& a, const std::vector<float>& b) {
  return SpectrumProfile::of(a, kRate).likeness(SpectrumProfile::of(b, kRate));
}

}  // namespace

TEST(SpectrumProfile, TellsSoundsApartByWhereTheirEnergySitsNotByLevel) {
  auto dark = sound(300, 0, 0);
  struct Case {
    const char* what;
    std::vector<float> a, b;
    double low, high;
  } cases[] = {
      {"the same sound", dark, dark, 0.9999, 1.000001},
      {"the same sound 20 dB down", dark, sound(300, 0, 0, 0.1), 0.9999, 1.000001},
      {"a darker or brighter rumble of the same kind", dark, sound(450, 0, 0), 0.99, 0.9999},
      {"a dark rumble and bright hiss", dark, sound(0, 0, 0), -1.0, 0.5},
      {"the same rumble with a loud whine on top", dark, sound(300, 3000, 0.3), 0.0, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double l = likeness(c.a, c.b);
    EXPECT_GE(l, c.low);
    EXPECT_LE(l, c.high);
  }
  // a click shorter than one analysis window still has a spectrum
  std::vector<float> click(300, 0.0f);
  click[10] = 1.0f;
  EXPECT_EQ(SpectrumProfile::of(click, kRate).bands().size(), SpectrumProfile::of(dark, kRate).bands().size());
}
