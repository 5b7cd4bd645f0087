/*
 * Parses the loudness table and tells which range, level and target loudness a sound's path gets.
 * read() goes through the file once from the top, so a range line has to stand before the files
 * and lra lines that name its category. Lookups try the patterns in file order and stop at the
 * first match, which makes the order of lines part of the table's meaning.
 */
#include "LoudnessTable.h"

#include <fnmatch.h>

#include <fstream>
#include <sstream>

#include "util.h"

namespace isletools {

LoudnessTable LoudnessTable::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ToolError("cannot read " + path);
  LoudnessTable t;
  bool havePeak = false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string where = path + ":" + std::to_string(number) + ": ";
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "peak") {
      std::string v;
      if (!(words >> v)) throw ToolError(where + "peak DBFS");
      t.m_peak = parseDouble(v, where + "peak");
      // A flag is needed because 0 is both the default and a possible ceiling.
      havePeak = true;
    } else if (word == "range") {
      Range r;
      std::string low, high;
      if (!(words >> r.category >> low >> high)) throw ToolError(where + "range CATEGORY LOW HIGH");
      r.low = parseDouble(low, where + "low");
      r.high = parseDouble(high, where + "high");
      if (r.low > r.high) throw ToolError(where + "the range of " + r.category + " is upside down");
      for (const Range& other : t.m_ranges)
        if (other.category == r.category) throw ToolError(where + "category " + r.category + " twice");
      t.m_ranges.push_back(r);
    } else if (word == "files") {
      std::string category, pattern;
      if (!(words >> category)) throw ToolError(where + "files CATEGORY PATTERN...");
      // The size of the list stands for "not found". Rules keep an index, not a pointer, because
      // later range lines can make the vector move its elements.
      std::size_t index = t.m_ranges.size();
      for (std::size_t i = 0; i < t.m_ranges.size(); ++i)
        if (t.m_ranges[i].category == category) index = i;
      if (index == t.m_ranges.size()) throw ToolError(where + "no range for category " + category);
      while (words >> pattern) t.m_rules.push_back({pattern, index});
    } else if (word == "lra") {
      std::string category, lu;
      if (!(words >> category >> lu)) throw ToolError(where + "lra CATEGORY LU");
      // A pointer is enough here, as nothing is added to m_ranges while it is in use.
      Range* range = nullptr;
      for (Range& r : t.m_ranges)
        if (r.category == category) range = &r;
      if (!range) throw ToolError(where + "no range for category " + category);
      range->minRange = parseDouble(lu, where + "loudness range");
    } else if (word == "level") {
      std::string fraction, pattern;
      if (!(words >> fraction)) throw ToolError(where + "level FRACTION PATTERN...");
      double f = parseDouble(fraction, where + "level");
      // Written as a negation so that NaN is rejected as well.
      if (!(f >= 0 && f <= 1)) throw ToolError(where + "a level lies from 0 (the quiet end) to 1 (the loud end)");
      bool any = false;
      while (words >> pattern) {
        t.m_levels.push_back({pattern, f});
        any = true;
      }
      if (!any) throw ToolError(where + "level FRACTION PATTERN...");
    } else {
      throw ToolError(where + "unknown line '" + word + "' (want peak, range, lra, level or files)");
    }
  }
  if (!havePeak) throw ToolError(path + ": no peak line");
  if (t.m_rules.empty()) throw ToolError(path + ": no files lines");
  return t;
}

// The result points into this table's own list, so it must not outlive the table.
const LoudnessTable::Range* LoudnessTable::rangeFor(const std::string& audioPath) const {
  for (const Rule& r : m_rules)
    if (fnmatch(r.pattern.c_str(), audioPath.c_str(), FNM_PATHNAME) == 0) return &m_ranges[r.range];
  return nullptr;
}

// Levels are matched separately from categories, so a file can have a level but no range. The flag
// tells an explicit 0.5 from the default.
double LoudnessTable::levelFor(const std::string& audioPath, bool* placed) const {
  for (const Level& l : m_levels)
    if (fnmatch(l.pattern.c_str(), audioPath.c_str(), FNM_PATHNAME) == 0) {
      if (placed) *placed = true;
      return l.fraction;
    }
  if (placed) *placed = false;
  return 0.5;
}

// Interpolates between the ends of the range: from -20 to -14 LUFS, level 0.25 gives -18.5.
// Without a category it returns 0, which looks like a real loudness, so ask rangeFor() first.
double LoudnessTable::targetFor(const std::string& audioPath) const {
  const Range* r = rangeFor(audioPath);
  if (!r) return 0;
  return r->low + levelFor(audioPath) * (r->high - r->low);
}

}  // namespace isletools
