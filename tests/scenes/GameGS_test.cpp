#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/LabelBMFont.h"
#include "platform/MenuItem.h"
#include "platform/RenderTexture.h"
#include "platform/Scheduler.h"
#include "platform/Sprite.h"
#include "scenes/Fragment.h"
#include "scenes/WaveAnnouncer.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/resources.h"

using namespace battle_test;
using platform::Node;

namespace {

// The field of the touch rules (tests/data/scenarios/ini/maps/map910.xml): places A (200, 300),
// B (260, 300) and C (600, 600); a fourth at (210, 300) answers at A's point and is not made.
constexpr int kTouchField = 910;
const Point kPlaceA(200, 300), kPlaceC(600, 600);
const Point kGround(500, 500);

// A unit with a body 40 units square about its position, tagged as a tower.
class TestTower : public mlObject {
public:
    // The unit is autoreleased, so it has to be handed to the battle before the frame ends or it
    // goes away. With the anchor in the middle, a unit at (400, 500) covers x from 380 to 420.
    static TestTower* create(const Point& at) {
        auto* unit = new TestTower();
        unit->setContentSize(platform::Size(40, 40));
        unit->setAnchorPoint(Point(0.5f, 0.5f));
        unit->setPosition(at);
        unit->setTag(kTagTower);
        unit->autorelease();
        return unit;
    }
};

class GameGSTest : public BattleSceneFixture {};

}  // namespace

TEST_F(GameGSTest, TheFirstTapOnlyStartsTheBattle) {
    RecordingBattle* battle = RecordingBattle::run(kTouchField);
    ASSERT_EQ(GameGS::getInstance(), battle);
    EXPECT_EQ(IGameScene::getInstance(), battle);
    EXPECT_FALSE(battle->getEnabled());
    EXPECT_FALSE(battle->isStarted());
    ASSERT_NE(battle->getInterfaceNode()->getChildByTag(GameGS::kTagPredelayLabel), nullptr);
    ASSERT_EQ(battle->getTowerPlaces().size(), 3u);

    // Nothing moves before the first tap.
    frames(90);
    EXPECT_EQ(battle->getBattleTime(), 0.0);

    // The starting tap lands on place A on purpose: it would select the place if it were not used
    // up by the start, so the empty selection and click list below carry meaning.
    tap(kPlaceA);
    EXPECT_TRUE(battle->isStarted());
    EXPECT_TRUE(battle->getEnabled());
    EXPECT_EQ(battle->getInterfaceNode()->getChildByTag(GameGS::kTagPredelayLabel), nullptr);
    EXPECT_EQ(battle->getSelectedTowerPlaces(), nullptr);
    EXPECT_TRUE(battle->placeClicks.empty());

    // 45 frames add up to one second of battle time; the tolerance absorbs the rounding of the
    // summed frame steps. The same tap as before now reaches the place.
    frames(45);
    EXPECT_NEAR(battle->getBattleTime(), 1.0, 1e-4);
    tap(kPlaceA);
    EXPECT_EQ(battle->placeClicks, std::vector<Towerplace*>{battle->getTowerPlaces()[0]});
    EXPECT_EQ(battle->getSelectedTowerPlaces(), battle->getTowerPlaces()[0]);
}

