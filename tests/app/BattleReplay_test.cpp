// A battle is a pure function of its level, seed, garage and input: the log it keeps rebuilds it
// exactly (a left battle continues where it was, a finished one replays to the same end), logs that
// cannot be played are set aside, a killed run loses at most ten seconds, and the desktop keys do
// what the taps do. Every run here is the real program, headless.
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>

#include <atomic>
#include <cmath>
#include <fstream>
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

std::string levelRun(int level, const std::string& script, long frames) {
    return "--seed 7 --level " + std::to_string(level) + " --input '" + script + "' --report -" +
           (frames >= 0 ? " --frames " + std::to_string(frames) : std::string());
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// What a rebuilt battle must have as the battle had it.
void expectSameBattle(const json& a, const json& b) {
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(b.is_discarded());
    for (const char* key : {"level", "money", "health", "wave", "creeps_alive", "towers", "state"})
        EXPECT_EQ(a[key], b[key]) << key;
    EXPECT_NEAR(a["battle_time"].get<double>(), b["battle_time"].get<double>(), 1e-9);
}

// The script's events after `seconds`, moved to count from there.
std::string restOfScript(const std::string& path, double seconds) {
    std::istringstream in(readFile(path));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        std::istringstream words(line);
        if (line.empty() || line[0] == '#' || !(words >> t)) continue;
        if (t <= seconds) continue;
        std::string rest;
        std::getline(words, rest);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6f", t - seconds);
        out << buffer << rest << "\n";
    }
    return out.str();
}

}  // namespace

