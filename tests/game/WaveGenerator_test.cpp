/*
 * Checks how the wave elements of a level turn into the queues that feed creeps to the board, and
 * which bad data is refused. The first test sends a level file through GameBoard's reader into a
 * WaveGenerator and compares the queues. They run in parallel: position n in each describes the
 * same creep. The second test loads small documents written in place and expects the process to
 * stop at a given check.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "BoardFixture.h"
#include "game/GameBoard.h"
#include "game/WaveGenerator.h"

using namespace board_test;

namespace {

// The level is gone when this returns, while the tests read the waves afterwards, so load() must
// have taken what it needs by then.
void loadWaves(WaveGenerator& waves, const std::string& file) {
    GameBoard::LevelFile level;
    ASSERT_TRUE(GameBoard::readLevelFile(levelFile(file), level));
    waves.load(level.waves);
}

}  // namespace

TEST(WaveGeneratorTest, WavesAreReadInFileOrderWithTheirDefaultsFillingTheGaps) {
    WaveGenerator waves;
    loadWaves(waves, "waves.xml");
    EXPECT_FLOAT_EQ(waves.getDelayOneWave(), 4.5f);
    ASSERT_EQ(waves.getWaves().size(), 3u) << "other elements are not waves";
    auto wave = waves.getWaves().begin();

    // index 3 first: a wave of three copies of its default entry, children ignored.
    EXPECT_EQ(wave->type, RouteType::normal);
    EXPECT_EQ(wave->creeps, (std::deque<std::string>{"car0", "car0", "car0"}));
    EXPECT_EQ(wave->delays, (std::deque<float>{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(wave->scores, (std::deque<uint32_t>{12, 12, 12})) << "a fractional reward is cut off";
    EXPECT_EQ(wave->routeSubTypes.front(), RouteSubType::left);
    EXPECT_EQ(wave->routeIndexes.front(), 1u);
    EXPECT_FLOAT_EQ(wave->healthRates.front(), 1.2f);

    ++wave;
    EXPECT_EQ(wave->type, RouteType::mix);
    // Only the plane brings its own values: delay 0.25, reward 40, health rate 0.5, route main 2.
    // The others show the wave's defaults, except for the last reward.
    EXPECT_EQ(wave->creeps, (std::deque<std::string>{"infantry", "plane", "infantry", "infantry"}));
    EXPECT_EQ(wave->delays, (std::deque<float>{3, 0.25f, 3, 3}));
    EXPECT_EQ(wave->scores, (std::deque<uint32_t>{15, 40, 15, 0})) << "zero falls back, a negative reward is 0";
    EXPECT_EQ(wave->healthRates, (std::deque<float>{2, 0.5f, 2, 2}));
    EXPECT_EQ(wave->routeSubTypes, (std::deque<RouteSubType>{RouteSubType::right, RouteSubType::main,
                                                             RouteSubType::right, RouteSubType::right}));
    const uint32_t any = WaveInfo::kAnyRoute;
    EXPECT_EQ(wave->routeIndexes, (std::deque<uint32_t>{any, 2, any, any}));

    ++wave;
    EXPECT_EQ(wave->type, RouteType::fly);
    // A wave that is not valid still keeps its place in the list and its type.
    EXPECT_FALSE(wave->valid());

    // Popping works on a copy, and takes the front of the queues together: 3 entries become 2.
    WaveInfo first = waves.getWaves().front();
    first.pop();
    EXPECT_EQ(first.creeps.size(), 2u);
    EXPECT_EQ(first.scores.size(), 2u);
    EXPECT_TRUE(first.valid());

    waves.clear();
    EXPECT_TRUE(waves.getWaves().empty());
    EXPECT_EQ(waves.getWaveIndex(), 0u);
    EXPECT_EQ(waves.getWavesCount(), 0u);
}

TEST(WaveGeneratorTest, IncompleteOrUnknownWaveDataStopsTheRun) {
    // The first five rows spoil one value of an otherwise complete wave. The last shows that case
    // matters: "Fly" is not taken for the flying route type.
    struct Case {
        const char* wave;
        const char* check;
    } cases[] = {
        {"<wave count='2' defaulthealthrate='1' defaultscore='1' defaultdelay='1'/>", "defaults.name.empty() == false"},
        {"<wave count='2' defaultname='tank' defaultscore='1' defaultdelay='1'/>", "defaults.healthRate != 0"},
        {"<wave count='2' defaultname='tank' defaulthealthrate='1' defaultdelay='1'/>", "dscore != 0"},
        {"<wave count='2' defaultname='tank' defaulthealthrate='1' defaultscore='1'/>", "defaults.delay != 0"},
        {"<wave count='-2' defaultname='tank' defaulthealthrate='1' defaultscore='1' defaultdelay='1'/>", "count > 0"},
        {"<wave><creep routesubtype='middle'/></wave>", "text.empty() || text == \"random\""},
        {"<wave routetype='Fly'/>", "text.empty() || text == \"normal\""},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string((std::string("<waves>") + c.wave + "</waves>").c_str()));
        WaveGenerator waves;
        // Each load dies in a child process, so the loop goes on to the next row.
        EXPECT_DEATH(waves.load(doc.child("waves")), checkMessage(c.check)) << c.wave;
    }
}
