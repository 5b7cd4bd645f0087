// Whole-program runs of the campaign's levels: each tests/scenarios/mapN-win.txt present must
// win its level at several seeds, and the same levels left without towers must be lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <future>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"

#include "support/Campaign.h"

using headless_run::winScript;

namespace {

// The seeds every winning script is played at. The scripts are searched for and checked at seeds
// 1 to 10 by tools/levels/autoplay.py; these three are a cheap sample of them, away from the
// seeds the search times its orders at.
constexpr int kSeeds[] = {4, 7, 10};
constexpr int kSeed = 7;

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Thirty minutes of game time: every level ends long before, and a level that never ends stops
// there instead of hanging the test.
constexpr long kFrameLimit = 45L * 60 * 30;

std::vector<int> levelsWithWinScripts(int first = 0, int end = kLevelCount) {
    std::vector<int> levels;
    for (int level = first; level < end; ++level)
        if (exists(winScript(level))) levels.push_back(level);
    return levels;
}

// The headless run's arguments for the level, `frames` frames long, with the script's taps.
std::string levelArgs(int level, long frames, const std::string& script, int seed = kSeed) {
    return "--seed " + std::to_string(seed) + " --level " + std::to_string(level) + " --frames " +
           std::to_string(frames) + " --input '" + script + "'";
}

// Plays the level headless to its end with the script's taps; returns the --report object, or a
// discarded value after a failure (described in `failure`, since this may run on another thread
// than the test's).
nlohmann::json play(int level, const std::string& script, int seed, std::string& failure) {
    const std::string dir =
        headless_run::freshDir("balance-" + std::to_string(level) + "-" + std::to_string(seed));
    const headless_run::Result run = headless_run::run(levelArgs(level, kFrameLimit, script, seed) + " --report -", dir);
    if (run.status != 0) {
        failure = "level " + std::to_string(level) + " run failed: " + run.err;
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json report = headless_run::report(run);
    if (report.is_discarded()) failure = "level " + std::to_string(level) + ": no report in " + run.out;
    program_test::removeTree(dir);
    return report;
}

nlohmann::json play(int level, const std::string& script) {
    std::string failure;
    nlohmann::json report = play(level, script, kSeed, failure);
    if (!failure.empty()) ADD_FAILURE() << failure;
    return report;
}

std::string summary(const nlohmann::json& report) {
    return "health " + report["health"].dump() + ", wave " + report["wave"].dump() + ", killed " +
           report["creeps_killed"].dump() + ", arrived " + report["creeps_arrived"].dump() + ", towers " +
           std::to_string(report["towers"].size());
}

// One test an island (the parameter, from 1), so that ctest -j spreads the islands over the cores.
class BalanceScripts : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(BalanceScripts, EveryWinScriptWinsItsLevelAtEachSeedWithAStar) {
    const int island = GetParam();   // from 1
    const std::vector<int> levels =
        levelsWithWinScripts((island - 1) * kLevelsPerIsland, island * kLevelsPerIsland);
    ASSERT_FALSE(levels.empty()) << "no tests/scenarios/mapN-win.txt on island " << island;
    for (int level : levels) {
        // The seeds of a level side by side: each run is one process of its own.
        struct Run {
            int seed;
            std::string failure;
            std::future<nlohmann::json> report;
        };
        std::vector<Run> runs(std::size(kSeeds));
        for (size_t i = 0; i < runs.size(); ++i) {
            Run& r = runs[i];
            r.seed = kSeeds[i];
            r.report = std::async(std::launch::async, [level, &r] { return play(level, winScript(level), r.seed, r.failure); });
        }
        for (Run& r : runs) {
            const nlohmann::json report = r.report.get();
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(r.seed));
            if (!r.failure.empty()) ADD_FAILURE() << r.failure;
            if (report.is_discarded()) continue;
            EXPECT_EQ(report["level"], level);
            EXPECT_EQ(report["state"], "won") << summary(report);
            EXPECT_GE(report["results"]["stars"].get<int>(), 1) << summary(report);
            EXPECT_GT(report["health"].get<int>(), 0) << summary(report);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Island, BalanceScripts, testing::Range(1, kIslandCount + 1));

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
