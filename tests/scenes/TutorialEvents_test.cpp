// The board's tutorial events: the first level's chain of steps as its level file has it, the
// build-menu lock of the first level (which the board enforces), the waves held while a step holds them, each step once per
// level load, and a level without tutorial.

#include <functional>

#include "TutorialFixture.h"
#include "game/mlCreep.h"

using namespace tutorial_test;

namespace {

// The order matters: locked() reports kinds in this order and the tests compare whole vectors, so
// expected lists must follow it too.
const std::vector<std::string> kLocked = {"ackack", "flaregun", "laser"};

// A level with a road, one wave of two walkers and the given tutorial steps.
std::string levelWith(const std::string& tutorial) {
    // The tutorial argument is pasted in unescaped, so it must be well-formed event elements or
    // empty. The raw string opens directly with the XML declaration because nothing may stand
    // before it in a document.
    return R"(<?xml version="1.0"?>
<map startscore="100" healths="20" star1="1" star2="2" star3="3">
	<routes>
		<route name="0" type="normal">
			<main><point x="0" y="100"/><point x="900" y="100"/></main>
			<left><point x="0" y="115"/><point x="900" y="115"/></left>
			<right><point x="0" y="85"/><point x="900" y="85"/></right>
		</route>
	</routes>
	<towerplaces><place x="100" y="160"/></towerplaces>
	<waves defaultdelayonewave="1">
		<wave routetype="normal" defaultname="testwalker" defaulthealthrate="1" defaultscore="10" defaultdelay="1" count="2"/>
	</waves>
	<tutorial>)" + tutorial + R"(</tutorial>
</map>
)";
}

// A wave that opens with the helicopter of the tutorial.
WaveInfo helicopterWave() {
    // The tests hand this wave straight to onStartWave(), which brings up the waverotorplanes step
    // where the level has one. The walkers in levelWith() would not do for that.
    WaveInfo wave;
    wave.type = RouteType::fly;
    wave.push(kCreepRotorplane1, 1.f, 30, RouteSubType::random, 0, 1.f);
    return wave;
}

}  // namespace

class TutorialEventsTest : public TutorialFixture {
protected:
    // The kinds of the first level's lock that the build menu shows as unavailable now.
    std::vector<std::string> locked() const {
        std::vector<std::string> kinds;
        for (const std::string& kind : kLocked)
            if (battle->menu.isExcluded(kind)) kinds.push_back(kind);
        return kinds;
    }
    // A walker on the road worth 10.
    mlCreep* walker() {
        // The road is the "normal" route of levelWith(), so a level with such a route has to be
        // loaded first.
        mlCreep* creep = board().createCreep("testwalker", RouteSubType::main, 0);
        creep->setCost(10);
        return creep;
    }
    void kill(mlCreep* creep) {
        // With the health at zero before the removal, the board pays out the creep's cost; the
        // test that starts from 140 coins depends on that.
        creep->setHealthCurrent(0);
        board().removeCreep(creep);
    }
};

