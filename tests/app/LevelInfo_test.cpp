/*
 * Runs the game program with --level-info on level files and checks three things: the exit status,
 * the JSON it prints and its error text. The tests move from a sound file, through one whose
 * problems are reported beside its data, to files that cannot be read and level texts built here
 * with faults in them. Status 0 means a sound level, 3 a level that is unreadable or has problems,
 * and 2 the option given without its argument. Each check starts a process of its own, so the
 * tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "ProgramRun.h"

using namespace board_test;

using program_test::ProgramRun;
using program_test::runProgram;

TEST(LevelInfoTest, PrintsTheLevelAsTheBoardReadsIt) {
    ProgramRun run = runProgram("--level-info " + levelFile("routes.xml"));
    // Asserted rather than expected: json::parse throws on text that is not JSON, and a failed run
    // should show its error text instead of that exception.
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["startscore"], 250);
    EXPECT_EQ(info["healths"], 20);
    EXPECT_EQ(info["stars"], nlohmann::json::parse("[1, 12, 18]"));

    // The routes come in ascending order of index, and 2 stands in the list once although the log
    // checked below reports a duplicate of it.
    std::vector<int> indexes;
    for (auto& r : info["routes"]) indexes.push_back(r["index"]);
    EXPECT_EQ(indexes, (std::vector<int>{2, 5, 7, 8, 9}));
    EXPECT_EQ(info["routes"][0]["type"], "normal");
    EXPECT_EQ(info["routes"][0]["main"], 3);
    // The subscript is a position in the array, not a route index: routes[2] is the route with
    // index 7, and routes[4] the one with index 9.
    EXPECT_EQ(info["routes"][2]["left"], 0);
    EXPECT_EQ(info["routes"][4]["type"], "fly");

    EXPECT_EQ(info["towerplaces"]["count"], 2);
    // Both numbers are exact in binary (a half and a quarter), so they can be compared without a
    // tolerance.
    EXPECT_EQ(info["towerplaces"]["points"][0], nlohmann::json::parse("[120.5, 200.25]"));
    EXPECT_EQ(info["waves"]["count"], 2);
    EXPECT_EQ(info["waves"]["list"][0]["creeps"], nlohmann::json::parse(R"(["infantry", "car0", "tank"])"));
    EXPECT_EQ(info["waves"]["list"][1]["routetype"], "fly");
    EXPECT_EQ(info["tutorial"], nlohmann::json::parse(R"(["startgame", "selectplace"])"));
    EXPECT_EQ(info["decorations"], 3);
    EXPECT_EQ(info["exclude"], nlohmann::json::parse(R"(["laser", "tesla"])"));
    bool duplicate = false;
    // The whole log line must match, but it may stand anywhere in the log; the other lines are
    // left open.
    for (auto& line : info["log"]) duplicate |= line.get<std::string>() == "duplicate routes by index. index[2]";
    EXPECT_TRUE(duplicate) << info["log"].dump();
}

TEST(LevelInfoTest, ALevelNumberNamesALevelFileOfTheResources) {
    // The test kinds of that folder's catalogue are no unit the game can build: the level is
    // printed, and its problems make the status 3.
    ProgramRun run = runProgram("--resources " + levelFile("") + " --level-info 90");
    // Only expected, because status 3 does not mean that nothing was printed: the JSON is still
    // parsed and checked below.
    EXPECT_EQ(run.status, 3) << run.err;
    nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["problems"].size(), 3u) << info["problems"].dump();
    // The number in brackets counts from 1 among siblings of the same name, so creep[1] is the
    // first creep of its wave. An element without such siblings gets no number, as the plain
    // "wave" here shows.
    EXPECT_NE(run.err.find("map90.xml: map/waves/wave/creep[1]: name: 'testwalker' is not a creep kind"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(info["startscore"], 150);
    EXPECT_EQ(info["routes"][0]["type"], "fly");
    // A list without entries must be printed as []. If the key were left out, the subscript would
    // yield null, which is not equal to an empty array.
    EXPECT_EQ(info["tutorial"], nlohmann::json::array());
    EXPECT_EQ(info["exclude"], nlohmann::json::array());

    ProgramRun sparse = runProgram("--level-info " + levelFile("sections.xml"));
    ASSERT_EQ(sparse.status, 0) << sparse.err;
    nlohmann::json empty = nlohmann::json::parse(sparse.out);
    EXPECT_EQ(empty["routes"], nlohmann::json::array());
    EXPECT_EQ(empty["waves"]["count"], 0);
    EXPECT_EQ(empty["log"].size(), 4u) << empty["log"].dump();   // the path and three missing sections
}

TEST(LevelInfoTest, UnreadableFilesAndDataErrorsFailWithTheirMessage) {
    for (const char* file : {"broken.xml", "no-such-level.xml"}) {
        ProgramRun run = runProgram("--level-info " + levelFile(file));
        EXPECT_EQ(run.status, 3) << file;
        // Unlike a level that was read and has problems, a file that cannot be read prints no JSON
        // at all, so a caller cannot take half a level for a whole one.
        EXPECT_TRUE(run.out.empty()) << file;
        EXPECT_NE(run.err.find(levelFile(file)), std::string::npos) << run.err;
    }
    // A wave the battle would stop on is reported by file, element and attribute instead.
    ProgramRun bad = runProgram("--level-info " + levelFile("badwaves.xml"));
    EXPECT_FALSE(bad.signalled);
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find("badwaves.xml: map/waves/wave: routetype: 'sideways' is not one of normal, fly, mix"),
              std::string::npos)
        << bad.err;
    // A wrong command line has its own status, apart from the 3 that is given for bad level data.
    EXPECT_EQ(runProgram("--level-info").status, 2);
}

// A level the battle could not play: every problem is named and the status is 3.
TEST(LevelInfoTest, ProblemsThatWouldStopTheBattleAreAllReported) {
    // A sound route and, below, a sound wave: a case combines one of them with a faulty
    // counterpart, so that the problem reported comes from the part under test.
    const std::string route = R"(<route name="0" type="normal"><main><point x="0" y="100"/><point x="900" y="100"/></main></route>)";
    // The attributes are pasted straight after healths="20", so the text passed in must begin with
    // a space, as " exclude=..." does.
    auto level = [&](const std::string& routes, const std::string& waves, const std::string& attributes = "") {
        return "<map startscore=\"100\" healths=\"20\"" + attributes + "><routes>" + routes +
               "</routes><towerplaces/><waves>" + waves + "</waves></map>";
    };
    const std::string infantry = R"(<wave routetype="normal"><creep name="infantry" delay="1" score="5"/></wave>)";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;   // pieces of the problems, in order
    } cases[] = {
        {"an unknown creep kind", level(route, R"(<wave><creep name="dragon"/></wave>)"),
         {"map/waves/wave/creep: name: 'dragon' is not a creep kind"}},
        {"a fly wave without a fly route", level(route, R"(<wave routetype="fly"><creep name="plane"/></wave>)"),
         {"map/waves/wave: routetype: a fly wave and the level has no fly route",
          "map/waves/wave/creep: name: 'plane' needs a fly route and the level has none"}},
        {"a point far off the field",
         level(R"(<route name="0"><main><point x="0" y="1e38"/><point x="5" y="5"/></main></route>)", infantry),
         {"map/routes/route/main/point[1]: y: '1e38' is out of range"}},
        {"an infinite coordinate and a negative delay",
         level(R"(<route name="0"><main><point x="-inf" y="0"/><point x="5" y="5"/></main></route>)",
               R"(<wave><creep name="infantry" delay="-2"/></wave>)"),
         {"point[1]: x: '-inf' is not a finite number", "creep: delay: '-2' is out of range"}},
        {"a wave without creeps and a count beyond the limit",
         level(route, R"(<wave/><wave count="2147483647" defaultname="infantry" defaultscore="1" defaultdelay="1" defaulthealthrate="1"/>)"),
         {"map/waves/wave[1]: the wave releases no creep", "map/waves/wave[2]: count: '2147483647' is out of range"}},
        {"a reward that would overflow the purse",
         level(route, R"(<wave><creep name="infantry" score="2147483647"/></wave>)"),
         {"creep: score: '2147483647' is out of range"}},
        {"an unknown tower kind to leave out", level(route, infantry, " exclude=\"laser,railgun\""),
         {"map: exclude: 'railgun' is not a tower kind"}},
        {"text that is not UTF-8", "<map name=\"\xC3\x28\"/>", {"is not UTF-8 text"}},
    };
    // Opening an ofstream creates a file but no folder, so test-tmp must already exist when this
    // test runs.
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test programs that run side by side from writing the same file; the
        // cases of one process reuse the name in turn.
        const std::string path = dir + "/level-info-" + std::to_string(::getpid()) + ".xml";
        // The unnamed stream is closed at the end of this statement, so the text is complete on
        // disk before the program starts. Binary mode keeps the bytes as given, which the case
        // with the broken UTF-8 pair C3 28 needs.
        std::ofstream(path, std::ios::binary) << c.text;
        ProgramRun run = runProgram("--level-info " + path);
        EXPECT_FALSE(run.signalled);
        EXPECT_EQ(run.status, 3) << run.err;
        // Each search starts where the last piece was found, which checks the order as well as the
        // presence: the '-inf' of a route must come before the '-2' of a creep. A piece that is
        // not found leaves the position alone, so the later ones are still looked for.
        size_t at = 0;
        for (const std::string& piece : c.expected) {
            const size_t found = run.err.find(piece, at);
            EXPECT_NE(found, std::string::npos) << piece << "\n" << run.err;
            if (found != std::string::npos) at = found;
        }
        std::remove(path.c_str());
    }
}
