// The battle at half size (--small) is the same battle: played with the same script, its taps
// halved, the per-second trace equals the full-size trace with every position halved.
#include <gtest/gtest.h>
#include <fstream>
#include <future>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"

namespace {

using headless_run::halvedScript;
using headless_run::readFile;
using nlohmann::json;

constexpr int kSeed = 7;
// Thirty minutes of game time, as the balance runs: every one of these levels ends long before.
constexpr long kFrameLimit = 45L * 60 * 30;

// One level of each island; between them they build every kind of tower.
const int kLevels[] = {6, 12, 21};

TEST(HalfSize, TheScriptHelperHalvesTouchPointsOnly) {
    EXPECT_EQ(halvedScript("# tap 100 100\n1.0 tap 300 301\n2 down 1 648 480\n2.5 move 1 3 7\n3 up 1 0 0\n"
                           "4 key back\n\n5 text ab 12\n"),
              "# tap 100 100\n1.0 tap 150 150.5\n2 down 1 324 240\n2.5 move 1 1.5 3.5\n3 up 1 0 0\n"
              "4 key back\n\n5 text ab 12\n");
}

// The full-size trace line as the half-size run must write it.
json halvedPositions(json line) {
    for (json& tower : line["towers"]) {
        tower["x"] = tower["x"].get<double>() / 2;
        tower["y"] = tower["y"].get<double>() / 2;
    }
    for (json& creep : line["field"]) {
        creep["x"] = creep["x"].get<double>() / 2;
        creep["y"] = creep["y"].get<double>() / 2;
    }
    for (json& v : line["results"]["snapshotRect"]) v = v.get<double>() / 2;
    return line;
}

struct LevelRun {
    int level;
    bool small;
    std::string dir;
    std::future<headless_run::Result> process;
};

// Starts a headless run of the level with its winning script (halved for the small run); the
// runs go on side by side until `finish`.
LevelRun start(int level, bool small) {
    const std::string dir = headless_run::freshDir("half-size-" + std::to_string(level) + (small ? "-small" : "-full"));
    EXPECT_FALSE(dir.empty());
    std::string script = std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/map" + std::to_string(level) + "-win.txt";
    if (small) {
        std::ofstream(dir + "/input.txt") << halvedScript(readFile(script));
        script = dir + "/input.txt";
    }
    const std::string args = std::string(small ? "--small " : "") + "--seed " + std::to_string(kSeed) + " --level " +
                             std::to_string(level) + " --frames " + std::to_string(kFrameLimit) + " --input '" +
                             script + "' --trace '" + dir + "/trace.jsonl'";
    return {level, small, dir, std::async(std::launch::async, headless_run::run, args, dir + "/data")};
}

// Waits for the run; its trace lines, or none after a failure reported here.
std::vector<json> finish(LevelRun& run) {
    const headless_run::Result result = run.process.get();
    if (result.status != 0) {
        ADD_FAILURE() << "level " << run.level << (run.small ? " small" : " full") << " failed: " << result.err;
        return {};
    }
    std::vector<json> lines;
    std::istringstream trace(readFile(run.dir + "/trace.jsonl"));
    for (std::string text; std::getline(trace, text);) {
        lines.push_back(json::parse(text, nullptr, false));
        if (lines.back().is_discarded()) {
            ADD_FAILURE() << "level " << run.level << ": not JSON: " << text;
            return {};
        }
    }
    return lines;
}

}  // namespace

TEST(HalfSize, EverySecondOfTheSmallBattleIsTheFullBattleHalved) {
    std::vector<std::pair<LevelRun, LevelRun>> runs;
    for (int level : kLevels) runs.emplace_back(start(level, false), start(level, true));
    for (auto& pair : runs) {
        const int level = pair.first.level;
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<json> full = finish(pair.first);
        const std::vector<json> small = finish(pair.second);
        if (full.empty() || small.empty()) continue;

        // The scripts' taps landed: towers stood and creeps fell.
        EXPECT_FALSE(full.back()["towers"].empty());
        EXPECT_GT(full.back()["creeps_killed"].get<int>(), 0);

        EXPECT_EQ(small.size(), full.size());
        for (size_t i = 0; i < full.size() && i < small.size(); ++i) {
            const json expected = halvedPositions(full[i]);
            if (small[i] != expected) {
                ADD_FAILURE() << "frame " << full[i]["frames"] << " differs\nfull, halved: " << expected.dump()
                              << "\nsmall:        " << small[i].dump();
                break;
            }
        }
    }
}
