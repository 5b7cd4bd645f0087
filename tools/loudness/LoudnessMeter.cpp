/*
 * Measures loudness, loudness range and sample peak of audio handed over in pieces. add() filters
 * each sample and sums its squares, and endStep() stores that sum every 100 ms; integrated() and
 * loudnessRange() build their longer windows from the stored steps and change nothing. Filter
 * memory and the unfinished step carry over between add() calls, so it does not matter how the
 * input is split.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace isletools {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr int kStepsPerBlock = 4;   // 400 ms blocks, 75 % overlap

// Silence becomes -inf, which fails every "above the gate" test without a special case.
double toLufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare)
                        : -std::numeric_limits<double>::infinity();
}
}  // namespace

double LoudnessMeter::Biquad::run(double x) {
  // transposed direct form II
  double y = b0 * x + z1;
  // Needs z2 from the previous sample, so it has to run before z2 is overwritten.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

// The weight of 2 applies to one channel only; monoOnBoth has no effect on other channel counts.
// At 48000 Hz a step is 4800 frames.
LoudnessMeter::LoudnessMeter(int rate, int channels, bool monoOnBoth)
    : m_rate(rate), m_channels(channels), m_weight(channels == 1 && monoOnBoth ? 2.0 : 1.0),
      m_step(static_cast<std::size_t>(std::lround(rate * 0.1))) {
  // The two K-weighting stages, designed for this rate from their analogue prototypes: a high
  // shelf of about +4 dB above 1.5 kHz (the head) and a high-pass near 38 Hz.
  double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  double k = std::tan(kPi * f0 / rate);
  double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  f0 = 38.13547087602444;
  q = 0.5003270373238773;
  k = std::tan(kPi * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  // The numerator sums to zero, so a constant offset in the sound adds no lasting energy.
  Biquad highpass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  m_shelf.assign(static_cast<std::size_t>(channels), shelf);
  m_highpass.assign(static_cast<std::size_t>(channels), highpass);
}

void LoudnessMeter::add(const float* interleaved, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < m_channels; ++c) {
      float s = interleaved[f * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(c)];
      float a = std::fabs(s);
      // The peak is taken from the raw sample, before the filters change its height.
      if (a > m_peak) m_peak = a;
      double y = m_highpass[c].run(m_shelf[c].run(s));
      m_stepEnergy += y * y;
    }
    ++m_frames;
    if (++m_stepFrames == m_step) endStep();
  }
}

void LoudnessMeter::endStep() {
  // The channel weight enters here, so m_stepEnergy itself is still unweighted.
  m_steps.push_back(m_stepEnergy * m_weight);
  m_stepEnergy = 0;
  m_stepFrames = 0;
}

double LoudnessMeter::integrated() const {
  const double blockFrames = static_cast<double>(m_step) * kStepsPerBlock;
  std::vector<double> blocks;
  // Under 400 ms the unfinished step is counted too, and dividing by a full block's frames acts as
  // the padding with silence.
  if (m_steps.size() < kStepsPerBlock) {
    double energy = m_stepEnergy * m_weight;
    for (double s : m_steps) energy += s;
    blocks.push_back(energy / blockFrames);
  } else {
    // Blocks advance by one step: 10 steps give 7 blocks. A trailing unfinished step is left out.
    for (std::size_t i = 0; i + kStepsPerBlock <= m_steps.size(); ++i) {
      double energy = 0;
      for (int j = 0; j < kStepsPerBlock; ++j) energy += m_steps[i + static_cast<std::size_t>(j)];
      blocks.push_back(energy / blockFrames);
    }
  }
  // Averages energies, not decibels, over the blocks above the gate; 0 means none passed.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double b : blocks) {
      if (toLufs(b) > gate) {
        sum += b;
        ++n;
      }
    }
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  double ungated = gatedMean(kAbsoluteGate);
  if (ungated <= 0) return -std::numeric_limits<double>::infinity();
  // An ungated loudness of -20 LUFS puts the second gate at -30.
  return toLufs(gatedMean(toLufs(ungated) + kRelativeGate));
}

double LoudnessMeter::loudnessRange() const {
  constexpr std::size_t kWindowSteps = 30;   // 3 s
  if (m_steps.size() < kWindowSteps) return 0;
  const double windowFrames = static_cast<double>(m_step) * kWindowSteps;
  std::vector<double> windows;   // mean square of each window that passes the absolute gate
  double energy = 0;
  for (std::size_t i = 0; i < m_steps.size(); ++i) {
    energy += m_steps[i];
    // Drops the step that has just left the window, so the sum covers at most 30 steps; the first
    // full window ends at i = 29.
    if (i >= kWindowSteps) energy -= m_steps[i - kWindowSteps];
    if (i + 1 >= kWindowSteps && toLufs(energy / windowFrames) > kAbsoluteGate) windows.push_back(energy / windowFrames);
  }
  if (windows.empty()) return 0;
  double mean = 0;
  for (double w : windows) mean += w;
  mean /= static_cast<double>(windows.size());
  const double gate = toLufs(mean) - 20.0;
  std::vector<double> levels;
  for (double w : windows)
    if (toLufs(w) > gate) levels.push_back(toLufs(w));
  std::sort(levels.begin(), levels.end());
  auto percentile = [&](double p) {
    // Picks the nearest rank without interpolating: of 21 levels, the 10th percentile is index 2
    // and the 95th index 19. The list is not empty, as the loudest window is never below the mean
    // and so passes the gate.
    return levels[static_cast<std::size_t>(std::lround(p * static_cast<double>(levels.size() - 1)))];
  };
  return percentile(0.95) - percentile(0.10);
}

double LoudnessMeter::samplePeakDb() const {
  return m_peak > 0 ? 20.0 * std::log10(static_cast<double>(m_peak))
                    : -std::numeric_limits<double>::infinity();
}

}  // namespace isletools