TEST(BattleReplayTest, ALeftBattleContinuesExactlyWhereItWasLeft) {
    struct Case {
        int level;
        long frames;
    };
    // A tutorial battle, and one of each island, left in the middle of a wave.
    for (const Case& c : {Case{0, 2500}, Case{3, 3000}, Case{10, 4000}, Case{21, 5200}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string dir = freshDir("continue-" + std::to_string(c.level));
        const auto left = run(levelRun(c.level, winScript(c.level), c.frames), dir);
        ASSERT_EQ(left.status, 0) << left.err;
        EXPECT_EQ(report(left)["state"], "running");
        ASSERT_TRUE(exists(dir + "/saved-battle.replay"));

        const auto resumed = run("--continue --frames 0 --report -", dir);
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        expectSameBattle(report(left), report(resumed));
        EXPECT_FALSE(exists(dir + "/saved-battle.replay.stale")) << resumed.err;
        // Quitting the resumed battle keeps it, for the next start.
        EXPECT_TRUE(exists(dir + "/saved-battle.replay"));
    }
}

TEST(BattleReplayTest, TheRestOfTheScriptFinishesAResumedBattleAsTheWholeRunDid) {
    const int level = 3;
    const std::string dir = freshDir("finish-resumed");
    const auto whole = run(levelRun(level, winScript(level), -1), dir + "/");
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(report(whole)["state"], "won");
    // A finished battle leaves no saved battle, and keeps its log as the last battle.
    EXPECT_FALSE(exists(dir + "/saved-battle.replay"));
    ASSERT_TRUE(exists(dir + "/last-battle.replay"));

    const long frames = 45 * 100;   // no tap of the script falls near the hundredth second
    const std::string leftDir = freshDir("finish-resumed-left");
    ASSERT_EQ(run(levelRun(level, winScript(level), frames), leftDir).status, 0);
    std::ofstream(leftDir + "/rest.txt") << restOfScript(winScript(level), frames / 45.0);
    const auto finished = run("--continue --input '" + leftDir + "/rest.txt' --report -", leftDir);
    ASSERT_EQ(finished.status, 0) << finished.err;
    const json a = report(whole), b = report(finished);
    expectSameBattle(a, b);
    EXPECT_EQ(a["results"]["stars"], b["results"]["stars"]);
    EXPECT_EQ(a["results"]["scored"], b["results"]["scored"]);
    EXPECT_EQ(a["results"]["spent"], b["results"]["spent"]);
    EXPECT_EQ(a["creeps_killed"], b["creeps_killed"]);

    // Watching the finished battle again ends where it ended.
    const auto replay = run("--replay '" + dir + "/last-battle.replay' --report -", freshDir("finish-replay"));
    ASSERT_EQ(replay.status, 0) << replay.err;
    expectSameBattle(a, report(replay));
    EXPECT_EQ(a["results"], report(replay)["results"]);
}

TEST(BattleReplayTest, LogsThatCannotBeContinuedAreSetAsideAndTheGameStartsAsUsual) {
    const std::string source = freshDir("stale-source");
    ASSERT_EQ(run(levelRun(3, winScript(3), 2000), source).status, 0);
    const std::string log = readFile(source + "/saved-battle.replay");
    ASSERT_FALSE(log.empty());

    // The log with every `from` made `to`.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = log;
        EXPECT_NE(text.find(from), std::string::npos) << from;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const size_t endLine = log.rfind(" end money ");
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"another version", replaced("version ", "version 0.0.9-"), "recorded by version"},
        {"another outcome", log.substr(0, endLine) + " end money 99999 health 1 wave 1 creeps 0\n", "replay cleanly"},
        {"a command the battle refuses", replaced("cmd build flaregun", "cmd build nosuchgun"), "replay cleanly"},
        {"no header", log.substr(log.find("\n", log.find("garage")) + 1), "not a battle log"},
        {"a missing level", replaced("level 3", "level 999"), "level file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir("stale");
        std::ofstream(dir + "/saved-battle.replay") << c.text;
        const auto r = run("--continue --frames 0 --report -", dir);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("saved-battle.replay.stale"), std::string::npos) << r.err;
        EXPECT_FALSE(exists(dir + "/saved-battle.replay"));
        EXPECT_TRUE(exists(dir + "/saved-battle.replay.stale"));
        // The next start has nothing to continue and opens the main menu as usual.
        const auto next = run("--frames 10 --report -", dir);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(report(next)["state"], "none");
    }

    // A log cut at any byte never brings the game down: it continues from its last whole record
    // (or is set aside when that record is not the battle's own end).
    for (size_t cut : {size_t(3), log.size() / 7, log.size() / 3, log.size() / 2, log.size() - 5, log.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::string dir = freshDir("cut");
        std::ofstream(dir + "/saved-battle.replay") << log.substr(0, cut);
        const auto r = run("--continue --frames 0 --report -", dir);
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << " " << r.err;
    }
}

