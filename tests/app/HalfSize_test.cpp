// The battle at half size (--small) is the same battle: played with the same script, its taps
// halved, the per-second trace equals the full-size trace with every position halved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int kSeed = 7;
// Thirty minutes of game time, as the balance runs: every one of these levels ends long before.
constexpr long kFrameLimit = 45L * 60 * 30;

// One level of each island; between them they build every kind of tower.
const int kLevels[] = {6, 12, 21};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script with every touch point halved; times, keys and comments stay as they are.
std::string halvedScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        size_t x = 0;
        if (w.size() == 4 && w[1] == "tap") x = 2;
        if (w.size() == 5 && (w[1] == "down" || w[1] == "move" || w[1] == "up")) x = 3;
        if (x == 0 || w[0][0] == '#') {
            out << line << "\n";
            continue;
        }
        for (size_t i = x; i < x + 2; ++i) {
            std::ostringstream half;
            half << std::setprecision(17) << std::stod(w[i]) / 2;
            w[i] = half.str();
        }
        for (size_t i = 0; i < w.size(); ++i) out << (i ? " " : "") << w[i];
        out << "\n";
    }
    return out.str();
}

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
    FILE* process;
};

// Starts a headless run of the level with its winning script (halved for the small run); the
// runs go on side by side until `finish`.
LevelRun start(int level, bool small) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/half-size-" + std::to_string(::getpid()) + "-" +
                            std::to_string(level) + (small ? "-small" : "-full");
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    std::string script = std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/map" + std::to_string(level) + "-win.txt";
    if (small) {
        std::ofstream(dir + "/input.txt") << halvedScript(readFile(script));
        script = dir + "/input.txt";
    }
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(ISLE_BINARY_DIR) +
                                "/isledefence' --headless" + (small ? " --small" : "") + " --seed " +
                                std::to_string(kSeed) + " --data-dir '" + dir + "/data' --level " +
                                std::to_string(level) + " --frames " + std::to_string(kFrameLimit) + " --input '" +
                                script + "' --trace '" + dir + "/trace.jsonl' >/dev/null 2>'" + dir + "/err.txt'";
    FILE* process = popen(command.c_str(), "r");
    EXPECT_NE(process, nullptr) << command;
    return {level, small, dir, process};
}

// Waits for the run; its trace lines, or none after a failure reported here.
std::vector<json> finish(const LevelRun& run) {
    if (!run.process) return {};
    const int status = pclose(run.process);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ADD_FAILURE() << "level " << run.level << (run.small ? " small" : " full") << " failed: "
                      << readFile(run.dir + "/err.txt");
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
    for (const auto& pair : runs) {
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
