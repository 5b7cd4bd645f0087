#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "ProgramRun.h"

using program_test::ProgramRun;
using program_test::mirror;
using program_test::runProgram;

namespace {

// A folder of the test's own with a copy of the resources in res/.
class LoadTest : public program_test::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        if (HasFatalFailure()) return;
        mirror(ISLE_SOURCE_RESOURCES, m_dir + "/res");
    }
};

}  // namespace

// Ten thousand planes in one wave, one a frame, over a long route: a thousand and more in the air.
// No step may take a second of processor time, and the battle ends when the last has flown home.
TEST_F(LoadTest, AWaveOfTenThousandCreepsKeepsEveryFrameUnderASecondAndEnds) {
    std::ofstream(m_dir + "/res/ini/maps/map95.xml") << R"(<map startscore="0" healths="1000000" star1="1" star2="2" star3="3">
	<routes>
		<route name="0" type="fly">
			<main><point x="-40" y="100"/><point x="1400" y="100"/><point x="1400" y="700"/><point x="-40" y="700"/></main>
			<left><point x="-40" y="120"/><point x="1380" y="120"/><point x="1380" y="680"/><point x="-40" y="680"/></left>
			<right><point x="-40" y="80"/><point x="1420" y="80"/><point x="1420" y="720"/><point x="-40" y="720"/></right>
		</route>
	</routes>
	<towerplaces/>
	<waves defaultdelayonewave="1">
		<wave routetype="fly" defaultname="plane" defaulthealthrate="1" defaultscore="1" defaultdelay="0.001" count="10000"/>
	</waves>
</map>
)";
    std::ofstream(m_dir + "/start.txt") << "1.0 tap 300 300\n";   // the first tap starts the battle
    ProgramRun run = runProgram("--headless --level 95 --report - --input '" + m_dir + "/start.txt' --resources '" +
                                m_dir + "/res'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("isledefence: frame "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"state\": \"won\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"creeps_arrived\": 10000"), std::string::npos) << run.out;
}

TEST_F(LoadTest, AFiftyMegabyteLevelFileIsRefusedUnread) {
    const std::string huge = m_dir + "/res/ini/maps/map96.xml";
    {
        std::ofstream out(huge, std::ios::binary);
        out << "<map startscore=\"1\">";
        out.seekp(50l * 1024 * 1024);
        out << "</map>";
    }
    for (const std::string& args : {"--level-info " + huge, "--headless --level 96 --resources '" + m_dir + "/res'"}) {
        SCOPED_TRACE(args);
        ProgramRun run = runProgram(args);
        EXPECT_NE(run.status, 0);
        EXPECT_FALSE(run.signalled);
        EXPECT_NE(run.err.find("map96.xml: is 50 MB, larger than the 4 MB a data file may have"), std::string::npos)
            << run.err;
    }
}

TEST_F(LoadTest, ADataFolderThatCannotBeWrittenGivesAMessageAndAPlayableGame) {
    const std::string file = m_dir + "/data-is-a-file";
    std::ofstream(file) << "not a folder";
    std::string readOnly = m_dir + "/read-only";
    ::mkdir(readOnly.c_str(), 0555);
    // The superuser may write anywhere: then only the file case applies.
    const bool canTestReadOnly = ::geteuid() != 0;
    for (const std::string& data : {file, readOnly}) {
        if (data == readOnly && !canTestReadOnly) continue;
        SCOPED_TRACE(data);
        // A few taps through the menus, so that the game tries to store what changes.
        const std::string input = m_dir + "/taps.txt";
        std::ofstream(input) << "1 tap 683 400\n2 tap 683 400\n3 tap 200 700\n";
        ProgramRun run = runProgram("--headless --frames 200 --input '" + input + "' --data-dir '" + data + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("warning: the data folder " + data + " cannot be written"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(data == readOnly ? "its progress is shown, but progress made now is not kept"
                                                : "progress is not kept"),
                  std::string::npos)
            << run.err;
    }
}
