// The loudness measure against the reference levels a BS.1770 meter must show, and the peak
// limiter the sound pipeline puts in front of the codec.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LoudnessMeter.h"
#include "PeakLimiter.h"

using isletools::LoudnessMeter;
using isletools::PeakLimiter;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Piece {
  double seconds, dbfs;   // a sine of this peak level; -200 for silence
};

// A sine of `hz` through the pieces, the same on every channel, interleaved.
std::vector<float> sine(int rate, int channels, double hz, const std::vector<Piece>& pieces) {
  std::vector<float> out;
  long n = 0;
  for (const Piece& p : pieces) {
    double a = p.dbfs <= -200 ? 0.0 : std::pow(10.0, p.dbfs / 20.0);
    long frames = std::lround(p.seconds * rate);
    for (long i = 0; i < frames; ++i, ++n) {
      float s = static_cast<float>(a * std::sin(2 * kPi * hz * static_cast<double>(n) / rate));
      for (int c = 0; c < channels; ++c) out.push_back(s);
    }
  }
  return out;
}

double measure(const std::vector<float>& s, int rate, int channels, bool monoOnBoth = true) {
  LoudnessMeter m(rate, channels, monoOnBoth);
  // in uneven chunks, as a decoder hands them over
  std::size_t frames = s.size() / static_cast<std::size_t>(channels), done = 0, chunk = 1000;
  while (done < frames) {
    std::size_t n = std::min(chunk, frames - done);
    m.add(s.data() + done * static_cast<std::size_t>(channels), n);
    done += n;
    chunk = chunk * 7 % 4093 + 1;
  }
  return m.integrated();
}

}  // namespace

TEST(LoudnessMeter, ReadsTheReferenceTonesAndGatesQuietPassagesOut) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    double lufs;
  } cases[] = {
      {"-23 dBFS for 20 s", {{20, -23}}, -23.0},
      {"-33 dBFS for 20 s", {{20, -33}}, -33.0},
      {"quiet ends under the relative gate", {{10, -36}, {20, -23}, {10, -36}}, -23.0},
      {"silence-like ends under the absolute gate", {{10, -72}, {10, -36}, {20, -23}, {10, -36}, {10, -72}}, -23.0},
      {"a louder middle pulls the level up", {{20, -26}, {20.1, -20}, {20, -26}}, -23.0},
      // only the blocks that straddle the edges count a little of the silence in
      {"leading and trailing silence are gated out", {{3, -200}, {10, -23}, {3, -200}}, -23.1},
  };
  for (const Case& c : cases) {
    for (int rate : {44100, 48000}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(rate) + " Hz");
      EXPECT_NEAR(measure(sine(rate, 2, 1000, c.pieces), rate, 2), c.lufs, 0.1);
    }
  }
}

TEST(LoudnessMeter, WeighsFrequenciesAsTheEarDoes) {
  const int rate = 44100;
  double reference = measure(sine(rate, 2, 1000, {{5, -20}}), rate, 2);
  struct Case {
    double hz, low, high;   // reading against the same level at 1 kHz, dB
  } cases[] = {{20, -20, -10}, {100, -2.2, -1.5}, {4000, 2.5, 3.5}, {10000, 3.0, 3.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz");
    double offset = measure(sine(rate, 2, c.hz, {{5, -20}}), rate, 2) - reference;
    EXPECT_GE(offset, c.low);
    EXPECT_LE(offset, c.high);
  }
}

TEST(LoudnessMeter, CountsMonoOnBothSpeakersAndShortSoundsAsOnePaddedBlock) {
  const int rate = 44100;
  EXPECT_NEAR(measure(sine(rate, 1, 1000, {{10, -23}}), rate, 1), -23.0, 0.1);
  EXPECT_NEAR(measure(sine(rate, 1, 1000, {{10, -23}}), rate, 1, false), -26.01, 0.1);
  // 100 ms of tone is a quarter of a block's energy: 6 dB under the steady tone
  EXPECT_NEAR(measure(sine(rate, 1, 1000, {{0.1, -23}}), rate, 1), -29.02, 0.15);

  EXPECT_TRUE(std::isinf(measure(sine(rate, 2, 1000, {{5, -200}}), rate, 2)));
  EXPECT_TRUE(std::isinf(measure(sine(rate, 2, 1000, {{5, -75}}), rate, 2)));
  EXPECT_TRUE(std::isinf(measure({}, rate, 2)));
}

TEST(LoudnessMeter, TheLoudnessRangeIsTheSpreadOfTheShortTermLevels) {
  const int rate = 44100;
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    double low, high;   // LU
  } cases[] = {
      {"a steady tone", {{20, -23}}, 0, 0.1},
      {"loud and quiet halves 10 dB apart", {{15, -20}, {15, -30}}, 9.5, 10.1},
      {"three levels: the spread of the outer two", {{15, -20}, {15, -23}, {15, -26}}, 5.6, 6.1},
      {"shorter than one 3 s window", {{2, -20}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> s = sine(rate, 2, 1000, c.pieces);
    LoudnessMeter m(rate, 2);
    m.add(s.data(), s.size() / 2);
    EXPECT_GE(m.loudnessRange(), c.low);
    EXPECT_LE(m.loudnessRange(), c.high);
  }
}

TEST(PeakLimiter, HoldsEveryPeakUnderTheCeilingWithoutSteppingTheGain) {
  const int rate = 44100;
  const double ceiling = -7.0, limit = std::pow(10.0, ceiling / 20.0);
  // a steady level with sharp clicks on it: at the very start, a run close together, at the very end
  const float base = 0.1f;
  std::vector<float> s(44100, base);
  const std::vector<std::size_t> clicks = {0, 10000, 10040, 10100, s.size() - 1};
  for (std::size_t at : clicks) s[at] = (at % 2 ? -1.0f : 0.95f);
  double reduction = PeakLimiter(rate, 1, ceiling).run(s);

  EXPECT_NEAR(reduction, 20 * std::log10(limit), 0.01);
  double worstStep = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_LE(std::fabs(s[i]), limit + 1e-6) << "sample " << i;
    bool nearClick = false;
    for (std::size_t at : clicks) nearClick |= (i == at || i == at + 1);
    if (i > 0 && !nearClick) worstStep = std::max(worstStep, std::fabs(double(s[i]) - s[i - 1]) / base);
  }
  EXPECT_LT(worstStep, 0.05) << "the gain jumps instead of gliding";
  // well away from the clicks the level is left alone
  for (std::size_t i : {std::size_t{5000}, std::size_t{20000}, std::size_t{40000}}) EXPECT_NEAR(s[i], base, 1e-5);
}

TEST(PeakLimiter, LeavesASoundUnderTheCeilingAlone) {
  std::vector<float> s = sine(44100, 2, 440, {{0.5, -8}});
  std::vector<float> original = s;
  EXPECT_EQ(PeakLimiter(44100, 2, -7.0).run(s), 0.0);
  EXPECT_EQ(s, original);
}
