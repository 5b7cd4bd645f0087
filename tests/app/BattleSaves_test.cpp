// Every log a battle writes of itself continues. A battle is saved when a wave starts, every ten
// seconds and when it quits; each of those saves, continued, must arrive at exactly the state its
// end line recorded, and a battle killed at any moment must leave a log that continues. Every run
// here is the real program, headless but for the one that continues a battle in a window.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessRun.h"
#include "support/BattleLog.h"

using headless_run::freshDir;
using headless_run::readFile;
using headless_run::report;
using headless_run::run;
using headless_run::winScript;
using nlohmann::json;

namespace {

// The levels whose every save is continued: ISLE_SAVE_LEVELS ("all", or numbers; the fuzzing pass
// asks for all), else one long battle.
std::vector<int> saveLevels() {
    const char* env = std::getenv("ISLE_SAVE_LEVELS");
    std::vector<int> levels;
    if (env && std::string(env) == "all") {
        for (int level = 0; level < 27; ++level) levels.push_back(level);
        return levels;
    }
    std::istringstream words(env ? env : "17");
    for (int level; words >> level;) levels.push_back(level);
    return levels;
}

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

// The game with `args`, data in `dir`, its battle logs kept as they are written (keep_saves.cpp).
std::string gameCommand(const std::string& dir, const std::string& args) {
    return "cd " + shellQuoted(dir) + " && LD_PRELOAD=\"${LD_PRELOAD:+$LD_PRELOAD:}" ISLE_KEEP_SAVES_LIBRARY
           "\" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
           shellQuoted(headless_run::program()) + " --headless --data-dir " + shellQuoted(dir) + " " + args;
}

// The saves the run left in `dir`, in the order they were written.
std::vector<std::string> keptSaves(const std::string& dir) {
    std::vector<std::string> kept;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name).find("saved-battle.replay.keep-") == 0) kept.push_back(dir + "/" + e->d_name);
        ::closedir(d);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Continues the log at `path` from a data folder of its own: "" when the continued battle stands
// where the log's end line says, else what went wrong.
std::string whyNotContinued(const std::string& path, const std::string& name) {
    const std::string text = readFile(path);
    BattleLog log;
    std::string error;
    if (!log.parse(text, error)) return "not a battle log: " + error;
    if (!log.end.present) return "no end line";
    const std::string dir = freshDir("continue-" + name);
    if (std::system(("cp " + shellQuoted(path) + " " + shellQuoted(dir + "/saved-battle.replay")).c_str()) != 0)
        return "cannot copy";
    const auto resumed = run("--continue --frames 0 --report -", dir);
    program_test::removeTree(dir);
    const json state = report(resumed);
    const std::string where = " (step " + std::to_string(log.end.step) + ")";
    if (resumed.status != 0 || state.is_discarded())
        return where + " exit " + std::to_string(resumed.status) + ": " +
               resumed.err.substr(resumed.err.size() > 400 ? resumed.err.size() - 400 : 0);
    if (state["state"] != "running" || state["money"] != log.end.money || state["health"] != log.end.health ||
        state["wave"][0] != log.end.wave || state["creeps_alive"] != log.end.creeps)
        return where + " arrived at " + state.dump() + "; the log recorded money " + std::to_string(log.end.money) +
               " health " + std::to_string(log.end.health) + " wave " + std::to_string(log.end.wave) + " creeps " +
               std::to_string(log.end.creeps);
    return "";
}

// Continues every log of `paths`, two at a time (each replays its battle up to its save); what
// went wrong with those that did not continue.
std::vector<std::string> notContinued(const std::vector<std::string>& paths, const std::string& name) {
    std::vector<std::string> failed;
    std::mutex lock;
    size_t next = 0;
    auto work = [&] {
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (next >= paths.size()) return;
                i = next++;
            }
            const std::string why = whyNotContinued(paths[i], name + "-" + std::to_string(i));
            std::lock_guard<std::mutex> hold(lock);
            if (!why.empty()) failed.push_back(paths[i] + why);
        }
    };
    std::thread other(work);
    work();
    other.join();
    return failed;
}

// The input script `script` with only its events from `from` seconds on, moved to start `at`.
std::string shiftedScript(const std::string& script, double from, double at) {
    std::istringstream lines(script);
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        double time;
        if (line.empty() || line[0] == '#' || !(words >> time) || time < from) continue;
        std::string rest;
        std::getline(words, rest);
        out << (time - from + at) << rest << "\n";
    }
    return out.str();
}

// The log's commands as an input script: each due at the step the log has it at.
std::string commandScript(const BattleLog& log) {
    std::ostringstream out;
    out.precision(10);
    for (const BattleLog::Event& e : log.events)
        if (e.kind == BattleLog::Event::Kind::Command) out << (e.step + 0.5) / 45.0 << " cmd " << e.command.toText() << "\n";
    return out.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    return bool(out << text);
}

bool pausedAt(const BattleLog& log, unsigned step) {
    for (const BattleLog::Event& e : log.events)
        if (e.step == step && e.kind == BattleLog::Event::Kind::Command && e.command.kind == BattleCommand::Kind::Pause)
            return true;
    return false;
}

}  // namespace

