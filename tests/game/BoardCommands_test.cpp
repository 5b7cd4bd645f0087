// The player's commands as the board checks them: what each refuses (and that a refusal changes
// nothing), undo's time and hit limits, the early call of an announced wave and its bonus, and the
// targeting modes. Test level 91: level 90 with a third place and "timeline" left out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "game/WaveGenerator.h"

using tower_test::BaseTower;
using tower_test::TowerFixture;

namespace {

constexpr int kLevelExcluding = 91;

class BoardCommandsTest : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        fresh();
    }
    // The level anew, with 1000 to spend.
    void fresh() {
        board().clear();
        board().loadLevel(kLevelExcluding);
        board().setCommandObserver([this](const BattleCommand& c) { carriedOut.push_back(c.toText()); });
        counters()->setMoney(kScoreMoney, 1000, false);
        carriedOut.clear();
    }

    // The command as a log line would give it.
    bool command(const std::string& text, std::string* why = nullptr) {
        BattleCommand c;
        std::string error;
        EXPECT_TRUE(BattleCommand::parse(text, c, error)) << text << ": " << error;
        return board().execute(c, why);
    }
    WaveGenerator* waves() { return mlSinglton<WaveGenerator>::shared(); }

    std::vector<std::string> carriedOut;
};

TEST_F(BoardCommandsTest, ABuildIsRefusedForEveryBrokenRuleAndARefusalChangesNothing) {
    struct Case {
        const char* before;   // a command carried out first, or ""
        int money;
        const char* text;
        const char* why;      // the start of the reason
    };
    const Case cases[] = {
        {"", 1000, "build basetower 0", "the battle has not started"},
        {"start", 1000, "build basetower 3", "the level has no tower place 3"},
        {"start", 1000, "build nosuchkind 0", "there is no tower kind"},
        {"start", 1000, "build timeline 0", "a timeline cannot be built here"},   // the level's exclusion
        {"start", 99, "build basetower 0", "the money does not pay"},
        {"start", 1000, "upgrade 1", "no tower stands on place 1"},
        {"start", 1000, "sell 1", "no tower stands on place 1"},
        {"start", 1000, "target 1 last", "no tower stands on place 1"},
        {"start", 1000, "undo", "nothing to undo"},
        {"start", 1000, "resume", "the battle is not paused"},
        {"start", 1000, "start", "the battle has started already"},
        {"start", 1000, "speed 1", "the battle runs at that speed already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fresh();
        if (*c.before) {
            ASSERT_TRUE(command(c.before));
        }
        counters()->setMoney(kScoreMoney, c.money, false);
        carriedOut.clear();
        std::string why;
        EXPECT_FALSE(command(c.text, &why));
        EXPECT_EQ(why.compare(0, std::string(c.why).size(), c.why), 0) << why;
        EXPECT_EQ(money(), c.money);
        EXPECT_TRUE(board().getTowers().empty());
        EXPECT_TRUE(carriedOut.empty()) << "a refused command is not logged";
    }
}

TEST_F(BoardCommandsTest, BuildUpgradeAndSellActOnTheNumberedPlaceAndAreLogged) {
    ASSERT_TRUE(command("start"));
    ASSERT_TRUE(command("build basetower 2"));
    mlTower* tower = board().getTowerOnPlace(2);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getPosition(), Point(700, 300));
    EXPECT_EQ(money(), 900);

    std::string why;
    EXPECT_FALSE(command("build basetower 2", &why)) << "the place is taken";
    EXPECT_EQ(why, "a tower stands on place 2");
    ASSERT_TRUE(command("upgrade 2"));
    EXPECT_EQ(tower->getLevel(), 2);
    EXPECT_EQ(money(), 750);
    ASSERT_TRUE(command("sell 2"));
    EXPECT_EQ(board().getTowerOnPlace(2), nullptr);
    EXPECT_EQ(money(), 750 + 150);   // 60 % of the level-2 price
    ASSERT_TRUE(command("build basetower 2")) << "a sold tower's place is free again";
    EXPECT_EQ(carriedOut, (std::vector<std::string>{"start", "build basetower 2", "upgrade 2", "sell 2", "build basetower 2"}));
}

TEST_F(BoardCommandsTest, TowersCannotBeSoldInTheFirstLevel) {
    board().clear();
    board().loadLevel(0);
    counters()->setMoney(kScoreMoney, 1000, false);
    ASSERT_TRUE(command("start"));
    ASSERT_TRUE(command("build ackack 0"));
    std::string why;
    EXPECT_FALSE(command("sell 0", &why));
    EXPECT_EQ(why, "towers cannot be sold in this level");
    EXPECT_NE(board().getTowerOnPlace(0), nullptr);
}

