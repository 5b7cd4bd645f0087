#include "PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace isletools {

PeakLimiter::PeakLimiter(int rate, int channels, double ceilingDb)
    : m_channels(channels), m_ceiling(std::pow(10.0, ceilingDb / 20.0)),
      m_ahead(static_cast<std::size_t>(std::max(1L, std::lround(rate * 0.0015)))),
      m_release(1.0 - std::exp(-1.0 / (rate * 0.010))) {}

double PeakLimiter::run(std::vector<float>& interleaved) const {
  const std::size_t ch = static_cast<std::size_t>(m_channels);
  const std::size_t n = interleaved.size() / ch;
  // the gain each frame may have at most
  std::vector<double> need(n, 1.0);
  for (std::size_t f = 0; f < n; ++f)
    for (std::size_t c = 0; c < ch; ++c) {
      double a = std::fabs(interleaved[f * ch + c]);
      if (a > m_ceiling) need[f] = std::min(need[f], m_ceiling / a);
    }
  // the least of it over the frames just ahead (a sliding minimum), then a slow recovery: never
  // above what is needed anywhere in the next m_ahead frames
  std::vector<double> held(n);
  std::deque<std::size_t> window;
  std::size_t next = 0;
  double last = 1.0;
  for (std::size_t f = 0; f < n; ++f) {
    for (; next < n && next <= f + m_ahead; ++next) {
      while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < f) window.pop_front();
    last = std::min(need[window.front()], last + (1.0 - last) * m_release);
    held[f] = last;
  }
  // smoothed by the mean over the last m_ahead + 1 frames; every one of them already allows for
  // this frame's peak, so the mean does too
  double sum = 0, deepest = 1.0;
  for (std::size_t f = 0; f < n; ++f) {
    sum += held[f];
    if (f > m_ahead) sum -= held[f - m_ahead - 1];
    std::size_t count = std::min(f, m_ahead) + 1;
    double pad = static_cast<double>(m_ahead + 1 - count);   // frames before the start count as unity
    double gain = (sum + pad) / static_cast<double>(m_ahead + 1);
    gain = std::min(gain, need[f]);
    deepest = std::min(deepest, gain);
    for (std::size_t c = 0; c < ch; ++c) interleaved[f * ch + c] = static_cast<float>(interleaved[f * ch + c] * gain);
  }
  return 20.0 * std::log10(deepest);
}

}  // namespace isletools