TEST(BattleSavesTest, ABattleContinuedTwiceInAWindowPlaysAsItWouldHaveUninterrupted) {
    // In a window a continued battle opens on the pause screen. That pause is the battle's own,
    // like any other: continuing the same battle again must take it at the same step, or the
    // second continue would not arrive where the battle was left. Window runs go at the clock's
    // pace, so the battle runs at speed 3 and only for a few seconds of play at a time.
    const std::string dir = freshDir("window-continues");
    const std::string win = readFile(winScript(17));
    ASSERT_TRUE(writeFile(dir + "/first.txt", "0.1 cmd speed 3\n" + win));
    ASSERT_TRUE(writeFile(dir + "/second.txt", "1 cmd resume\n" + shiftedScript(win, 8, 2)));
    const std::string window = "--data-dir '" + dir + "' --frames ";
    auto savedLog = [&](const char* when) {
        BattleLog log;
        std::string error;
        EXPECT_TRUE(log.parse(readFile(dir + "/saved-battle.replay"), error)) << when << ": " << error;
        return log;
    };

    ASSERT_EQ(program_test::runProgram(window + "360 --level 17 --seed 7 --input '" + dir + "/first.txt'").status, 0);
    const BattleLog first = savedLog("after the first run");
    ASSERT_TRUE(first.end.present);
    ASSERT_EQ(program_test::runProgram(window + "360 --continue --input '" + dir + "/second.txt'").status, 0);
    const BattleLog second = savedLog("after the first continue");
    EXPECT_TRUE(pausedAt(second, first.end.step)) << "the first continue's pause is not in the log";
    ASSERT_GT(second.end.step, first.end.step + 300);

    // The second continue, left on its pause screen.
    const auto again = program_test::runProgram(window + "45 --continue --report -");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err.find("did not replay cleanly"), std::string::npos) << again.err;
    EXPECT_FALSE(std::ifstream(dir + "/saved-battle.replay.stale").good());
    const BattleLog third = savedLog("after the second continue");
    EXPECT_TRUE(pausedAt(third, first.end.step) && pausedAt(third, second.end.step)) << readFile(dir + "/saved-battle.replay");

    // The same commands at the same steps in one headless run, never saved and continued.
    ASSERT_TRUE(writeFile(dir + "/whole.txt", commandScript(third)));
    const std::string whole = freshDir("window-continues-whole");
    const auto straight = headless_run::run("--level 17 --seed 7 --input '" + dir + "/whole.txt' --frames " +
                                                std::to_string(third.end.step + 1) + " --report -",
                                            whole);
    ASSERT_EQ(straight.status, 0) << straight.err;
    BattleLog straightLog;
    std::string error;
    ASSERT_TRUE(straightLog.parse(readFile(whole + "/saved-battle.replay"), error)) << error;
    EXPECT_EQ(straightLog.events, third.events) << "the commands did not land on the same steps";
    const json a = report(again), b = report(straight);
    ASSERT_FALSE(a.is_discarded() || b.is_discarded());
    for (const char* field : {"money", "health", "crystals", "wave", "creeps_alive", "creeps_killed", "creeps_arrived",
                              "towers", "battle_time", "state", "early_bonus"})
        EXPECT_EQ(a[field], b[field]) << field;
    program_test::removeTree(dir);
    program_test::removeTree(whole);
}

TEST(BattleSavesTest, EverySaveOfALongBattleContinuesToTheStateItRecorded) {
    for (int level : saveLevels()) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string dir = freshDir("saves-" + std::to_string(level));
        const std::string played = gameCommand(dir, "--seed 7 --level " + std::to_string(level) + " --input " +
                                                        shellQuoted(winScript(level)) + " --report - >/dev/null 2>&1");
        ASSERT_EQ(std::system(played.c_str()), 0);
        const std::vector<std::string> saves = keptSaves(dir);
        // Every wave start and every ten seconds of a battle of several minutes.
        ASSERT_GT(saves.size(), 20u);
        const std::vector<std::string> failed = notContinued(saves, "save-" + std::to_string(level));
        EXPECT_TRUE(failed.empty()) << failed.size() << " of " << saves.size()
                                    << " saves do not continue; the first: " << (failed.empty() ? "" : failed.front());
        program_test::removeTree(dir);
    }
}

TEST(BattleSavesTest, ABattleKilledAtAnyMomentLeavesALogThatContinues) {
    // ISLE_BATTLE_KILLS rounds (the fuzzing pass asks for many): a battle of one of these levels is
    // killed without warning at a random moment after its first save, and the log it left continues.
    const char* env = std::getenv("ISLE_BATTLE_KILLS");
    const int rounds = env && std::atoi(env) > 0 ? std::atoi(env) : 4;
    const std::vector<int> levels = {4, 6, 12, 14, 15, 17, 19, 22};
    std::mt19937 random(20270103);
    int continued = 0;
    for (int k = 0; k < rounds; ++k) {
        const int level = levels[random() % levels.size()];
        const long waitMs = long(random() % 1500);
        SCOPED_TRACE("kill " + std::to_string(k) + ": level " + std::to_string(level) + " after " +
                     std::to_string(waitMs) + " ms");
        const std::string dir = freshDir("battle-kill");
        // A simple command sent to the background: $! is the game itself.
        const std::string game = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + shellQuoted(headless_run::program()) +
                                 " --headless --data-dir " + shellQuoted(dir) + " --seed " +
                                 std::to_string(1 + random() % 1000) + " --level " + std::to_string(level) +
                                 " --input " + shellQuoted(winScript(level)) + " >/dev/null 2>&1";
        const std::string command = game + " & pid=$!; cd " + shellQuoted(dir) +
                                    " && for i in $(seq 3000); do [ -f saved-battle.replay ] && break; sleep 0.01; done; " +
                                    "sleep " + std::to_string(waitMs / 1000.0) + "; kill -9 $pid 2>/dev/null; " +
                                    "wait $pid 2>/dev/null; exit 0";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // A battle that ended before the kill leaves nothing to continue.
        if (std::ifstream(dir + "/saved-battle.replay").good()) {
            EXPECT_EQ(whyNotContinued(dir + "/saved-battle.replay", "killed"), "");
            ++continued;
        }
        program_test::removeTree(dir);
    }
    EXPECT_GT(continued, 0) << "no kill came during a battle";
}
