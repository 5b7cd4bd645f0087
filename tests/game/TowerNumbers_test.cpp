// Every number of a tower file has a range a battle can play it in: the check names a number out
// of it (file, element, attribute), and the catalogue's reader refuses such a file, so that a gun
// with a negative reload or volley delay is never built from it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "TowerFixture.h"
#include "game/DataCheck.h"
#include "platform/Log.h"

using namespace tower_test;

namespace {

class TowerNumbersTest : public TowerFixture {};

std::string timeline() {
    std::ifstream in(towerData("towers/timeline.xml"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The test gun's file with `element` put first into its level 1 (where the file has one of the
// same name already, the check names this first one "NAME[1]").
std::string withFirst(const std::string& element) {
    std::string text = timeline();
    text.replace(text.find("<level1>"), 8, "<level1>" + element);
    return text;
}

DataCheck::Problems numbers(const std::string& text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str()));
    DataCheck::Problems problems;
    DataCheck::checkTowerNumbers("towers/timeline.xml", doc, problems);
    return problems;
}

}  // namespace

TEST_F(TowerNumbersTest, ANumberOutOfItsRangeIsNamedByFileElementAndAttribute) {
    EXPECT_EQ(numbers(timeline()), DataCheck::Problems());
    struct Case {
        const char* element;
        const char* problem;   // "" when the value is within its range
    };
    const std::vector<Case> cases = {
        {"<chargetime value=\"-1\"/>", "chargetime[1]: value: '-1' is out of range (0 to 3600)"},
        {"<chargetime value=\"0\"/>", ""},
        {"<delayshots value=\"-1\"/>", "delayshots[1]: value: '-1' is out of range (0 to 3600)"},
        {"<delayshots value=\"3601\"/>", "delayshots[1]: value: '3601' is out of range (0 to 3600)"},
        {"<timeshoot value=\"-0.5\"/>", "timeshoot: value: '-0.5' is out of range"},
        {"<durationCocking value=\"-1\"/>", "durationCocking: value: '-1' is out of range"},
        {"<durationRelaxation value=\"-1\"/>", "durationRelaxation: value: '-1' is out of range"},
        {"<delayoneshoot value=\"-2\"/>", "delayoneshoot[1]: value: '-2' is out of range"},
        {"<damagerate value=\"-3\"/>", "damagerate[1]: value: '-3' is out of range"},
        {"<countshotssimultaneously value=\"0\"/>", "countshotssimultaneously[1]: value: '0' is out of range (1 to 64)"},
        {"<countshotssimultaneously value=\"64\"/>", ""},
        {"<countshotssimultaneously value=\"1.5\"/>", "countshotssimultaneously[1]: value: '1.5' is not a whole number"},
        {"<effects><positive damage=\"-5\"/></effects>", "effects[1]/positive: damage: '-5' is out of range"},
        {"<effects><positive velocityRate=\"1.5\"/></effects>", "positive: velocityRate: '1.5' is out of range (0 to 1)"},
        {"<effects><positive fireResist=\"0\"/></effects>", "positive: fireResist: '0' is out of range"},
        {"<effects><positive iceTime=\"-1\"/></effects>", "positive: iceTime: '-1' is out of range"},
        {"<effects><negative velocityMoveRate=\"-1\"/></effects>", "negative: velocityMoveRate: '-1' is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const DataCheck::Problems problems = numbers(withFirst(c.element));
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problems, DataCheck::Problems());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].find("towers/timeline.xml: tower/level1/"), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(TowerNumbersTest, TheReaderRefusesATowerFileWithANumberOutOfRangeAndTheGunStopsNoBattle) {
    // The test gun's file, shadowed by one of this test's own folder.
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setSearchPaths({m_dir + "/", board_test::levelFile(""), towerData("")});
    platform::FileUtils::createDirectories(m_dir + "/towers");
    sturdy("testwalker", {505, 400});
    float x = 500;
    for (const char* element : {"<chargetime value=\"-1\"/>", "<delayshots value=\"-1\"/>"}) {
        SCOPED_TRACE(element);
        std::ofstream(m_dir + "/towers/timeline.xml") << withFirst(element);
        ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("catalogue.xml"));
        std::vector<std::string> log;
        platform::Log::setSink([&log](const std::string& line) { log.push_back(line); });
        EXPECT_EQ(mlSinglton<mlTowersInfo>::shared()->towerFile("towers/timeline.xml"), nullptr);
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.front().find("tower file refused: towers/timeline.xml: tower/level1/"), std::string::npos)
            << log.front();

        // Built all the same, the gun has none of the file's numbers and fires nothing that could
        // stop the battle, at a creep in reach or not.
        RecordingAckAck* gun = build<RecordingAckAck>("timeline", {x, 400});
        x += 10;
        ASSERT_NE(gun, nullptr);
        run(3.f);
        platform::Log::setSink(nullptr);
        EXPECT_FLOAT_EQ(gun->getRadiusDamage(), 0.f);
    }
}