TEST(BattleReplayTest, ALogOfTheGameBeforeRoutesWereDealtIsRefusedAndThePlayersProgressKept) {
    // A player who has won level 1 left a battle in version 0.1.0, whose creeps drew their routes
    // at random: this version would play its commands into another battle.
    const std::string dir = freshDir("old-version");
    const auto won = run(levelRun(1, winScript(1), -1), dir);
    ASSERT_EQ(won.status, 0) << won.err;
    ASSERT_EQ(report(won)["state"], "won");
    const std::string progress = readFile(dir + "/settings.xml");
    ASSERT_FALSE(progress.empty());
    std::string old = readFile(std::string(ISLE_TEST_DATA) + "/logs/map3-commands.replay");
    const size_t at = old.find("\nversion ");
    ASSERT_NE(at, std::string::npos);
    old.replace(at, old.find('\n', at + 1) - at, "\nversion 0.1.0");
    std::ofstream(dir + "/saved-battle.replay") << old;
    std::ofstream(dir + "/old.replay") << old;

    const auto watched = run("--replay '" + dir + "/old.replay' --report -", freshDir("old-version-watch"));
    EXPECT_EQ(watched.status, 1);
    EXPECT_NE(watched.err.find("cannot replay"), std::string::npos) << watched.err;
    EXPECT_NE(watched.err.find("recorded by version 0.1.0"), std::string::npos) << watched.err;

    const auto continued = run("--continue --frames 0 --report -", dir);
    EXPECT_EQ(continued.status, 1);
    EXPECT_NE(continued.err.find("recorded by version 0.1.0"), std::string::npos) << continued.err;
    EXPECT_EQ(readFile(dir + "/saved-battle.replay.stale"), old) << "set aside whole";
    EXPECT_FALSE(exists(dir + "/saved-battle.replay"));
    EXPECT_EQ(readFile(dir + "/settings.xml"), progress) << "levels, stars, crystals and garage untouched";

    // The main menu's Continue (shown while a saved battle is there) says why the battle does not
    // come back, instead of only taking the button away.
    std::ofstream(dir + "/saved-battle.replay") << old;
    std::ofstream(dir + "/continue.txt") << "1.5 tap 683 206\n";
    const auto tapped = run("--input '" + dir + "/continue.txt' --frames 200 --survey '" + dir + "/survey.json'", dir);
    ASSERT_EQ(tapped.status, 0) << tapped.err;
    const json survey = json::parse(readFile(dir + "/survey.json"), nullptr, false);
    ASSERT_FALSE(survey.is_discarded());
    std::vector<std::string> texts, controls;
    for (const json& t : survey["texts"]) texts.push_back(t["text"].get<std::string>());
    for (const json& c : survey["controls"]) controls.push_back(c["name"].get<std::string>());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "The saved battle cannot be continued: it comes from another version of the game or is damaged."),
              texts.end())
        << survey.dump();
    EXPECT_EQ(std::find(controls.begin(), controls.end(), "Continue"), controls.end()) << "the button stays";
    EXPECT_EQ(readFile(dir + "/saved-battle.replay.stale"), old);
    EXPECT_EQ(readFile(dir + "/settings.xml"), progress);
}

TEST(BattleReplayTest, AKilledRunLosesAtMostTenSecondsOfItsBattle) {
    const std::string dir = freshDir("killed");
    // The level is played without a frame limit; once the trace has passed 40 s of the run the
    // process is killed without warning.
    const std::string command = "cd '" + dir + "' || exit 1; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                headless_run::program() + "' --headless --data-dir '" + dir + "' " +
                                levelRun(10, winScript(10), -1) + " --trace trace.jsonl >/dev/null 2>&1 & pid=$!; " +
                                "for i in $(seq 3000); do [ -f trace.jsonl ] && [ \"$(wc -l < trace.jsonl)\" -ge 40 ] && break; sleep 0.01; done; " +
                                "kill -9 $pid; wait $pid 2>/dev/null; exit 0";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream trace(readFile(dir + "/trace.jsonl"));
    unsigned lastFrames = 0;
    for (std::string line; std::getline(trace, line);) {
        const json entry = json::parse(line, nullptr, false);
        if (!entry.is_discarded()) lastFrames = entry["frames"].get<unsigned>();
    }
    ASSERT_GE(lastFrames, 40u * 45u);

    BattleLog log;
    std::string error;
    ASSERT_TRUE(log.parse(readFile(dir + "/saved-battle.replay"), error)) << error;
    // The battle's steps count from the frame its scene showed (the first): what was written
    // reaches within ten seconds of the last traced second.
    EXPECT_GE(log.lastStep() + 450u + 1u, lastFrames);
    const auto resumed = run("--continue --frames 0 --report -", dir);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(report(resumed)["state"], "running");
}

