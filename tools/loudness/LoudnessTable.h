// The loudness ranges of the shipped sounds (assets/sounds/loudness.txt): a range of integrated
// loudness per category, one peak ceiling for every file, and which files belong to which
// category (shell patterns over paths below the audio folder, the first match wins).
#pragma once

#include <string>
#include <vector>

namespace isletools {

class LoudnessTable {
 public:
  struct Range {
    std::string category;
    double low = 0, high = 0;   // LUFS
    double target() const { return (low + high) / 2; }
  };

  static LoudnessTable read(const std::string& path);

  // null when no pattern matches
  const Range* rangeFor(const std::string& audioPath) const;
  double peakCeiling() const { return m_peak; }
  const std::vector<Range>& ranges() const { return m_ranges; }

 private:
  struct Rule {
    std::string pattern;
    std::size_t range;
  };
  double m_peak = 0;
  std::vector<Range> m_ranges;
  std::vector<Rule> m_rules;
};

}  // namespace isletools
