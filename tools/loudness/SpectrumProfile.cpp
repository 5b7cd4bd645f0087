/*
 * Turns a sound into band levels and compares two such profiles. Channels are averaged to mono,
 * overlapping windows go through the FFT, and their bin powers add up before being grouped into
 * third-octave bands in dB. The comparison correlates the bands by index, so both profiles need
 * the same number of them.
 */
#include "SpectrumProfile.h"

#include <cmath>
#include <complex>

#include "SoundFile.h"
#include "util.h"

namespace isletools {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kSize = 4096;   // a window: 93 ms at 44.1 kHz, 10.8 Hz a bin

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Bit-reversal reordering, which needs a power-of-two size: j counts with its bits mirrored, so
  // for n = 8, i = 3 pairs with j = 6. Testing i < j swaps each pair once rather than back again.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}
}  // namespace

SpectrumProfile SpectrumProfile::of(const SoundFile& sound) {
  const std::size_t ch = static_cast<std::size_t>(sound.channels());
  std::vector<float> mono(sound.frames());
  for (std::size_t f = 0; f < mono.size(); ++f) {
    double sum = 0;
    for (std::size_t c = 0; c < ch; ++c) sum += sound.samples()[f * ch + c];
    mono[f] = static_cast<float>(sum / static_cast<double>(ch));
  }
  return of(mono, sound.rate());
}

SpectrumProfile SpectrumProfile::of(const std::vector<float>& mono, int rate) {
  // Hann windows, half overlapping; a sound shorter than one window is one window, padded
  std::vector<double> power(kSize / 2, 0.0), window(kSize);
  for (std::size_t i = 0; i < kSize; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kSize);
  std::vector<std::complex<double>> buf(kSize);
  std::size_t start = 0;
  // The body runs before the test, so a short sound still gets its padded window. Later windows
  // must fit whole: 5000 samples give one window, 6144 give two.
  do {
    for (std::size_t i = 0; i < kSize; ++i)
      buf[i] = start + i < mono.size() ? mono[start + i] * window[i] : 0.0;
    fft(buf);
    // The sum is not divided by the number of windows; that only shifts all bands by the same dB,
    // which likeness() removes with the mean.
    for (std::size_t k = 0; k < kSize / 2; ++k) power[k] += std::norm(buf[k]);
    start += kSize / 2;
  } while (start + kSize <= mono.size());

  SpectrumProfile p;
  const double binHz = static_cast<double>(rate) / kSize;
  for (double lo = 25.0; lo < 12000.0; lo *= std::pow(2.0, 1.0 / 3.0)) {
    double hi = lo * std::pow(2.0, 1.0 / 3.0), sum = 0;
    int n = 0;
    for (std::size_t k = static_cast<std::size_t>(std::ceil(lo / binHz)); k < kSize / 2 && k * binHz < hi; ++k) {
      sum += power[k];
      ++n;
    }
    // A narrow low band may contain no bin and is left out: at 44.1 kHz, 25 to 31.5 Hz falls
    // between bins 2 and 3 (21.5 and 32.3 Hz). The tiny addend keeps the logarithm finite for
    // silence.
    if (n) p.m_bands.push_back(10.0 * std::log10(sum / n + 1e-20));
  }
  return p;
}

double SpectrumProfile::likeness(const SpectrumProfile& other) const {
  if (other.m_bands.size() != m_bands.size() || m_bands.empty())
    throw ToolError("spectra of sounds at different rates cannot be compared");
  const double n = static_cast<double>(m_bands.size());
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < m_bands.size(); ++i) {
    ma += m_bands[i] / n;
    mb += other.m_bands[i] / n;
  }
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < m_bands.size(); ++i) {
    double a = m_bands[i] - ma, b = other.m_bands[i] - mb;
    sab += a * b;
    saa += a * a;
    sbb += b * b;
  }
  // A flat profile has no variance to divide by: two flat ones count as 1, a flat one against any
  // other as 0.
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : (saa == sbb ? 1.0 : 0.0);
}

}  // namespace isletools