TEST_F(BoardCommandsTest, UndoGivesTheWholePriceBackWithinFiveSecondsUntilAShotHits) {
    ASSERT_TRUE(command("start"));
    waves()->pause();   // no creeps of the level's waves come in the way

    // A build undone: the whole price back and the place free.
    ASSERT_TRUE(command("build basetower 0"));
    run(4.9f);
    EXPECT_EQ(board().undoablePlace(), 0);
    ASSERT_TRUE(command("undo"));
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(board().getTowerOnPlace(0), nullptr);
    EXPECT_EQ(board().getResults().spent, 0);
    std::string why;
    EXPECT_FALSE(command("undo", &why)) << "only the last build, once";

    // An upgrade undone: the level before and its price back.
    ASSERT_TRUE(command("build basetower 0"));
    ASSERT_TRUE(command("upgrade 0"));
    ASSERT_TRUE(command("undo"));
    EXPECT_EQ(board().getTowerOnPlace(0)->getLevel(), 1);
    EXPECT_FLOAT_EQ(board().getTowerOnPlace(0)->getDelayOneShoot(), 1.5f);
    EXPECT_EQ(money(), 900);

    // Too late.
    ASSERT_TRUE(command("upgrade 0"));
    run(5.1f);
    EXPECT_FALSE(command("undo", &why));
    EXPECT_EQ(why, "more than 5 s have passed");

    // A shot of the tower has hit.
    ASSERT_TRUE(command("build basetower 1"));
    mlTower* tower = board().getTowerOnPlace(1);
    board_test::TestCreep* target = sturdy("testwalker", Point(400, 500));
    target->applyDamage(tower);
    EXPECT_FALSE(command("undo", &why));
    EXPECT_EQ(why, "a shot of that tower has hit");
    EXPECT_EQ(board().getTowerOnPlace(1), tower);
    EXPECT_EQ(board().undoablePlace(), -1);
}

TEST_F(BoardCommandsTest, AWaveCanBeCalledOnlyWhileAnnouncedAndPaysForTheTimeLeft) {
    std::string why;
    EXPECT_FALSE(command("wave", &why)) << "before the battle starts";
    ASSERT_TRUE(command("start"));
    frame();   // the first wave is announced, 3 s before it comes
    ASSERT_TRUE(board().canCallWave());
    run(1.0f);
    const float left = waves()->getTimeToNextWave();
    ASSERT_GT(left, 1.9f);
    const int bonus = board().earlyCallBonus();
    EXPECT_EQ(bonus, int(std::ceil(left * GameBoard::kEarlyBonusPerSecond)));
    EXPECT_GT(bonus, 0);

    ASSERT_TRUE(command("pause"));
    EXPECT_FALSE(command("wave", &why)) << "not while paused";
    ASSERT_TRUE(command("resume"));

    ASSERT_TRUE(command("wave"));
    EXPECT_EQ(money(), 1000 + bonus);
    EXPECT_EQ(board().getEarlyBonus(), bonus);
    EXPECT_FALSE(board().canCallWave());
    EXPECT_FALSE(command("wave", &why)) << "the wave is on its way";
    EXPECT_EQ(why, "no wave is announced that could come now");
    // Its first creep comes one entry delay (1 s) later, not at the end of the announcement.
    run(1.05f);
    EXPECT_EQ(board().getCreeps().size(), 1u);
    EXPECT_EQ(board().getEarlyBonus(), bonus);
}

TEST_F(BoardCommandsTest, TargetingPicksTheFirstLastStrongestOrNearestCreepInRange) {
    ASSERT_TRUE(command("start"));
    waves()->pause();
    ASSERT_TRUE(command("build basetower 0"));   // at (100, 160), range 100
    mlTower* tower = board().getTowerOnPlace(0);
    // In creep-list order: far and weak, near and middling, strong, then one out of range.
    board_test::TestCreep* far = creep("testwalker", Point(100, 240));
    board_test::TestCreep* near = creep("testwalker", Point(110, 170));
    board_test::TestCreep* strong = creep("testwalker", Point(160, 200));
    board_test::TestCreep* out = creep("testwalker", Point(400, 400));
    far->setHealthCurrent(10);
    near->setHealthCurrent(50);
    strong->setHealthCurrent(90);
    out->setHealthCurrent(1000);

    struct Case {
        const char* mode;
        mlCreep* target;
    };
    const Case cases[] = {{"last", strong}, {"strongest", strong}, {"nearest", near}, {"first", far}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(command(std::string("target 0 ") + c.mode));
        tower->setTarget(nullptr);
        frame();
        EXPECT_EQ(tower->getTarget(), c.target);
    }
    std::string why;
    EXPECT_FALSE(command("target 0 first", &why)) << "the tower aims so already";
}

}  // namespace
