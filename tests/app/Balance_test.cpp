// Whole-program runs of the campaign's levels: each tests/scenarios/mapN-win.txt present must
// win its level with at least one star, and the same levels left without towers must be lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "support/Campaign.h"

namespace {

constexpr int kSeed = 7;

std::string winScript(int level) {
    return std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/map" + std::to_string(level) + "-win.txt";
}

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

// The headless run of the level for `frames` frames with the script's taps, storing into `dataDir`.
std::string headlessRun(int level, long frames, const std::string& script, const std::string& dataDir) {
    return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(ISLE_BINARY_DIR) +
           "/isledefence' --headless --seed " + std::to_string(kSeed) + " --data-dir '" + dataDir + "' --level " +
           std::to_string(level) + " --frames " + std::to_string(frames) + " --input '" + script + "'";
}

// Plays the level headless to its end with the script's taps; returns the --report object, or a
// discarded value after a failure the test has already reported.
nlohmann::json play(int level, const std::string& script) {
    const std::string program = std::string(ISLE_BINARY_DIR) + "/isledefence";
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << "build the program first: " << program;
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/balance-" + std::to_string(::getpid()) + "-" +
                            std::to_string(level);
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    const std::string command = headlessRun(level, kFrameLimit, script, dir) + " --screenshot '" + dir +
                                "/last.png' --report - 2>'" + dir + "/err.txt'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return nlohmann::json::value_t::discarded;
    }
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream errFile(dir + "/err.txt");
    const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ADD_FAILURE() << "level " << level << " run failed: " << err;
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    if (report.is_discarded()) ADD_FAILURE() << "level " << level << ": no report in " << out;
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
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/trace-" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    std::ofstream(dir + "/start.txt") << "1.0 tap 300 300\n";
    const std::string command = headlessRun(2, 100, dir + "/start.txt", dir + "/data") + " --trace '" + dir +
                                "/trace.jsonl' 2>/dev/null >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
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
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    // Only the tap that starts the battle.
    const std::string script = dir + "/balance-start-only-" + std::to_string(::getpid()) + ".txt";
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
    std::remove(script.c_str());
}
