/*
 * Runs the built program as a child process with --level-info and checks what comes back: JSON on
 * standard output, messages on standard error and the exit status. Each test hands its arguments
 * to one helper, which returns both streams and the status, and then parses or searches them. The
 * status is asserted before the parsing, because a failed run leaves no JSON and the parser would
 * throw.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"

using namespace board_test;

namespace {

struct ProgramRun {
    // Stays -1 when the program is absent or did not exit by itself, so a check for any real exit
    // status fails.
    int status = -1;
    bool signalled = false;
    std::string out, err;
};

// Runs the built program with these arguments.
ProgramRun runProgram(const std::string& args) {
    std::string program = std::string(ISLE_BINARY_DIR) + "/isledefence";
    // The process id keeps test processes running side by side out of each other's file. Later
    // runs in one process reuse it, since the shell's redirection empties it first. The shell does
    // not create test-tmp, so the directory must exist.
    std::string errFile = std::string(ISLE_BINARY_DIR) + "/test-tmp/level-info-" + std::to_string(::getpid()) + ".err";
    ProgramRun run;
    if (access(program.c_str(), X_OK) != 0) {
        ADD_FAILURE() << "build the program first: " << program;
        return run;
    }
    // popen hands back standard output alone, so standard error takes the way through the file.
    FILE* pipe = popen((program + " " + args + " 2>" + errFile).c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.out.append(buffer, n);
    // The pipe has been read to its end, so the child cannot block on a full one. The error file
    // is complete only after this wait.
    int status = pclose(pipe);
    // popen runs a shell, which can report a child killed by signal N as exit status 128 + N: an
    // abort, signal 6, becomes 134. Both forms count as signalled.
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace

TEST(LevelInfoTest, PrintsTheLevelAsTheBoardReadsIt) {
    ProgramRun run = runProgram("--level-info " + levelFile("routes.xml"));
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["startscore"], 250);
    EXPECT_EQ(info["healths"], 20);
    EXPECT_EQ(info["stars"], nlohmann::json::parse("[1, 12, 18]"));

    std::vector<int> indexes;
    for (auto& r : info["routes"]) indexes.push_back(r["index"]);
    EXPECT_EQ(indexes, (std::vector<int>{2, 5, 7, 8, 9}));
    EXPECT_EQ(info["routes"][0]["type"], "normal");
    EXPECT_EQ(info["routes"][0]["main"], 3);
    EXPECT_EQ(info["routes"][2]["left"], 0);
    EXPECT_EQ(info["routes"][4]["type"], "fly");

    EXPECT_EQ(info["towerplaces"]["count"], 2);
    EXPECT_EQ(info["towerplaces"]["points"][0], nlohmann::json::parse("[120.5, 200.25]"));
    EXPECT_EQ(info["waves"]["count"], 2);
    EXPECT_EQ(info["waves"]["list"][0]["creeps"], nlohmann::json::parse(R"(["infantry", "car0", "tank"])"));
    EXPECT_EQ(info["waves"]["list"][1]["routetype"], "fly");
    EXPECT_EQ(info["tutorial"], nlohmann::json::parse(R"(["startgame", "selectplace"])"));
    EXPECT_EQ(info["decorations"], 3);
    EXPECT_EQ(info["exclude"], nlohmann::json::parse(R"(["laser", "tesla"])"));
    bool duplicate = false;
    for (auto& line : info["log"]) duplicate |= line.get<std::string>() == "duplicate routes by index. index[2]";
    EXPECT_TRUE(duplicate) << info["log"].dump();
}

TEST(LevelInfoTest, ALevelNumberNamesALevelFileOfTheResources) {
    ProgramRun run = runProgram("--resources " + levelFile("") + " --level-info 90");
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["startscore"], 150);
    EXPECT_EQ(info["routes"][0]["type"], "fly");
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
        EXPECT_TRUE(run.out.empty()) << file;
        EXPECT_NE(run.err.find(levelFile(file)), std::string::npos) << run.err;
    }
    ProgramRun bad = runProgram("--level-info " + levelFile("badwaves.xml"));
    // Wrong data ends the program by a signal, unlike an unreadable file, which gives status 3.
    EXPECT_TRUE(bad.signalled);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("strToRouteType"), std::string::npos) << bad.err;
    EXPECT_EQ(runProgram("--level-info").status, 2);
}
