// A whole sound decoded to interleaved float samples: Ogg Vorbis files, or raw 32-bit float
// samples (what `sox IN -t f32 -` writes) with their rate and channel count given.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace isletools {

class SoundFile {
 public:
  static SoundFile readOgg(const std::string& path);
  static SoundFile readRawFloat(std::FILE* in, int rate, int channels, const std::string& name);

  int rate() const { return m_rate; }
  int channels() const { return m_channels; }
  std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
  const std::vector<float>& samples() const { return m_samples; }

 private:
  int m_rate = 0;
  int m_channels = 1;
  std::vector<float> m_samples;
};

}  // namespace isletools
