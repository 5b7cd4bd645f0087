// The loudness ranges of the shipped sounds (assets/sounds/loudness.txt): a range of integrated
// loudness per category, one peak ceiling for every file, and which files belong to which
// category (shell patterns over paths below the audio folder, the first match wins). A category
// may ask for a loudness range (EBU R128 LRA) of at least so many LU (the music: it must not be
// flat), and a file may be placed within its category's range (bigger weapons louder).
#pragma once

#include <string>
#include <vector>

namespace isletools {

class LoudnessTable {
 public:
  struct Range {
    std::string category;
    double low = 0, high = 0;   // LUFS
    double minRange = 0;        // LU, the least loudness range a file of it may have
    double target() const { return (low + high) / 2; }
  };
  // How close to its placed level a placed file must be (LU).
  static constexpr double kLevelTolerance = 0.35;

  static LoudnessTable read(const std::string& path);

  // null when no pattern matches
  const Range* rangeFor(const std::string& audioPath) const;
  // Where in its range the file is placed: 0 the quiet end, 1 the loud end; 0.5 unless a level line
  // names it. With `placed`, tells whether one did.
  double levelFor(const std::string& audioPath, bool* placed = nullptr) const;
  // The loudness the file is made at: its place within its category's range.
  double targetFor(const std::string& audioPath) const;
  double peakCeiling() const { return m_peak; }
  const std::vector<Range>& ranges() const { return m_ranges; }

 private:
  struct Rule {
    std::string pattern;
    std::size_t range;
  };
  struct Level {
    std::string pattern;
    double fraction;
  };
  double m_peak = 0;
  std::vector<Level> m_levels;
  std::vector<Range> m_ranges;
  std::vector<Rule> m_rules;
};

}  // namespace isletools