TEST_F(TutorialEventsTest, TheFirstLevelLeadsThePlayerFromStepToStepAsItsLevelFileSays) {
    board().loadLevel(0);
    // The node only stands in for a chosen tower place. RefPtr keeps it and the stub towers alive
    // while frames run, as the test gives them no parent.
    platform::RefPtr<platform::Node> place = platform::Node::create();
    platform::RefPtr<StubTower> ackack = StubTower::create("ackack", 1, 5);
    platform::RefPtr<StubTower> laser = StubTower::create("laser", 1, 5);
    platform::RefPtr<StubTower> flaregun = StubTower::create("flaregun", 1, 5);
    auto upgrade = [&](StubTower* tower, int level) {
        // The level is set before the board is told, so the board finds the new level on the
        // tower: going to 2 leaves the ackack step open, going to 3 closes it.
        tower->setLevel(level);
        board().tut_onUpgradeTower(tower);
    };

    // One step of the chain: what opens it, what must hold while it is open, an action that must
    // leave it open and the one that closes it.
    struct Row {
        std::function<void()> raise;          // what brings the step up (empty: the step before it)
        const char* shown;
        std::vector<std::string> locked;      // kinds the build menu holds back while it is open
        bool wavesRunning;
        std::function<void()> doesNotClose;   // a near miss
        std::function<void()> closes;
    };
    // The rows run in order on one loaded level and build on each other, so none can be moved or
    // run alone. Where raise is empty, closing the row above must open the step. After startwave
    // nothing follows at once: 149 coins leave it open, a tap closes it, and only 150 coins bring
    // up collectgold150.
    const std::vector<Row> chain = {
        {[&] { board().startGame(); }, "startgame", kLocked, false,
         [&] { tapOpenStep(); }, [&] { board().tut_onSelectTowerPlace(place); }},
        {{}, "selectplace", {"flaregun", "laser"}, false,
         [&] { tapOpenStep(); }, [&] { board().tut_onBuildTower(ackack); }},
        {{}, "selectackack", kLocked, false,
         [&] { upgrade(ackack, 2); }, [&] { upgrade(ackack, 3); }},
        {{}, "startwave", kLocked, true,
         [&] { board().tut_onColectMoney(149); }, [&] { tapOpenStep(); }},
        {[&] { board().tut_onColectMoney(150); }, "collectgold150", {"ackack", "flaregun"}, false,
         [&] { tapOpenStep(); }, [&] { board().tut_onBuildTower(laser); }},
        {{}, "buylaser", kLocked, true,
         [&] { upgrade(laser, 2); }, [&] { upgrade(laser, 3); }},
        {{}, "upglaser", kLocked, true,
         [&] { board().tut_onSelectTowerPlace(place); }, [&] { tapOpenStep(); }},
        {[&] { board().onStartWave(helicopterWave()); }, "waverotorplanes", kLocked, false,
         [&] { board().tut_onBuildTower(ackack); }, [&] { tapOpenStep(); }},
        {{}, "buyflaregun", {"ackack", "laser"}, false,
         [&] { board().tut_onSelectTower(ackack); }, [&] { board().tut_onSelectTower(flaregun); }},
        {{}, "upgflaregun", kLocked, false,
         [&] { upgrade(flaregun, 4); }, [&] { upgrade(flaregun, 5); }},
        {[&] { board().onFinishGame(); }, "finishgame", kLocked, true,
         [&] { board().tut_onBuildTower(flaregun); }, [&] { tapOpenStep(); }},
    };

    for (const Row& row : chain) {
        SCOPED_TRACE(row.shown);
        if (row.raise) row.raise();
        EXPECT_EQ(openEvent(), row.shown);
        // Stops the test if the step is not on screen, because the next line uses the manager's
        // current event.
        ASSERT_EQ(stepsOnScreen(), std::vector<std::string>{row.shown});
        EXPECT_EQ(manager()->getCurrentEvent()->getLocalZOrder(), 9999999);
        EXPECT_EQ(locked(), row.locked);
        // The board itself refuses what the menu holds back, whatever asks for it (until the
        // battle is over and refuses every build).
        for (const std::string& kind : board().isGameFinished() ? std::vector<std::string>() : row.locked) {
            std::string why;
            // The command must fail and also give its reason, so the refusal is known to come from
            // the lock and not from, say, a lack of money.
            EXPECT_FALSE(board().execute(BattleCommand::build(kind, 0), &why)) << kind;
            EXPECT_EQ(why, "a " + kind + " cannot be built here now");
        }
        EXPECT_EQ(waves()->isRunning(), row.wavesRunning);
        seconds(0.6f);

        row.doesNotClose();
        // Gives a step that closed by mistake the time to finish closing; without the wait
        // openEvent() could still name it.
        afterClose();
        EXPECT_EQ(openEvent(), row.shown) << "the near miss closed it";
        row.closes();
        afterClose();
        // Only says that this step is gone. Which one took its place is checked at the top of the
        // next round, or after the loop for the last row.
        EXPECT_NE(openEvent(), row.shown);
    }
    EXPECT_TRUE(stepsOnScreen().empty());
    EXPECT_EQ(battle->startGames, 1) << "the first level's battle starts with its first step";
    // The three stubs were created with the same numbers, so the differing limits of 3, 4 and 5
    // come from the steps they went through.
    EXPECT_EQ(ackack->getMaxLevel(), 3) << "the gun of the first steps stops at level 3";
    EXPECT_EQ(laser->getMaxLevel(), 4);
    EXPECT_EQ(flaregun->getMaxLevel(), 5);
}