// The radius is 50 and excludes its edge: (200, 350) is 50 from A and finds nothing, (200, 349) is
// 49 away and finds A. At (235, 300) A is 35 away and B 25, so B wins; at (230, 300) both are 30
// away and A, made first, is kept.
TEST_F(GameGSTest, ATapChoosesTheNearestPlaceWithinItsRadiusAndTheEarlierOneAtEqualDistance) {
    RecordingBattle* battle = startBattle(kTouchField);
    const std::vector<Towerplace*> places = battle->getTowerPlaces();
    struct Case {
        Point at;
        int place;   // index in creation order, -1 for none
    } cases[] = {
        {Point(230, 300), 0},   // 30 from A and from B
        {Point(235, 300), 1},   // nearer B
        {kPlaceA, 0},
        {Point(200, 350), -1},  // exactly 50 from A: outside
        {Point(200, 349), 0},
        {Point(600, 560), 2},
        {kGround, -1},
    };
    for (const Case& c : cases) {
        // The click list grows with each tap, so it is emptied to compare this case alone. The
        // selection is not cleared: a tap on empty ground has to clear it by itself.
        battle->placeClicks.clear();
        tap(c.at);
        Towerplace* expected = c.place < 0 ? nullptr : places[size_t(c.place)];
        EXPECT_EQ(battle->getTowerPlaceIndex(c.at), c.place) << c.at.x << "," << c.at.y;
        EXPECT_EQ(battle->getSelectedTowerPlaces(), expected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(battle->placeClicks, c.place < 0 ? std::vector<Towerplace*>{} : std::vector<Towerplace*>{expected})
            << c.at.x << "," << c.at.y;
    }
}

// Clicking and marking follow different rules. The distance between finger down and finger up
// decides whether there is a click, while the selection follows the point where the finger is
// lifted, however far it came.
TEST_F(GameGSTest, ADragOfTenOrMoreClicksNothingButStillMarksThePlaceAtItsEnd) {
    RecordingBattle* battle = startBattle(kTouchField);
    Towerplace* a = battle->getTowerPlaces()[0];
    struct Case {
        Point from;
        bool click;
    } cases[] = {
        {Point(200, 291), true},    // 9 units: a tap
        {Point(200, 290), false},   // 10 units: a drag
        {kGround, false},
    };
    for (const Case& c : cases) {
        battle->placeClicks.clear();
        // Without this tap the selection of the previous case would remain, and the last check
        // would pass even if the drag marked nothing.
        tap(kGround);   // nothing selected
        ASSERT_EQ(battle->getSelectedTowerPlaces(), nullptr);
        touch(c.from, kPlaceA);
        EXPECT_EQ(battle->placeClicks.size(), c.click ? 1u : 0u) << c.from.y;
        EXPECT_EQ(battle->getSelectedTowerPlaces(), a) << c.from.y;
    }
}

// The drag limit shrinks with the design scale, from 10 units to 5. A move of 4.5 is still a click
// and a move of 5 is not; both values are exact in a float, so the edge is tested without
// rounding.
TEST_F(GameGSTest, AtHalfSizeADragIsHalfAsLong) {
    // Scale and resolution are set before the battle is built, and place A is then expected at
    // (100, 150) instead of (200, 300).
    DesignScale = 0.5f;
    director()->setDesignResolutionSize(683.f, 384.f);
    RecordingBattle* battle = startBattle(kTouchField);
    const Point a = kPlaceA * 0.5f;
    for (float moved : {4.5f, 5.f}) {
        battle->placeClicks.clear();
        touch(a - Point(0, moved), a);
        EXPECT_EQ(battle->placeClicks.size(), moved < 5 ? 1u : 0u) << moved;
    }
}

TEST_F(GameGSTest, TheChosenPlacePulsesUntilAnotherTapTakesTheChoiceAway) {
    RecordingBattle* battle = startBattle(kTouchField);
    Towerplace* a = battle->getTowerPlaces()[0];
    Towerplace* c = battle->getTowerPlaces()[2];

    tap(kPlaceA);
    // 11 frames are about 0.24 seconds, by which time the pulse has grown the place by more than a
    // tenth.
    frames(11);   // a quarter second into the pulse
    EXPECT_GT(a->getScale(), 1.1f);
    tap(kPlaceC);
    EXPECT_EQ(battle->getSelectedTowerPlaces(), c);
    // Losing the choice must both stop the pulse and put the scale back. Stopping the action alone
    // would leave the place at whatever size it had reached.
    EXPECT_EQ(a->getScale(), 1.f);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(c->getNumberOfRunningActions(), 1u);

    tap(kGround);
    EXPECT_EQ(battle->getSelectedTowerPlaces(), nullptr);
    EXPECT_EQ(c->getNumberOfRunningActions(), 0u);

    // Building on a place takes it off the field and clears the choice.
    tap(kPlaceA);
    // From here on the test works with the position and no longer with the pointer, because the
    // field has given the place up.
    battle->eraseTowerPlace(a);
    EXPECT_EQ(battle->getTowerPlaces().size(), 2u);
    EXPECT_EQ(battle->getSelectedTowerPlaces(), nullptr);
    EXPECT_EQ(battle->getTowerPlaceIndex(kPlaceA), -1);
    // A place comes back where none answers, and not twice.
    EXPECT_NE(battle->addTowerPlace(kPlaceA), nullptr);
    // (220, 300) is 20 from the place just put back, so that place answers there and a null comes
    // back instead of a second one. The call before it succeeds because B, 60 away, does not reach
    // A's point.
    EXPECT_EQ(battle->addTowerPlace(kPlaceA + Point(20, 0)), nullptr);
    EXPECT_EQ(battle->getTowerPlaces().size(), 3u);
}

// The unit under the finger is looked up at down and again at up, and a click needs both to agree.
// Comparing positions would not do, since units move while the finger rests.
TEST_F(GameGSTest, AUnitIsChosenOnlyWhenTheSameOneWasUnderTheFingerAtDownAndUp) {
    RecordingBattle* battle = startBattle(kTouchField);
    TestTower* first = TestTower::create(Point(400, 500));
    TestTower* second = TestTower::create(Point(800, 300));
    TestTower* overlapping = TestTower::create(Point(412, 500));
    for (TestTower* unit : {first, second, overlapping}) battle->addObject(unit, 20);

    // Where two bodies overlap the nearer position wins.
    EXPECT_EQ(battle->getObjectInLocation(Point(400, 500)), first);
    // Both bodies cover (408, 500). The first unit is 8 away and the overlapping one 4, so the
    // latter wins; at (400, 500) the distances are 0 and 12.
    EXPECT_EQ(battle->getObjectInLocation(Point(408, 500)), overlapping);
    EXPECT_EQ(battle->getObjectInLocation(kGround), nullptr);

    tap(Point(398, 500));
    EXPECT_EQ(battle->objectClicks, std::vector<mlObject*>{first});

    // The finger stays where it is while another unit comes under it.
    battle->objectClicks.clear();
    input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Began, 1, Point(800, 300));
    // The two units change roles between down and up: the second was pressed, but the first is
    // there at release. Their new positions are also used by the two-finger step below.
    second->setPosition(Point(100, 700));
    first->setPosition(Point(800, 300));
    input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Ended, 1, Point(800, 300));
    EXPECT_TRUE(battle->objectClicks.empty());

    // Two fingers of one event are resolved each on its own.
    input()->dispatchTouches(platform::EventDispatcher::TouchPhase::Began, {{1, Point(800, 300)}, {2, Point(100, 700)}});
    input()->dispatchTouches(platform::EventDispatcher::TouchPhase::Ended, {{1, Point(800, 300)}, {2, Point(100, 700)}});
    // The clicks come in the order of the touches in the event, finger 1 before finger 2.
    EXPECT_EQ(battle->objectClicks, (std::vector<mlObject*>{first, second}));
}