TEST(BattleReplayTest, TheDesktopKeysDoWhatTheTapsDoAndReplayTheSame) {
    // Level 3: place (684, 312) takes the build menu's second kind (the flare gun) by key, the tower
    // is raised with U and sold with S twice; F steps the speed, Space pauses (and the back key on
    // the pause screen resumes).
    struct Step {
        const char* script;
        long frames;
        std::vector<std::string> towers;   // "kind level"
    };
    const std::string start = "1.0 tap 300 300\n2.1 tap 684 312\n2.6 key 2\n";
    const std::vector<Step> steps = {
        {"", 200, {"flaregun 1"}},
        {"4.0 key 1\n", 250, {"flaregun 1"}},                                  // no place is selected
        {"4.0 tap 684 312\n4.5 key u\n", 300, {"flaregun 2"}},
        {"4.0 tap 684 312\n4.5 key s\n", 300, {"flaregun 1"}},                 // asked once: kept
        {"4.0 tap 684 312\n4.5 key s\n4.7 key s\n", 300, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.script);
        const std::string dir = freshDir("keys");
        std::ofstream(dir + "/keys.txt") << start << s.script;
        const auto r = run(levelRun(3, dir + "/keys.txt", s.frames), dir);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> towers;
        const json ended = report(r);
        for (const json& t : ended["towers"])
            towers.push_back(t["kind"].get<std::string>() + " " + std::to_string(t["level"].get<int>()));
        EXPECT_EQ(towers, s.towers);
    }

    const std::string dir = freshDir("keys-pause");
    std::ofstream(dir + "/keys.txt") << start << "3.0 key f\n5.0 key space\n9.0 key back\n12.0 key f\n";
    const auto paused = run(levelRun(3, dir + "/keys.txt", 45 * 14), dir);
    ASSERT_EQ(paused.status, 0) << paused.err;
    const json ended = report(paused);
    // Started at 1 s: 2 s at normal speed, 2 s at speed 2, paused for 4 s, 3 s at speed 2 again
    // (F once more makes it 3), 2 s at 3. Headless runs take one exact step a frame at any speed.
    EXPECT_NEAR(ended["battle_time"].get<double>(), 2.0 + 2 + 3 + 2.0, 0.2);
    EXPECT_NE(readFile(dir + "/saved-battle.replay").find(" cmd speed 3\n"), std::string::npos);

    // The same run played back from its log ends with the same battle.
    const auto replay = run("--replay '" + dir + "/saved-battle.replay' --frames " + std::to_string(45 * 14) +
                                " --report -",
                            freshDir("keys-replay"));
    ASSERT_EQ(replay.status, 0) << replay.err;
    expectSameBattle(ended, report(replay));
}