TEST_F(TutorialEventsTest, EachStepShowsOncePerLevelLoad) {
    board().loadLevel(0);
    ASSERT_TRUE(board().dispatchEvent("collectgold150"));
    board().tut_onColectMoney(200);   // every later kill raises it again
    EXPECT_EQ(stepsOnScreen(), std::vector<std::string>{"collectgold150"});
    // Closed directly, since a tap does not close this step; the chain test uses a tap as its near
    // miss.
    manager()->getCurrentEvent()->close(nullptr);
    afterClose();
    // 300 coins are again past the 150 mark, so this would reopen collectgold150 if the board did
    // not remember that it has been shown.
    board().tut_onColectMoney(300);
    EXPECT_EQ(stepsOnScreen(), std::vector<std::string>{"buylaser"}) << "only the step that follows it";
    EXPECT_FALSE(board().dispatchEvent("collectgold150"));

    board().loadLevel(0);
    EXPECT_TRUE(board().dispatchEvent("collectgold150")) << "a new load brings the step back";
}

TEST_F(TutorialEventsTest, ALevelWithoutTutorialStartsItsWavesAtOnceAndShowsNothing) {
    // The eleven steps of the first level's chain, and failedgame.
    const char* events[] = {"startgame", "selectplace", "selectackack", "startwave", "collectgold150", "buylaser",
                            "upglaser", "waverotorplanes", "buyflaregun", "upgflaregun", "finishgame", "failedgame"};
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "a level without a tutorial element" : "the first level with no tutorial in the game");
        if (!installed) {
            // A board made while no maker is named has no tutorial at all.
            board().clear();
            // The old scene goes before the maker is cleared, and the maker is cleared before the
            // new scene is built, because the new board must come into being without one. The
            // fixture's battle pointer is refilled at once, since the code below goes on using it.
            director()->reset();
            delete battle;
            ITutorialManager::setMaker(nullptr);
            battle = new TutorialScene();
        }
        writeLevel(7, levelWith(""));
        board().loadLevel(installed ? 7 : 0);
        // Paused first, so that finding the waves running afterwards proves that startGame() set
        // them going.
        waves()->pause();
        board().startGame();
        EXPECT_TRUE(waves()->isRunning());
        EXPECT_EQ(battle->startGames, 1);
        for (const char* event : events) EXPECT_FALSE(board().dispatchEvent(event)) << event;
        board().tut_onColectMoney(500);
        board().onStartWave(helicopterWave());
        EXPECT_TRUE(stepsOnScreen().empty());
        EXPECT_TRUE(waves()->isRunning());
        EXPECT_TRUE(battle->menu.excluded.empty());
    }
}

TEST_F(TutorialEventsTest, OnlyTheFirstLevelLocksTowersAndElsewhereTheStartStepStartsTheWavesWhenClosed) {
    // closed="true" marks a step that a tap closes. The first level's own start step ignores taps,
    // as the chain test shows.
    const std::string steps = R"(<event event="startgame" text="tutorial_startgame" closed="true"/>
                                 <event event="selectplace" text="tutorial_selectplace" closed="true"/>)";
    writeLevel(3, levelWith(steps));
    board().loadLevel(3);
    board().startGame();
    EXPECT_EQ(stepsOnScreen(), std::vector<std::string>{"startgame"});
    EXPECT_FALSE(waves()->isRunning());
    EXPECT_EQ(battle->startGames, 1);
    seconds(0.6f);

    tapOpenStep();
    afterClose();
    EXPECT_TRUE(waves()->isRunning());
    // The count goes from 1 to 2: startGame() reports a start once, and closing the start step
    // reports it again. On the first level the whole chain leaves it at 1.
    EXPECT_EQ(battle->startGames, 2);
    EXPECT_TRUE(stepsOnScreen().empty()) << "the first level's next step belongs to the first level";
    EXPECT_TRUE(battle->menu.excluded.empty());
}