TEST_F(GameGSTest, DecorationsAreMadeFromTheirElementNamesAndGoToTheirDepths) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<d><stone3 x='10' y='20' z='1'/><tree2 x='30' y='40' z='10'/><wall/>"
                                "<nosuchthing x='1'/></d>"));
    // The depth returned is 15 for pictures and 40 for trees, not the z written in the element. An
    // element without a number, such as wall, yields the name wall0.
    struct Case {
        const char* element;
        const char* name;   // "" when nothing is made
        int z;
    } cases[] = {{"stone3", "stone3", 15}, {"tree2", "tree2", 40}, {"wall", "wall0", 15}, {"nosuchthing", "", 15}};
    for (const Case& c : cases) {
        Node* node = nullptr;
        std::string name = "";
        // Starting from -1 shows that the depth is written even for an unknown kind, which gets 15
        // while its node stays null and its name empty.
        int z = -1;
        GameGS::createDecorFromXmlNode(doc.first_child().child(c.element), &node, name, z);
        EXPECT_EQ(name, c.name) << c.element;
        EXPECT_EQ(z, c.z) << c.element;
        EXPECT_EQ(node != nullptr, *c.name != 0) << c.element;
    }
    Node* tree = nullptr;
    std::string name;
    int z = 0;
    GameGS::createDecorFromXmlNode(doc.first_child().child("tree2"), &tree, name, z);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getPosition(), Point(30, 40));
    // The number of sprites in a tree varies between three and four, so the checks below hold for
    // whichever number was made.
    EXPECT_TRUE(tree->getChildrenCount() == 3 || tree->getChildrenCount() == 4);
    for (Node* sprite : tree->getChildren()) {
        EXPECT_LE(std::abs(sprite->getPositionX()), 20.f);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);   // the sway
    }

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The out pointer must be null on entry. Passing one that already holds a node trips the
    // check, which keeps a node from being overwritten.
    Node* taken = tree;
    EXPECT_DEATH(GameGS::createDecorFromXmlNode(doc.first_child().child("wall"), &taken, name, z),
                 support_test::checkMessage("outNode && !*outNode"));

    // In a level: the first tree joins the tree layer at 41, later ones the field at 42, 43; the
    // pictures stand at 15, and a kind without a picture is left out.
    RecordingBattle* battle = RecordingBattle::run(kTouchField);
    Node* layer = battle->getObjectLayer();
    Node* trees = layer->getChildByTag(GameGS::kTagTreeLayer);
    ASSERT_NE(trees, nullptr);
    EXPECT_EQ(trees->getLocalZOrder(), 40);
    ASSERT_EQ(trees->getChildrenCount(), 1u);
    EXPECT_EQ(trees->getChildren()[0]->getLocalZOrder(), 41);
    std::vector<int> depths;
    // The tree at 41 is a child of the tree layer, so it is missing from this list. What remains
    // is two pictures at 15 and the two later trees.
    for (Node* child : layer->getChildren())
        if (child != trees && !dynamic_cast<Towerplace*>(child)) depths.push_back(child->getLocalZOrder());
    EXPECT_EQ(depths, (std::vector<int>{15, 15, 42, 43}));
}

