// The creep cards: the first time a kind enters the battle pauses on its card, once ever, through
// a logged command; the card tells the creep's figures; headless runs never open one.
#include <gtest/gtest.h>

#include <string>

#include "WindowsFixture.h"
#include "game/mlCreep.h"
#include "game/mlCreepFactory.h"
#include "scenes/BattleRecorder.h"
#include "scenes/CreepCard.h"
#include "scenes/GameGS.h"
#include "scenes/GamePauseGS.h"
#include "scenes/TowerInfo.h"
#include "support/Language.h"
#include "support/UserData.h"

using namespace windows_test;
using platform::Scene;

namespace {

// Runs battles above the fixture's bottom scene and reads the outcome from outside: the pause
// screen on top, the board's state and the recorder's log.
class CreepCardTest : public WindowsFixture {
protected:
    void TearDown() override {
        // The card rule is static and would carry over into later tests, so it goes back to Auto
        // even when a test changed it.
        GameGS::setCreepCardRule(GameGS::CardRule::Auto);
        WindowsFixture::TearDown();
    }
    // Level 2's battle over the bottom scene, started.
    GameGS* startBattle() {
        // The scene is created first because getInstance is then asked for the battle inside it.
        // The level is loaded before the scene is shown, and the start command is given only once
        // the scene has run two frames.
        Scene* scene = GameGS::createScene();
        GameGS* battle = GameGS::getInstance();
        battle->getGameBoard()->loadLevel(2);
        director()->pushScene(scene);
        frames(2);
        EXPECT_TRUE(battle->getGameBoard()->execute(BattleCommand::start()));
        frames(1);
        return battle;
    }
    // Gives null unless the first child of the running scene is a pause screen, so it can be
    // polled every frame while screens come and go.
    static GamePauseGS* pauseScreen() {
        Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<GamePauseGS*>(running->getChildren().front());
    }
    // Steps frames until `done` or the limit; true when done.
    template <class F>
    static bool framesUntil(F done, int limit = 45 * 90) {
        // The default limit is 4050 frames, 90 s at 45 frames a second. The condition is tested
        // before each frame and once more after the last, so a condition that already holds steps
        // nothing.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Searches from the end of the log and skips events that are not commands; the result is empty
    // when no command was logged.
    static std::string lastCommand(GameGS* battle) {
        const BattleLog& log = battle->getRecorder()->getLog();
        for (auto e = log.events.rbegin(); e != log.events.rend(); ++e)
            if (e->kind == BattleLog::Event::Kind::Command) return e->command.toText();
        return "";
    }
};

}  // namespace

TEST_F(CreepCardTest, AKindsFirstEntryPausesOnItsCardOnceAndTheLogKeepsThePause) {
    // Set before the battle starts, because under Auto a headless run opens no cards.
    GameGS::setCreepCardRule(GameGS::CardRule::On);
    GameGS* battle = startBattle();
    GameBoard* board = battle->getGameBoard();
    ASSERT_TRUE(framesUntil([&] { return !board->getCreeps().empty(); }));
    const std::string kind = board->getCreeps().front()->getName();
    // Kept as a pointer, so that the search further down can leave this creep out when it looks
    // for others of its kind.
    const mlCreep* first = board->getCreeps().front();
    // The card has to follow the creep's entry within 10 frames; a longer wait could take a later
    // event for it.
    ASSERT_TRUE(framesUntil([&] { return pauseScreen() != nullptr; }, 10));
    EXPECT_TRUE(board->isPaused());
    GamePauseGS* pause = pauseScreen();
    ASSERT_NE(pause->getCard(), nullptr);
    EXPECT_EQ(pause->getCard()->getNameLabel()->getString(), text("creep_" + kind));
    EXPECT_TRUE(UserData::creep_isSeen(kind));
    EXPECT_EQ(lastCommand(battle), "pause card " + kind);
    // The card tells of the creep that came: its health in this wave and its reward.
    const CreepCard::Figures met = battle->metFigures(kind);
    EXPECT_FLOAT_EQ(met.health, first->getHealthTotal());
    // The reward on the card is a whole number, so the fraction of the creep's cost is cut off
    // before comparing.
    EXPECT_EQ(met.rewardHigh, int(first->getCost()));
    auto* lines = dynamic_cast<platform::LabelBMFont*>(pause->getCard()->getChildByName("lines"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getString(), CreepCard::linesText(met));

    // The battle stands still under the card, from the step of the pause on.
    const double time = battle->getBattleTime();
    const Point where = board->getCreeps().front()->getPosition();
    // Two seconds of frames pass under the card. The time and position noted before must then be
    // exactly equal, not merely near.
    frames(90);
    EXPECT_EQ(battle->getBattleTime(), time);

    // Closing the card resumes, by a logged command.
    pause->getCard()->close(nullptr);
    // The screen is looked up anew each frame, because `pause` points to the screen that is
    // closing and should not be used after this.
    ASSERT_TRUE(framesUntil([&] { return pauseScreen() == nullptr; }, 90));
    EXPECT_FALSE(board->isPaused());
    EXPECT_EQ(lastCommand(battle), "resume");
    EXPECT_EQ(board->getCreeps().front()->getPosition(), where) << "nothing moved under the card";

    // More of the same kind come without a card; a card never opens twice for a kind.
    const size_t commands = battle->getRecorder()->getLog().events.size();
    // `more` serves as a flag: the condition adds to it, and the wait ends at the first frame that
    // finds another creep of the kind.
    int more = 0;
    framesUntil([&] {
        for (const mlCreep* c : board->getCreeps())
            if (c != first && c->getName() == kind) ++more;
        return more > 0 || board->isPaused();
    });
    EXPECT_GT(more, 0);
    // Another kind's card may be what stopped the wait. That is fine as long as the pause does not
    // name the kind already shown.
    if (board->isPaused()) {
        EXPECT_NE(lastCommand(battle), "pause card " + kind);
    }
    // Goes through only the events logged after the resume, since the kind's one rightful pause
    // lies before index `commands`.
    for (size_t i = commands; i < battle->getRecorder()->getLog().events.size(); ++i)
        EXPECT_NE(battle->getRecorder()->getLog().events[i].command.toText(), "pause card " + kind);
}

TEST_F(CreepCardTest, AKindSeenBeforeAndAHeadlessRunOpenNoCard) {
    struct Case {
        const char* what;
        GameGS::CardRule rule;
        bool seenBefore;
    } cases[] = {{"headless", GameGS::CardRule::Auto, false},
                 {"seen in an earlier battle", GameGS::CardRule::On, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty director and a new bottom scene, so no screen of the case
        // before can be mistaken for a pause.
        director()->reset();
        director()->runWithScene(bottom = Scene::create());
        GameGS::setCreepCardRule(c.rule);
        GameGS* battle = startBattle();
        GameBoard* board = battle->getGameBoard();
        if (c.seenBefore)
            for (const auto& kind : {"infantry", "infantrysecond", "car0", "car1", "marine", "tank0", "rotorplane0"})
                UserData::creep_setSeen(kind);
        ASSERT_TRUE(framesUntil([&] { return !board->getCreeps().empty(); }));
        if (c.seenBefore) {
            // Guards the list above: if level 2 opened with a kind that is not in it, the case
            // would prove nothing.
            ASSERT_TRUE(UserData::creep_isSeen(board->getCreeps().front()->getName()));
        }
        // A second is ample, as the test above expects a card within 10 frames of the entry.
        frames(45);
        EXPECT_EQ(pauseScreen(), nullptr);
        EXPECT_FALSE(board->isPaused());
        EXPECT_TRUE(battle->getPendingCards().empty());
        if (!c.seenBefore) {
            // A creep that came without a card stays unseen, so a headless run does not use up the
            // card of a later battle.
            EXPECT_FALSE(UserData::creep_isSeen(board->getCreeps().front()->getName()));
        }
    }
}

TEST_F(CreepCardTest, TheCardsLinesSayWhatTheCatalogueSays) {
    // tank1: armour, resists fire and ice, weak to electricity; plane: flies.
    const CreepCard::Figures tank = CreepCard::catalogueFigures("tank1");
    // The expected health is read from the same catalogue, so the test holds when the figures are
    // rebalanced.
    mlCreepFactory* catalogue = mlSinglton<mlCreepFactory>::shared();
    EXPECT_FLOAT_EQ(tank.health, strToFloat(catalogue->getParam("tank1", "health")));
    EXPECT_FALSE(tank.air);
    EXPECT_GT(tank.armour, 0.f);
    const std::string resist = CreepCard::resistText(tank);
    EXPECT_NE(resist.find(text("effect_fire")), std::string::npos) << resist;
    EXPECT_NE(resist.find(text("effect_electric")), std::string::npos) << resist;
    // Both effects are in the text whichever way round they stand; only comparing their positions
    // shows the order.
    EXPECT_LT(resist.find(text("effect_fire")), resist.find(text("effect_electric"))) << "resists first, then weak";
    EXPECT_NE(CreepCard::linesText(CreepCard::catalogueFigures("plane")).find(text("card_air")), std::string::npos);
    CreepCard::Figures plain;
    EXPECT_EQ(CreepCard::resistText(plain), text("card_no_resists"));
    int low = 0, high = 0;
    CreepCard::rewardsInLevels("infantry", low, high);
    EXPECT_GT(low, 0);
    EXPECT_GE(high, low);
    // `low` and `high` still hold the infantry's rewards here, so a zero shows that an unknown
    // kind overwrites them and does not leave old values behind.
    CreepCard::rewardsInLevels("nothing", low, high);
    EXPECT_EQ(high, 0);
    for (const char* kind : {"infantry", "rotorplane1", "plane", "tank2", "car2"})
        EXPECT_FALSE(CreepCard::pictureFrame(kind).empty()) << kind;
}
