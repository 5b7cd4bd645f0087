// The table of loudness ranges: which category a file falls in, and tables that must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "LoudnessTable.h"
#include "util.h"

using isletools::LoudnessTable;

namespace {

// Reads a table written to a scratch file, which is gone again afterwards.
LoudnessTable readTable(const std::string& text) {
  // The process id keeps test processes running side by side off each other's table. Calls within
  // one process share the path, so each must finish with its file before the next writes.
  auto path = std::filesystem::temp_directory_path() / ("isle-loudness-" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream dies at the end of this statement, which flushes and closes the file before
  // read() opens it.
  std::ofstream(path) << text;
  // Removal sits in a destructor so that it also happens when read() throws, as the refused tables
  // make it do.
  struct Remove {
    std::filesystem::path p;
    ~Remove() { std::filesystem::remove(p); }
  } remove{path};
  return LoudnessTable::read(path.string());
}

}  // namespace

TEST(LoudnessTable, TheFirstMatchingPatternGivesTheCategory) {
  // The interface pattern also matches the engine and weapon files, so these rows depend on the
  // order of the files lines: tank_move.ogg fits both *_move.ogg and *.ogg, and the earlier line
  // wins.
  LoudnessTable t = readTable((
      "range engine -34 -32   # loops\n"
      "range weapon -22 -20\n"
      "range interface -28 -26\n"
      "peak -6\n"
      "files engine sounds_ogg/*_move.ogg\n"
      "files weapon sounds_ogg/*_shoot.ogg sounds_ogg/*_hit_*.ogg\n"
      "files interface sounds_ogg/*.ogg\n"));
  EXPECT_EQ(t.peakCeiling(), -6);
  struct Case {
    const char* path;
    const char* category;   // null: not in the table
  } cases[] = {
      {"sounds_ogg/tank_move.ogg", "engine"},
      {"sounds_ogg/ackack_shoot.ogg", "weapon"},
      {"sounds_ogg/ackack_bullet_hit_meat.2.ogg", "weapon"},
      {"sounds_ogg/button_click.ogg", "interface"},
      {"music/game0.ogg", nullptr},
      {"sounds_ogg/deeper/button_click.ogg", nullptr},   // a pattern's * stops at a slash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LoudnessTable::Range* r = t.rangeFor(c.path);
    if (!c.category) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->category, c.category);
  }
  // Without a level line the target is the middle of the range: (-34 + -32) / 2 = -33.
  EXPECT_EQ(t.rangeFor("sounds_ogg/tank_move.ogg")->target(), -33);
}

TEST(LoudnessTable, AFileMayBePlacedWithinItsRangeAndACategoryAskForALoudnessRange) {
  LoudnessTable t = readTable((
      "range weapon -22 -20\n"
      "range music -29 -27\n"
      "lra music 4\n"
      "peak -6\n"
      "level 0.9 sounds_ogg/rocket_*.ogg\n"
      "level 0.1 sounds_ogg/gun_*.ogg sounds_ogg/rocket_small.ogg\n"
      "files weapon sounds_ogg/*.ogg\n"
      "files music music/*.ogg\n"));
  // A level is a fraction of the way from the low end to the high end. In the weapon range 0.9
  // gives -22 + 0.9 * 2 = -20.2 and 0.1 gives -21.8; files without a level get the middle, -21 for
  // weapon and -28 for music.
  struct Case {
    const char* path;
    bool placed;
    double target;
  } cases[] = {
      {"sounds_ogg/rocket_hit.ogg", true, -20.2},
      {"sounds_ogg/rocket_small.ogg", true, -20.2},   // the first level line that matches wins
      {"sounds_ogg/gun_shoot.ogg", true, -21.8},
      {"sounds_ogg/laser_shoot.ogg", false, -21},
      {"music/game0.ogg", false, -28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts as the opposite of the expected answer, so the check passes only if levelFor() really
    // writes the flag.
    bool placed = !c.placed;
    t.levelFor(c.path, &placed);
    EXPECT_EQ(placed, c.placed);
    EXPECT_NEAR(t.targetFor(c.path), c.target, 1e-9);
  }
  EXPECT_EQ(t.rangeFor("music/game0.ogg")->minRange, 4);
  EXPECT_EQ(t.rangeFor("sounds_ogg/gun_shoot.ogg")->minRange, 0);
}

TEST(LoudnessTable, RefusesATableItCannotHoldFilesTo) {
  // Each text breaks one rule, and the message is a fragment that the error must contain, which
  // shows that the intended check refused it.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"range a -20 -22\npeak -6\nfiles a *.ogg\n", "upside down"},
      {"range a -22 -20\nrange a -30 -28\npeak -6\nfiles a *.ogg\n", "twice"},
      {"range a -22 -20\npeak -6\nfiles b *.ogg\n", "no range for category b"},
      {"range a -22 -20\nfiles a *.ogg\n", "no peak"},
      {"range a -22 -20\npeak -6\n", "no files"},
      {"range a -22 loud\npeak -6\nfiles a *.ogg\n", "high"},
      {"range a -22 -20\npeak -6\nfile a *.ogg\n", "unknown line 'file'"},
      {"range a -22 -20\npeak -6\nfiles a *.ogg\nlra b 4\n", "no range for category b"},
      {"range a -22 -20\npeak -6\nfiles a *.ogg\nlevel 1.5 x.ogg\n", "from 0"},
      {"range a -22 -20\npeak -6\nfiles a *.ogg\nlevel 0.5\n", "level FRACTION PATTERN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      readTable((c.text));
      // Records the failure without leaving the loop, so the remaining tables are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const isletools::ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(LoudnessTable::read("/nonexistent/loudness.txt"), isletools::ToolError);
}
