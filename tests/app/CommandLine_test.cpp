// The command line as a player or a script uses it: runs that stop early end cleanly with their
// message and exit status. Every run here is the real program, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"

using headless_run::freshDir;
using headless_run::run;

TEST(CommandLineTest, ARunThatStopsDuringItsStartEndsCleanlyWithItsMessage) {
    const std::string dir = freshDir("stopped-start");
    std::ofstream(dir + "/bad.replay") << "isle-battle-log 1\nversion 0.1.0\nlevel 3\nseed 1\ngarage\n5 began x\n";
    struct Case {
        const char* name;
        std::string args;
        std::string saved;   // the saved battle the data folder holds ("" none)
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"nothing to continue", "--continue", "", 1, "there is no saved battle to continue"},
        {"a saved battle that is not a log", "--continue", "garbage\n", 1, "cannot be continued"},
        {"a replay that cannot be read", "--replay '" + dir + "/none.replay'", "", 1, "cannot replay"},
        {"a replay that is not a log", "--replay '" + dir + "/bad.replay'", "", 1, "cannot replay"},
        {"a replay that reads on for ever", "--replay /dev/zero", "", 1, "too large for a battle log"},
        {"a level that is not there", "--level 27", "", 1, "map27.xml"},
        {"a trace that cannot be written", "--level 3 --trace '" + dir + "/no/such/folder/t.jsonl'", "", 1,
         "cannot write the trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = freshDir("stopped-start-data");
        if (!c.saved.empty()) std::ofstream(data + "/saved-battle.replay") << c.saved;
        // (Under the sanitizers the run is also held to have freed nothing twice or too early.)
        const auto r = run(c.args + " --frames 5", data);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        program_test::removeTree(data);
    }
    program_test::removeTree(dir);
}

TEST(CommandLineTest, AnOptionGivenTwiceIsRefusedWhicheverItIs) {
    // The platform's options, the battle's, and those the program reads itself: one rule.
    for (const char* args : {"--frames 10 --frames 20", "--seed 1 --seed 2", "--headless", "--level 3 --level 4",
                             "--report - --report -", "--continue --continue", "--lang en --lang ru",
                             "--level-info 3 --level-info 4", "--data-dir /tmp --data-dir /tmp"}) {
        SCOPED_TRACE(args);
        const std::string name = std::string(args).substr(0, std::string(args).find(' '));
        const auto r = program_test::runProgram(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(name + " is given twice (each option may be given once)"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
    }
    const auto help = program_test::runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Each option may be given once"), std::string::npos);

    // --level-info names a level or a file: nothing is not one, and the game does not start.
    const auto empty = program_test::runProgram("--headless --frames 5 --level-info ''");
    EXPECT_EQ(empty.status, 2) << empty.err;
    EXPECT_NE(empty.err.find("--level-info needs a level number or a file"), std::string::npos) << empty.err;
}

TEST(CommandLineTest, FilesThePlayerNamesWithRelativePathsAreReadAsNamed) {
    // From a folder of its own, every file named relative to it: the data folder, the input
    // script, the replay. None of them may be looked for among the game's files.
    const std::string here = freshDir("relative");
    std::ofstream(here + "/start.txt") << "1.0 tap 300 300\n";
    const std::string game = "--headless --data-dir rd ";
    const auto left = program_test::runProgram(game + "--seed 7 --level 3 --input start.txt --frames 900", here);
    ASSERT_EQ(left.status, 0) << left.err;
    ASSERT_TRUE(std::ifstream(here + "/rd/saved-battle.replay").good());
    ASSERT_EQ(std::system(("cp '" + here + "/rd/saved-battle.replay' '" + here + "/left.replay'").c_str()), 0);

    const auto resumed = program_test::runProgram(game + "--continue --frames 0 --report -", here);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(headless_run::report(resumed)["state"], "running") << resumed.err;
    EXPECT_FALSE(std::ifstream(here + "/rd/saved-battle.replay.stale").good()) << resumed.err;

    const auto watched = program_test::runProgram(game + "--replay left.replay --frames 10 --report -", here);
    EXPECT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(headless_run::report(watched)["level"], 3) << watched.err;
    program_test::removeTree(here);
}

TEST(CommandLineTest, AReportPictureOrTraceThatCannotBeWrittenFailsTheRunWithItsReason) {
    if (!std::ifstream("/dev/full").good()) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* args;
        const char* says;
    };
    // A full device takes the writes into its buffer and fails when they are flushed or closed.
    const std::vector<Case> cases = {
        {"--report /dev/full", "cannot write the report to /dev/full: No space left on device"},
        {"--report - >/dev/full", "cannot write the report to -: No space left on device"},
        {"--screenshot /dev/full", "Cannot write the screenshot /dev/full: No space left on device"},
        {"--trace /dev/full", "cannot write the trace to /dev/full: No space left on device"},
        {"--survey /dev/full", "Cannot write the survey /dev/full: No space left on device"},
    };
    const std::string data = freshDir("full-device");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = run(std::string("--level 3 --frames 100 ") + c.args, data);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The same run writing to files that take them succeeds.
    const auto r = run("--level 3 --frames 100 --report '" + data + "/r.json' --screenshot '" + data + "/s.png' --trace '" +
                           data + "/t.jsonl' --survey '" + data + "/v.json'",
                       data);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(program_test::readFile(data + "/v.json").rfind("{\"design\":[1366.00,768.00],\"controls\":[", 0), 0u);
    program_test::removeTree(data);
}

TEST(CommandLineTest, ARunEndedAtAnyMomentAfterPlayEndsCleanly) {
    // The back key on the main menu ends the run; right after the first play it comes while the
    // loading screen still waits for its pictures. (Under the sanitizers the run is also held to
    // leave nothing allocated behind.)
    const std::string data = freshDir("back-after-play");
    for (const char* back : {"0.52", "0.53", "0.54", "0.6", "1.5"}) {
        SCOPED_TRACE(back);
        std::ofstream(data + "/play.txt") << "0.5 tap 683 96\n" << back << " key back\n";
        const auto r = run("--input '" + data + "/play.txt' --frames 300", data);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    program_test::removeTree(data);
}