TEST(BattleReplayTest, AWaveCalledEarlyPaysItsBonusOnceAndReplaysTheSame) {
    // Level 3 (320 to start with): the first wave is announced when the battle starts at 1 s, for 5 s.
    // The key N calls it at 2 s; a second call while it runs, by key or script line, does nothing.
    const std::string dir = freshDir("early");
    std::ofstream(dir + "/early.txt") << "1.0 tap 300 300\n2.0 key n\n2.5 key n\n3.0 cmd wave\n";
    const auto r = run(levelRun(3, dir + "/early.txt", 45 * 5), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json ended = report(r);
    const int bonus = ended["early_bonus"].get<int>();
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(ended["money"], 320 + bonus);
    EXPECT_EQ(ended["wave"][0], 1);
    // Its first creeps (the infantry leader and two companions) are on the field 2.4 s after the
    // call, at 4.4 s; they would have come at 8.4 s.
    EXPECT_EQ(ended["creeps_alive"], 3);
    const std::string log = readFile(dir + "/saved-battle.replay");
    EXPECT_EQ(log.find(" cmd wave\n"), log.rfind(" cmd wave\n")) << "logged once";

    const auto replay = run("--replay '" + dir + "/saved-battle.replay' --frames " + std::to_string(45 * 5) + " --report -",
                            freshDir("early-replay"));
    ASSERT_EQ(replay.status, 0) << replay.err;
    expectSameBattle(ended, report(replay));
    EXPECT_EQ(report(replay)["early_bonus"], bonus);
}

TEST(BattleReplayTest, ALogOfCommandsOutlivesAMovedBuildMenuWhereALogOfTapsDoesNot) {
    // Two logs of the same battle made before the build menu was ever moved: one of commands, one
    // of the touches an older game kept. Both end at step 5999 with money 104, health 17, wave 4 and
    // 4 creeps on the field. The build menu's columns then move 80 units inwards.
    struct Case {
        const char* log;
        const char* inset;   // the build menu's column inset, "" for the usual one
        bool continues;
    };
    const Case cases[] = {
        {"map3-commands.replay", "", true},
        {"map3-commands.replay", "180", true},
        {"map3-touches.replay", "", true},
        {"map3-touches.replay", "180", false},   // its taps on the build menu miss now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.log) + " inset " + c.inset);
        const std::string dir = freshDir("layout");
        std::ofstream(dir + "/saved-battle.replay") << readFile(std::string(ISLE_TEST_DATA) + "/logs/" + c.log);
        ::setenv("ISLE_BUILD_MENU_INSET", c.inset, 1);
        const auto r = run("--continue --frames 0 --report -", dir);
        ::unsetenv("ISLE_BUILD_MENU_INSET");
        if (!c.continues) {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("replay cleanly"), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        const json state = report(r);
        EXPECT_EQ(state["state"], "running");
        EXPECT_EQ(state["money"], 104);
        EXPECT_EQ(state["health"], 17);
        EXPECT_EQ(state["creeps_alive"], 4);
        EXPECT_EQ(state["towers"].size(), 3u);
        // The continued battle logs in commands from then on, whatever its log was.
        EXPECT_EQ(readFile(dir + "/saved-battle.replay").rfind("isle-battle-log 2\n", 0), 0u);
    }
}

TEST(BattleReplayTest, TheTraceOfABattleDependsOnNothingButItsInput) {
    // Drawing the last frame, the sound switched off, or the same run twice: the battle's second-by-
    // second trace is the same.
    const int level = 10;
    auto trace = [&](const std::string& extra, const std::string& settings) {
        const std::string dir = freshDir("trace");
        if (!settings.empty()) std::ofstream(dir + "/settings.xml") << settings;
        const auto r = run(levelRun(level, winScript(level), 45 * 150) + " --trace '" + dir + "/t.jsonl' " + extra, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        return readFile(dir + "/t.jsonl");
    };
    const std::string plain = trace("", "");
    ASSERT_GT(std::count(plain.begin(), plain.end(), '\n'), 100);
    EXPECT_EQ(plain, trace("", ""));
    EXPECT_EQ(plain, trace("--screenshot '" + std::string(ISLE_BINARY_DIR) + "/test-tmp/trace-shot.png'", ""));
    EXPECT_EQ(plain, trace("",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n"
                           "  <entry key=\"music_enabled\" value=\"false\" />\n"
                           "  <entry key=\"sound_enabled\" value=\"false\" />\n</settings>\n"));
}

TEST(BattleReplayTest, EveryLevelsWinningRunReplaysToTheSameEnd) {
    // Each level's winning script played, then its log watched again headless: the replay ends with
    // the report the battle ended with. Four levels at a time.
    std::vector<int> levels;
    for (int level = 0; level < 100; ++level)
        if (exists(winScript(level))) levels.push_back(level);
    ASSERT_GE(levels.size(), 27u);
    std::vector<std::string> failures(levels.size());
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (size_t i = next++; i < levels.size(); i = next++) {
                const std::string name = "replay-level-" + std::to_string(levels[i]);
                const std::string dir = freshDir(name);
                const auto played = run(levelRun(levels[i], winScript(levels[i]), -1), dir);
                const auto replayed = run("--replay '" + dir + "/last-battle.replay' --report -", freshDir(name + "-watch"));
                const json a = report(played), b = report(replayed);
                if (played.status != 0 || replayed.status != 0 || a.is_discarded() || b.is_discarded()) {
                    failures[i] = "did not run: " + played.err.substr(0, 300) + replayed.err.substr(0, 300);
                    continue;
                }
                for (const char* key : {"state", "money", "health", "wave", "towers", "creeps_killed", "results"})
                    if (a[key] != b[key]) failures[i] += std::string(key) + " " + a[key].dump() + " vs " + b[key].dump() + "; ";
            }
        });
    for (std::thread& t : workers) t.join();
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(failures[i], "") << "level " << levels[i];
}

TEST(BattleReplayTest, ABattleKeepsItsDifficultyThroughContinueAndReplay) {
    // Left in the middle of a wave at veteran: the log says so, and continuing (even in a run that
    // asks for casual) rebuilds the veteran battle.
    const std::string dir = freshDir("continue-veteran");
    const auto left = run(levelRun(3, winScript(3), 3000) + " --difficulty veteran", dir);
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(report(left)["difficulty"], "veteran");
    EXPECT_NE(readFile(dir + "/saved-battle.replay").find("\ndifficulty veteran\n"), std::string::npos);
    const auto resumed = run("--continue --difficulty casual --frames 0 --report -", dir);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    expectSameBattle(report(left), report(resumed));
    EXPECT_EQ(report(resumed)["difficulty"], "veteran");
    EXPECT_FALSE(exists(dir + "/saved-battle.replay.stale")) << resumed.err;

    // A whole casual battle watched again ends as it ended; at normal the same input ends elsewhere.
    const std::string casualDir = freshDir("replay-casual");
    const auto casual = run(levelRun(1, winScript(1), -1) + " --difficulty casual", casualDir);
    ASSERT_EQ(casual.status, 0) << casual.err;
    const auto replay = run("--replay '" + casualDir + "/last-battle.replay' --report -", freshDir("replay-casual-watch"));
    ASSERT_EQ(replay.status, 0) << replay.err;
    expectSameBattle(report(casual), report(replay));
    EXPECT_EQ(report(casual)["results"], report(replay)["results"]);
    EXPECT_EQ(report(replay)["difficulty"], "casual");
    const auto normal = run(levelRun(1, winScript(1), -1), freshDir("replay-casual-normal"));
    EXPECT_EQ(report(normal)["difficulty"], "normal");
    EXPECT_NE(report(normal)["money"], report(casual)["money"]);

    const auto bad = run("--difficulty hard --level 1 --frames 1", freshDir("difficulty-bad"));
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("--difficulty needs casual, normal or veteran, not 'hard'"), std::string::npos) << bad.err;
}

