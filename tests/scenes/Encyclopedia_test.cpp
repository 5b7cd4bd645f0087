// The encyclopedia of the level map: the creeps met and the six towers, each with its card; the
// kinds not met yet stand dark and open nothing.
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "platform/LabelBMFont.h"
#include "scenes/CreepCard.h"
#include "scenes/Encyclopedia.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/TowerInfo.h"
#include "support/Language.h"

using namespace map_test;
using platform::KeyCode;

namespace {

class EncyclopediaTest : public MapFixture {
protected:
    // Goes the player's way, by a tap on the map's button, and gives the scene change two frames.
    // The caller has to check the result for null.
    Encyclopedia* openEncyclopedia(MapLayer* map) {
        tap(map->getEncyclopediaButton());
        frames(2);
        return runningLayer<Encyclopedia>();
    }
    // Counts the line breaks and adds one: "a\nb" gives 2, an empty text 0, and a break at the
    // very end would count as one more line.
    static int lines(const std::string& text) {
        int n = text.empty() ? 0 : 1;
        for (char c : text) n += c == '\n';
        return n;
    }
};

}  // namespace

TEST_F(EncyclopediaTest, TheMapOpensItAndOnlyTheCreepsMetOpenTheirCards) {
    // Stored before the map opens; the two kinds named count as met, and all others, such as the
    // plane, do not.
    useInstallation({{"seen_tank1", "true"}, {"seen_infantry", "true"}});
    MapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    Encyclopedia* book = openEncyclopedia(map);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Encyclopedia::creepKinds().size(), 15u);
    // Kinds not met have an entry too, which is what makes the tap on the plane below possible.
    for (const std::string& kind : Encyclopedia::creepKinds()) ASSERT_NE(book->getCreepEntry(kind), nullptr) << kind;

    // Not met: nothing opens.
    tap(book->getCreepEntry("plane"));
    frames(30);
    EXPECT_EQ(book->getCard(), nullptr);

    tap(book->getCreepEntry("tank1"));
    frames(30);
    ASSERT_NE(book->getCard(), nullptr);
    EXPECT_EQ(book->getCard()->getNameLabel()->getString(), text("creep_tank1"));
    auto* creepLines = dynamic_cast<platform::LabelBMFont*>(book->getCard()->getChildByName("lines"));
    ASSERT_NE(creepLines, nullptr);
    int low = 0, high = 0;
    CreepCard::rewardsInLevels("tank1", low, high);
    // The reward is searched for as text further down; a reward of 0 would match too easily to
    // prove anything.
    ASSERT_GT(high, 0) << "some level sends heavy tanks";
    EXPECT_NE(creepLines->getString().find(std::to_string(high)), std::string::npos) << creepLines->getString();
    // One card at a time; the back key closes it first, then leaves.
    tap(book->getTowerEntry("laser"));
    // The tap on the laser must have no effect while a card is open, so the name is still the
    // tank's.
    frames(5);
    EXPECT_EQ(book->getCard()->getNameLabel()->getString(), text("creep_tank1"));
    // For Back the `false` half of the key is enough; the letter key at the end is sent as a pair,
    // `true` and then `false`.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(30);
    EXPECT_EQ(book->getCard(), nullptr);
    EXPECT_EQ(runningLayer<Encyclopedia>(), book);

    // Every tower has its card with a line a level.
    for (const char* kind : {"ackack", "flaregun", "laser", "nitrogen", "firegun", "tesla"}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(book->getTowerEntry(kind), nullptr);
        tap(book->getTowerEntry(kind));
        frames(30);
        ASSERT_NE(book->getCard(), nullptr);
        auto* levels = dynamic_cast<platform::LabelBMFont*>(book->getCard()->getChildByName("levels"));
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(lines(levels->getString()), 1 + 5) << "a heading and five levels";
        // An open card blocks taps on other entries, so it has to be closed and given its frames
        // before the next tower's turn.
        book->getCard()->close(nullptr);
        frames(30);
    }
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(2);
    // The pointer is the one from the start: the same map comes back, not a new one.
    EXPECT_EQ(runningLayer<MapLayer>(), map);
    // The key E opens it from the map too.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Character, 'e', true);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Character, 'e', false);
    frames(2);
    EXPECT_NE(runningLayer<Encyclopedia>(), nullptr);
}

TEST_F(EncyclopediaTest, ATowersLinesReadItsTowerFile) {
    // The tesla's first level: 0.8 a strike, a 1.5 s rhythm, a reach of 125, electricity; ground and
    // air.
    const std::string tesla = Encyclopedia::towerLevelsText("tesla");
    // The first line is the heading, so the first level lies between the first and the second line
    // break.
    const size_t second = tesla.find('\n') + 1;
    const std::string first = tesla.substr(second, tesla.find('\n', second) - second);
    // The strike rate is derived: a rhythm of 1.5 s makes 1 / 1.5 = 0.667 strikes a second, shown
    // as 0.7.
    for (const std::string& piece : {std::string(": 0.8 / 0.7/s / 125"), text("effect_electric")})
        EXPECT_NE(first.find(piece), std::string::npos) << first << " lacks " << piece;
    // The three towers stand for the three possible answers: both, air only and ground only.
    EXPECT_EQ(Encyclopedia::towerTargetsText("tesla"), text("tower_both"));
    EXPECT_EQ(Encyclopedia::towerTargetsText("flaregun"), text("tower_air"));
    EXPECT_EQ(Encyclopedia::towerTargetsText("laser"), text("tower_ground"));
    EXPECT_NE(Encyclopedia::towerLevelsText("nitrogen").find(text("effect_slow")), std::string::npos);
    EXPECT_EQ(Encyclopedia::towerLevelsText("nitrogen").find(text("effect_fire")), std::string::npos);
    EXPECT_NE(Encyclopedia::towerLevelsText("firegun").find(text("effect_fire")), std::string::npos);
}