TEST_F(GameGSTest, TheCaptionsNameTheIslandAndLocationAndTheLevelsExclusionsAreKept) {
    struct Case {
        int level;
        const char* island;
        const char* location;
    } cases[] = {{0, "Coral", "Location: 1"}, {10, "Granite", "Location: 2"}};
    for (const Case& c : cases) {
        // Each case needs a fresh director, so that the battle of the previous level does not
        // linger behind the new one.
        director()->reset();
        RecordingBattle* battle = RecordingBattle::run(c.level);
        std::vector<std::string> captions;
        // Captions are recognised by their depth alone. The static cast relies on the nodes at
        // that depth being labels, so a different node placed there would break this loop.
        for (Node* child : battle->getInterfaceNode()->getChildren())
            if (child->getLocalZOrder() == GameGS::kZCaptions)
                captions.push_back(static_cast<platform::LabelBMFont*>(child)->getString());
        EXPECT_EQ(captions, (std::vector<std::string>{c.island, c.location})) << c.level;
    }
    // The current battle is now the last case's, level 10, so these exclusions belong to that
    // level.
    EXPECT_EQ(GameGS::getInstance()->getExcludedTowers(), (std::vector<std::string>{"laser", "tesla"}));
}

TEST_F(GameGSTest, TheSpeedButtonStepsOneTwoThreeInExactStepsAndTheSceneLeavesAtOne) {
    director()->runWithScene(platform::Scene::create());
    GameGS* battle = GameGS::startLevel(kTouchField);
    frames(1);
    ASSERT_EQ(director()->getRunningScene(), battle->getParent());
    tap(kGround);
    platform::Application* app = platform::Application::getInstance();

    // The one button shown offers the next speed; each step stays 1/45 s of battle.
    struct Case {
        int speed;
        platform::MenuItem* shown;
    };
    const Case cases[] = {{2, battle->getRateFast3Button()}, {3, battle->getRateNormalButton()}, {1, battle->getRateFastButton()}};
    for (const Case& c : cases) {
        battle->menuNextSpeed();
        EXPECT_EQ(battle->getGameBoard()->getSpeed(), c.speed);
        EXPECT_EQ(app->getGameSpeed(), c.speed);
        EXPECT_FLOAT_EQ(director()->getTimeScale(), 1.f) << "speed is more steps, never longer ones";
        for (platform::MenuItem* button : {battle->getRateFastButton(), battle->getRateFast3Button(), battle->getRateNormalButton()})
            EXPECT_EQ(button->isVisible(), button == c.shown) << c.speed;
        const double before = battle->getBattleTime();
        frames(45);
        EXPECT_NEAR(battle->getBattleTime() - before, 1.0, 1e-3);
    }

    // Leaving the battle tears it down at the usual speed.
    battle->menuNextSpeed();
    battle->menuNextSpeed();
    EXPECT_EQ(app->getGameSpeed(), 3);
    director()->popScene();
    frames(1);
    EXPECT_EQ(GameGS::getInstance(), nullptr);
    EXPECT_EQ(IGameScene::getInstance(), nullptr);
    EXPECT_EQ(app->getGameSpeed(), 1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(GameGSTest, RestartStartsTheSameLevelAgainOnceTheOldBattleIsGone) {
    director()->runWithScene(platform::Scene::create());
    GameGS::startLevel(kTouchField);
    frames(1);
    tap(kGround);
    ASSERT_TRUE(GameGS::getInstance()->isStarted());

    GameGS::getInstance()->menuRestart();
    // The old battle has to leave before the new one enters, which takes some frames. The new one
    // is told from the old by isStarted: the old had been started by a tap, the new waits for its
    // own.
    frames(3);
    GameGS* again = GameGS::getInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isStarted());
    EXPECT_EQ(again->getGameBoard()->getCurrentLevelIndex(), kTouchField);
    // Two scenes, the plain one and the battle, show that the restart replaced the old battle
    // instead of stacking another on it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(director()->getRunningScene(), again->getParent());
}

TEST_F(GameGSTest, TheFieldKeepsAtMostTwentyDebrisBurstsAndPaintsOlderOnesIntoTheGround) {
    GameGS* battle = startBattle(kTouchField);
    auto bursts = [&] {
        std::vector<Node*> found;
        for (Node* child : battle->getObjectLayer()->getChildren())
            if (dynamic_cast<Fragment*>(child)) found.push_back(child);
        return found;
    };
    // Pieces in the air and their shadows, in the object layer.
    auto pieces = [&](int z) {
        size_t n = 0;
        for (Node* child : battle->getObjectLayer()->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    };
    std::vector<Node*> made;
    // The 25 bursts exceed the limit by five, so those made at steps 0 to 4 must go. The oldest
    // one kept, from step 5, is 20 frames old after the loop, so all the kept bursts are still in
    // the air when counted.
    for (int i = 0; i < 25; ++i) {
        battle->createFragments(Point(100.f + 30.f * float(i), 600));
        made.push_back(battle->getFragments().back());
        frames(1);   // one vehicle a frame: each burst is in the air for 40 frames
    }
    EXPECT_EQ(battle->getFragments().size(), 20u);
    EXPECT_EQ(bursts().size(), 20u);
    // The list runs from oldest to newest. The first five pointers in made are skipped and never
    // followed, as their bursts have left the field.
    EXPECT_EQ(std::vector<Node*>(battle->getFragments().begin(), battle->getFragments().end()),
              std::vector<Node*>(made.begin() + 5, made.end()));
    // The older bursts left the field with their pieces.
    EXPECT_EQ(pieces(Fragment::kZPieceInAir), 200u);
    EXPECT_EQ(pieces(Fragment::kZShadow), 200u);
    // Once landed, the pieces lie under every unit and the shadows are gone.
    frames(40);
    EXPECT_EQ(pieces(Fragment::kZPieceLanded), 200u);
    EXPECT_EQ(pieces(Fragment::kZShadow), 0u);
}

TEST_F(GameGSTest, InACrowdedWaveOnlyTheNearestEnginesSoundAndEveryShotFindsAChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Audio* device = platform::Audio::getInstance();
    if (!device->open()) GTEST_SKIP() << "no audio device";
    RecordingBattle* battle = startBattle(1);
    GameBoard* board = battle->getGameBoard();
    const char* kinds[] = {"tank", "tank0", "tank1", "tank2", "car0", "car1", "car2", "infantry", "marine", "beret"};
    // Forty creeps coming in one after another, so that they stand spread along the roads.
    for (int i = 0; i < 40; ++i) {
        board->createCreep(kinds[i % 10], RouteSubType::main, -1);
        for (int f = 0; f < 4; ++f) director()->stepFrame(kFrame);
    }
    for (int f = 0; f < 18; ++f) director()->stepFrame(kFrame);

    AudioEngine* audio = mlSinglton<AudioEngine>::shared();
    ASSERT_GE(board->getCreeps().size(), 20u) << "the wave is on the field";
    EXPECT_EQ(audio->audibleEngines(), AudioEngine::kAudibleEngines);
    // The audible ones are the nearest to the middle of the field, up to what they moved since the
    // last share-out (a fraction of a second of driving).
    float farthestHeard = 0, nearestSilent = 1e9f;
    for (const mlCreep* creep : board->getCreeps()) {
        float d = creep->getPosition().distance(kFieldCentre);
        if (audio->isEngineAudible(creep->getEngineSound())) farthestHeard = std::max(farthestHeard, d);
        else nearestSilent = std::min(nearestSilent, d);
    }
    EXPECT_LE(farthestHeard, nearestSilent + 40.f);

    // A burst of shots as large as the mixer: every one is played, and the engines keep theirs.
    for (int i = 0; i < platform::Audio::channels(); ++i) EXPECT_GT(audio->playEffect(kSoundTowerAckAckShoot), 0);
    EXPECT_EQ(audio->audibleEngines(), AudioEngine::kAudibleEngines);
    EXPECT_EQ(device->playingEffects(), platform::Audio::channels());
    board->clear();
    EXPECT_EQ(audio->audibleEngines(), 0) << "creeps that leave take their engines along";
    device->close();
}

TEST_F(GameGSTest, OneTapOnTheWaveIconsOnlyArmsThemASecondTapOrAHeldPressCallsTheWave) {
    // Level 900: a short road, two waves of one car, each announced for 5 s.
    GameGS* battle = startBattle(900);
    GameBoard* board = battle->getGameBoard();
    ASSERT_TRUE(framesUntil([&] { return board->canCallWave(); }));
    auto icon = [&]() -> Point {
        for (platform::Node* child : battle->getInterfaceNode()->getChildren())
            if (child->getTag() == WaveAnnouncer::kTagIcon) return child->getPosition();
        ADD_FAILURE() << "no wave icon";
        return Point();
    };
    auto bonusShown = [&] { return battle->getInterfaceNode()->getChildByTag(GameGS::kTagEarlyBonus) != nullptr; };
    const int money = counters()->getMoney(kScoreMoney);

    // A first tap arms the icons and shows the bonus; it lapses after 3 s untouched.
    tap(icon());
    frames(1);
    EXPECT_TRUE(battle->isWaveCallArmed());
    EXPECT_TRUE(bonusShown());
    EXPECT_EQ(board->getEarlyBonus(), 0) << "one accidental tap calls nothing";
    frames(int(GameGS::kWaveArmSeconds * 45) + 2);
    EXPECT_FALSE(battle->isWaveCallArmed());
    EXPECT_FALSE(bonusShown());

    // Tap, tap: the wave comes now, for the bonus.
    ASSERT_TRUE(board->canCallWave());
    const int expected = board->earlyCallBonus();
    tap(icon());
    frames(1);
    tap(icon());
    EXPECT_EQ(board->getEarlyBonus(), expected);
    EXPECT_EQ(counters()->getMoney(kScoreMoney), money + expected);
    EXPECT_FALSE(board->canCallWave());
    EXPECT_FALSE(bonusShown());

    // The second wave, by a press held on its icon.
    ASSERT_TRUE(framesUntil([&] { return board->canCallWave(); }));
    const Point at = icon();
    input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Began, 1, at);
    frames(int(GameGS::kWaveHoldSeconds * 45) - 3);
    EXPECT_TRUE(board->canCallWave()) << "not before the press has been held long enough";
    frames(5);
    EXPECT_FALSE(board->canCallWave());
    EXPECT_GT(board->getEarlyBonus(), expected);
    input()->dispatchTouch(platform::EventDispatcher::TouchPhase::Ended, 1, at);
    frames(1);
    EXPECT_FALSE(battle->isWaveCallArmed()) << "the release of the held press does not arm anything";
}