TEST(BattleReplayTest, ACreepCardsPauseStopsTheBattleAtItsStepAndReplaysThere) {
    // Level 3's winning script with a card's pause and its resume in the middle of a wave: the
    // battle stands still for exactly that long, and continuing or watching its log gives the same.
    const std::string dir = freshDir("card-pause");
    // No tap of the script falls between 7 s and 73 s.
    std::string script = readFile(winScript(3));
    script.insert(script.find("\n73.1 ") + 1, "40.0 cmd pause card infantry\n50.0 cmd resume\n");
    std::ofstream(dir + "/script.txt") << script;
    const auto paused = run(levelRun(3, dir + "/script.txt", 45 * 70), dir);
    ASSERT_EQ(paused.status, 0) << paused.err;
    EXPECT_NE(readFile(dir + "/saved-battle.replay").find(" cmd pause card infantry\n"), std::string::npos);
    const json left = report(paused);
    const auto resumed = run("--continue --frames 0 --report -", dir);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    expectSameBattle(left, report(resumed));
    EXPECT_FALSE(exists(dir + "/saved-battle.replay.stale")) << resumed.err;
    // Ten seconds of the clock under the card are ten seconds the battle did not run (and the
    // tenth of a second the pause screen takes to lift).
    const auto plain = run(levelRun(3, winScript(3), 45 * 70), freshDir("card-pause-plain"));
    const double lost = report(plain)["battle_time"].get<double>() - left["battle_time"].get<double>();
    EXPECT_GE(lost, 10.0 - 1e-6);
    EXPECT_LE(lost, 10.2);
}
