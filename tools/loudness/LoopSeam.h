// How well a loop's end meets its start: the step from its last sample back to its first (per
// channel, the worst), against the steepest step the sound itself takes within 300 samples either
// side of the seam. Up to 1 the seam is as smooth as the sound around it; a click is well above.
#pragma once

#include <cstddef>
#include <vector>

namespace isletools {

class LoopSeam {
 public:
  static constexpr std::size_t kNear = 300;   // samples each side of the seam
  static constexpr double kLimit = 1.0;

  // Interleaved samples; 0 for a sound too short to judge (under two windows) that is silent at
  // the seam, else the ratio.
  static double jump(const std::vector<float>& interleaved, int channels);
};

}  // namespace isletools
