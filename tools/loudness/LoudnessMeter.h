// Integrated loudness after ITU-R BS.1770: K-weighting, 400 ms blocks every 100 ms, an absolute
// gate at -70 LUFS and a relative gate 10 LU under the loudness of the blocks that pass it.
#pragma once

#include <cstddef>
#include <vector>

namespace isletools {

class LoudnessMeter {
 public:
  // Channels are weighted 1 (the two front speakers). A mono sound is counted as played on both
  // speakers, which is how the game plays it: pass `monoOnBoth` to measure it so (3 dB louder
  // than one speaker alone).
  LoudnessMeter(int rate, int channels, bool monoOnBoth = true);

  // Interleaved samples, full scale = 1; any number of frames per call.
  void add(const float* interleaved, std::size_t frames);

  // Integrated loudness in LUFS; -inf when nothing passes the absolute gate. A sound shorter than
  // one block counts as one block, padded with silence (as heard in a quiet room).
  double integrated() const;
  // Loudness range in LU after EBU Tech 3342: the spread between the 10th and the 95th percentile
  // of the short-term loudness (3 s windows every 100 ms) that passes an absolute gate at -70
  // LUFS and a relative gate 20 LU under their mean; 0 for a sound shorter than one window.
  double loudnessRange() const;
  // The largest absolute sample in dBFS (-inf for silence).
  double samplePeakDb() const;
  double seconds() const { return static_cast<double>(m_frames) / m_rate; }

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double run(double x);
  };
  void endStep();

  int m_rate;
  int m_channels;
  double m_weight;
  std::size_t m_step;     // frames in 100 ms
  std::vector<Biquad> m_shelf, m_highpass;
  std::vector<double> m_steps;   // weighted energy of each finished 100 ms step, summed over channels
  double m_stepEnergy = 0;
  std::size_t m_stepFrames = 0;
  std::size_t m_frames = 0;
  float m_peak = 0;
};

}  // namespace isletools
