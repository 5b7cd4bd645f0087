/*
 * Rates a loop's seam by dividing the jump from the last frame to the first by the steepest step
 * near either end, channel by channel, and returns the worst ratio.
 */
#include "LoopSeam.h"

#include <algorithm>
#include <cmath>

namespace isletools {

double LoopSeam::jump(const std::vector<float>& s, int channels) {
  const std::size_t c = static_cast<std::size_t>(std::max(channels, 1));
  const std::size_t frames = s.size() / c;
  if (frames < 2) return 0;
  const std::size_t near = std::min(kNear, frames / 2);
  double worst = 0;
  for (std::size_t ch = 0; ch < c; ++ch) {
    auto at = [&](std::size_t f) { return static_cast<double>(s[f * c + ch]); };
    double steepest = 0;
    for (std::size_t f = frames - near; f + 1 < frames; ++f) steepest = std::max(steepest, std::fabs(at(f + 1) - at(f)));
    for (std::size_t f = 0; f + 1 < near; ++f) steepest = std::max(steepest, std::fabs(at(f + 1) - at(f)));
    double seam = std::fabs(at(frames - 1) - at(0));
    // Flat surroundings leave nothing to divide by: a jump then scores 99, no jump 0.
    double ratio = steepest > 0 ? seam / steepest : (seam > 0 ? 99.0 : 0.0);
    worst = std::max(worst, ratio);
  }
  return worst;
}

}  // namespace isletools
