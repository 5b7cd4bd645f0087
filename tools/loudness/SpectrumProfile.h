// The long-term spectrum of a sound as a profile of third-octave band levels (dB, 25 Hz to
// 12 kHz), and how alike two profiles are: the correlation of their band levels, 1 for the same
// spectral shape at any loudness, near 0 or below for unrelated ones.
#pragma once

#include <vector>

namespace isletools {

class SoundFile;

class SpectrumProfile {
 public:
  static SpectrumProfile of(const SoundFile& sound);
  // mono samples
  static SpectrumProfile of(const std::vector<float>& mono, int rate);

  const std::vector<double>& bands() const { return m_bands; }
  double likeness(const SpectrumProfile& other) const;

 private:
  std::vector<double> m_bands;
};

}  // namespace isletools
