// A look-ahead peak limiter for whole sounds: no sample leaves above the ceiling, the gain dips
// over 1.5 ms ahead of each peak (so it never steps, never clicks) and recovers over about 10 ms.
#pragma once

#include <vector>

namespace isletools {

class PeakLimiter {
 public:
  PeakLimiter(int rate, int channels, double ceilingDb);

  // Limits interleaved samples in place; returns the deepest gain reduction in dB (0 when no
  // sample came near the ceiling).
  double run(std::vector<float>& interleaved) const;

 private:
  int m_channels;
  double m_ceiling;
  std::size_t m_ahead;   // frames of look-ahead (and of the gain's smoothing)
  double m_release;      // recovery toward unity gain per frame
};

}  // namespace isletools