TEST_F(TutorialEventsTest, AStepThatHoldsTheWavesKeepsThemHeldUntilTheChainLetsThemGo) {
    // One action and the state expected right after it; an empty open means that no step is
    // showing.
    struct Move {
        const char* what;
        std::function<void()> act;
        const char* open;   // the step open afterwards
        bool running;
    };
    struct Case {
        const char* what;
        int level;
        std::string steps;
        std::vector<Move> moves;
    };
    // Filled in by the first case's start move and used by its later moves, which is why the
    // lambdas capture by reference and the moves must run in order.
    mlCreep* first = nullptr;
    mlCreep* second = nullptr;
    platform::RefPtr<StubTower> laser = StubTower::create("laser", 1, 5);
    const std::string collect = R"(<event event="collectgold150" text="tutorial_collectgold150"/>
                                   <event event="buylaser" text="tutorial_buylaser"/>)";
    // Kept apart from the flaregun steps so that one case can have the helicopter step alone.
    // There a tap must release the waves, while with the flaregun steps present they stay held
    // until the last one closes.
    const std::string helicopters = R"(<event event="waverotorplanes" text="tutorial_waverotorplanes" closed="true"/>)";
    const std::string flareguns = R"(<event event="buyflaregun" text="tutorial_buyflaregun" closed="true"/>
                                     <event event="upgflaregun" text="tutorial_upgflaregun" closed="true"/>)";
    // In the first case 140 coins and a kill worth 10 make 150, which opens collectgold150 and
    // holds the waves. The second kill empties the field and brings 160, yet the waves must stay
    // held until the laser is built.
    const std::vector<Case> cases = {
        {"150 coins with creeps left on the field", 5, collect,
         {{"start", [&] { board().startGame(); first = walker(); second = walker(); }, "", true},
          {"a kill brings 150", [&] { counters()->setMoney(kScoreMoney, 140, false); kill(first); }, "collectgold150", false},
          {"the field clears", [&] { kill(second); }, "collectgold150", false},
          {"the laser is built", [&] { board().tut_onBuildTower(laser); }, "buylaser", true}}},
        {"the helicopter steps", 5, helicopters + flareguns,
         {{"start", [&] { board().startGame(); }, "", true},
          {"the helicopters come", [&] { board().onStartWave(helicopterWave()); }, "waverotorplanes", false},
          {"tap", [&] { tapOpenStep(); }, "buyflaregun", false},
          {"tap", [&] { tapOpenStep(); }, "upgflaregun", false},
          {"tap", [&] { tapOpenStep(); }, "", true}}},
        {"a helicopter step without the steps after it", 5, helicopters,
         {{"start", [&] { board().startGame(); }, "", true},
          {"the helicopters come", [&] { board().onStartWave(helicopterWave()); }, "waverotorplanes", false},
          {"tap", [&] { tapOpenStep(); }, "", true}}},
        {"the first level's start step without the steps after it", 0,
         R"(<event event="startgame" text="tutorial_startgame" closed="true"/>)",
         {{"start", [&] { board().startGame(); }, "startgame", false},
          {"tap", [&] { tapOpenStep(); }, "", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before loading, for level 0 as well, so the last case plays a first level that
        // has only a start step.
        writeLevel(c.level, levelWith(c.steps));
        board().loadLevel(c.level);
        for (const Move& m : c.moves) {
            SCOPED_TRACE(m.what);
            m.act();
            afterClose();
            EXPECT_EQ(openEvent(), m.open);
            EXPECT_EQ(waves()->isRunning(), m.running);
        }
        board().clear();
        // A case can end with its step still open, as the first does with buylaser. The manager
        // forgets the step before its node is removed, and the next case begins with none showing.
        manager()->setCurrentEvent(nullptr);
        battle->getInterfaceNode()->removeAllChildren();
    }
}
