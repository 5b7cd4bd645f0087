// Whole-program runs of the campaign's levels: each tests/scenarios/mapN-win.txt present must
// win its level with at least one star, and the same levels left without towers must be lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"

#include "support/Campaign.h"

using headless_run::winScript;

namespace {

constexpr int kSeed = 7;

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Thirty minutes of game time: every level ends long before, and a level that never ends stops
// there instead of hanging the test.
constexpr long kFrameLimit = 45L * 60 * 30;

std::vector<int> levelsWithWinScripts() {
    std::vector<int> levels;
    for (int level = 0; level < kLevelCount; ++level)
        if (exists(winScript(level))) levels.push_back(level);
    return levels;
}

// The headless run's arguments for the level, `frames` frames long, with the script's taps.
std::string levelArgs(int level, long frames, const std::string& script) {
    return "--seed " + std::to_string(kSeed) + " --level " + std::to_string(level) + " --frames " +
           std::to_string(frames) + " --input '" + script + "'";
}

// Plays the level headless to its end with the script's taps; returns the --report object, or a
// discarded value after a failure the test has already reported.
nlohmann::json play(int level, const std::string& script) {
    const std::string dir = headless_run::freshDir("balance-" + std::to_string(level));
    const headless_run::Result run =
        headless_run::run(levelArgs(level, kFrameLimit, script) + " --screenshot '" + dir + "/last.png' --report -", dir);
    if (run.status != 0) {
        ADD_FAILURE() << "level " << level << " run failed: " << run.err;
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json report = headless_run::report(run);
    if (report.is_discarded()) ADD_FAILURE() << "level " << level << ": no report in " << run.out;
    return report;
}

std::string summary(const nlohmann::json& report) {
    return "health " + report["health"].dump() + ", wave " + report["wave"].dump() + ", killed " +
           report["creeps_killed"].dump() + ", arrived " + report["creeps_arrived"].dump() + ", towers " +
           std::to_string(report["towers"].size());
}

}  // namespace

TEST(Balance, EveryWinScriptWinsItsLevelWithAStar) {
    const std::vector<int> levels = levelsWithWinScripts();
    ASSERT_FALSE(levels.empty()) << "no tests/scenarios/mapN-win.txt";
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const nlohmann::json report = play(level, winScript(level));
        if (report.is_discarded()) continue;
        EXPECT_EQ(report["level"], level);
        EXPECT_EQ(report["state"], "won") << summary(report);
        EXPECT_GE(report["results"]["stars"].get<int>(), 1) << summary(report);
        EXPECT_GT(report["health"].get<int>(), 0) << summary(report);
    }
}

TEST(Balance, TheTraceHasALineEverySecondAndTheLastFrame) {
    const std::string dir = headless_run::freshDir("trace");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir + "/start.txt") << "1.0 tap 300 300\n";
    const headless_run::Result run =
        headless_run::run(levelArgs(2, 100, dir + "/start.txt") + " --trace '" + dir + "/trace.jsonl'", dir + "/data");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream trace(dir + "/trace.jsonl");
    std::vector<unsigned> frames;
    std::vector<std::string> states;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << line;
        frames.push_back(entry["frames"].get<unsigned>());
        states.push_back(entry["state"].get<std::string>());
        EXPECT_EQ(entry["level"], 2);
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{45, 90, 100}));
    EXPECT_EQ(states, (std::vector<std::string>{"waiting", "running", "running"}));
}

TEST(Balance, TheSameLevelsWithoutTowersAreLost) {
    const std::string dir = headless_run::freshDir("balance-start-only");
    ASSERT_FALSE(dir.empty());
    // Only the tap that starts the battle.
    const std::string script = dir + "/start.txt";
    std::ofstream(script) << "1.0 tap 40 40\n";
    const std::vector<int> levels = levelsWithWinScripts();
    ASSERT_FALSE(levels.empty()) << "no tests/scenarios/mapN-win.txt";
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const nlohmann::json report = play(level, script);
        if (report.is_discarded()) continue;
        if (level == 0) {
            // The first level's tutorial holds the waves until its first tower is built and raised.
            EXPECT_EQ(report["state"], "running") << summary(report);
            EXPECT_EQ(report["wave"][0], 0) << summary(report);
            continue;
        }
        EXPECT_EQ(report["state"], "lost") << summary(report);
        EXPECT_EQ(report["health"], 0);
        EXPECT_TRUE(report["towers"].empty());
        EXPECT_EQ(report["results"]["stars"], 0);
    }
    program_test::removeTree(dir);
}
