// The battle field's effects: explosions, scorch spots, clouds, floating money and crystals, route
// markers and the icons of a coming wave; and where and in what colours they all show on a level's
// ground, measured in the drawn picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "Picture.h"
#include "platform/Animate.h"
#include "platform/Log.h"
#include "scenes/BattleEffects.h"
#include "scenes/CartridgeIcon.h"
#include "scenes/Fragment.h"
#include "scenes/Icon.h"
#include "scenes/ScoresNode.h"
#include "scenes/WaveAnnouncer.h"
#include "support/resources.h"
#include "support/Random.h"

using namespace platform;
using panel_test::PanelFixture;
using picture_test::Difference;
using picture_test::Picture;

namespace {

// The effects choose their looks from a random stream, so these tests fix its seed and work out
// what must appear. Positions and opacities are then checked after counted frames of 1/45 s.
class VisualEffectsTest : public PanelFixture {
protected:
    // A seed whose first draw of the looks stream is k modulo n.
    static long seedDrawing(long k, long n) {
        // Seeds are tried from 1 upwards with no limit, so `k` must lie in 0 to n - 1 or the
        // search does not end. The search itself uses up the first draw of the seed it returns,
        // which is why callers pass the result to Random::setSeed() again.
        for (long seed = 1;; ++seed) {
            Random::setSeed(seed);
            if (Random::looks().next() % n == k) return seed;
        }
    }
    // Null for an empty field as well as for several children, so a missing effect and a surplus
    // one both fail the caller's null check.
    Node* only() const { return field->getChildrenCount() == 1 ? field->getChildren()[0] : nullptr; }
    // Tests compare the result by pointer: an effect has to show the image manager's shared frame
    // object, not an equal copy of it.
    static SpriteFrame* frame(const std::string& name) { return ImageManager::shared()->spriteFrame(name); }
};

}  // namespace

TEST_F(VisualEffectsTest, AnExplosionPlaysOneOfThreeAnimationsOnceAndGoes) {
    struct Kind {
        // The first draw modulo 3. The picture names count from 1, so k = 1 plays "2_0.png" to
        // "2_19.png".
        int k;
        const char* last;   // the frame shown at 0.49 s
    };
    // The third animation has half as many pictures as the others, yet it too must show its last
    // one at 0.49 s: all three last equally long.
    for (const Kind& kind : {Kind{0, "1_19.png"}, Kind{1, "2_19.png"}, Kind{2, "3_9.png"}}) {
        SCOPED_TRACE(kind.k);
        Random::setSeed(seedDrawing(kind.k, 3));
        BattleEffects::createExplosion(field, Point(300, 200));
        auto* explosion = dynamic_cast<Sprite*>(only());
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(explosion->getLocalZOrder(), BattleEffects::kZExplosion);
        EXPECT_EQ(explosion->getOpacity(), 255) << "at full strength";
        EXPECT_EQ(explosion->getPosition(), Point(300, 200));
        frames(1);
        EXPECT_EQ(explosion->getSpriteFrame(), frame(kPlistExplosions + std::to_string(kind.k + 1) + "_0.png"));
        // Together with the frame above this makes 22 frames, or 0.489 s, just before the end. Two
        // more make 24, or 0.533 s, and by then the explosion has removed itself, so the next
        // round starts on an empty field.
        frames(21);
        EXPECT_EQ(explosion->getSpriteFrame(), frame(kPlistExplosions + kind.last));
        frames(2);   // 0.53 s
        EXPECT_EQ(field->getChildrenCount(), 0u);
    }
}

TEST_F(VisualEffectsTest, AScorchSpotIsPaintedIntoTheGroundNearThePointAndNothingIsKept) {
    RenderTexture* ground = groundCanvas();
    for (long k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // White everywhere, so that whatever is marked afterwards comes from this round's spot and
        // not from the one before.
        ground->clear(1, 1, 1, 1);
        const Point at(300.f + 300.f * float(k), 400);
        // The three seeds differ in their first draw modulo 3, and the spots are set 300 units
        // apart: x is 300, 600 and 900.
        Random::setSeed(seedDrawing(k, 3));
        BattleEffects::createExplosionSpot(ground, at);
        EXPECT_EQ(field->getChildrenCount(), 0u);
        const auto pixels = read(ground);
        // The spot may be moved by 10, hence the radius. At most it reaches 38 + 10 = 48 units
        // along an axis, so the places checked next, 60 units away with a radius of 1, must have
        // stayed white.
        EXPECT_TRUE(pixels.markedNear(at.x, at.y, 10.f));
        // A spot is 76 units across, moved by at most 10 each way.
        for (const Point& away : {Point(60, 0), Point(-60, 0), Point(0, 60), Point(0, -60)})
            EXPECT_FALSE(pixels.markedNear(at.x + away.x, at.y + away.y, 1.f));
    }
}

TEST_F(VisualEffectsTest, EveryOtherDrawLeavesACloudThatPopsSwellsAndFades) {
    int clouds = 0;
    for (long seed = 1; seed <= 24; ++seed) {
        Random::setSeed(seed);
        // Repeats the draws of createCloud() in their order: the first decides whether there is a
        // cloud, the second which of two pictures it has. Changing that order in the effect breaks
        // this test.
        const bool expected = Random::looks().next() % 2 == 0;
        const std::string picture = kPlistExplosions + "cloud_" + std::to_string(Random::looks().next() % 2) + ".png";
        // Seeded again so that the effect gets the same two numbers that were just drawn for the
        // prediction.
        Random::setSeed(seed);
        BattleEffects::createCloud(field, Point(500, 300));
        auto* cloud = dynamic_cast<Sprite*>(only());
        EXPECT_EQ(cloud != nullptr, expected) << seed;
        if (!cloud) continue;
        ++clouds;
        EXPECT_EQ(cloud->getSpriteFrame(), frame(picture));
        EXPECT_EQ(cloud->getLocalZOrder(), BattleEffects::kZExplosion);
        EXPECT_EQ(cloud->getScale(), 0.f);
        EXPECT_EQ(cloud->getOpacity(), 128);
        // The pop takes the scale from 0 to 1 while the opacity halves from 128 to 64. From there
        // on the cloud grows past its size and fades out, and after 32 frames (0.71 s) it is gone.
        frames(10);   // 0.22 s
        EXPECT_NEAR(cloud->getScale(), 1.f, 1e-3f);
        EXPECT_EQ(cloud->getOpacity(), 64);
        frames(13);   // 0.51 s: swelling and fading
        EXPECT_GT(cloud->getScale(), 1.f);
        EXPECT_LT(cloud->getOpacity(), 64);
        frames(9);    // 0.71 s
        EXPECT_EQ(field->getChildrenCount(), 0u);
    }
    // The check for each seed is the exact one. These wide limits only make sure that the 24 seeds
    // do not nearly all fall on the same side, which would leave one of the two outcomes untested.
    EXPECT_GT(clouds, 4);
    EXPECT_LT(clouds, 20);
}

TEST_F(VisualEffectsTest, EarnedMoneyFloatsUpAndGoesWhileThePanelCounts) {
    ScoresNode* panel = ScoresNode::create();
    scene->addChild(panel);
    counters()->setMoney(kScoreMoney, 300, false);
    // The caller changes the counter and the effect only shows it: the panel must read 300. A
    // reading of 325 would mean that the 25 had been added a second time.
    BattleEffects::createAddMoneyNode(field, panel, 25, Point(400, 300));
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "300");
    auto* icon = dynamic_cast<Icon*>(only());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getLocalZOrder(), BattleEffects::kZMoney);
    EXPECT_EQ(icon->getLabel()->getString(), "25");
    EXPECT_EQ(icon->getBG()->getSpriteFrame(), frame(kPlistInterface + "money.png"));
    frames(22);   // 0.49 s
    // The icon rises 100 units in half a second, which is 22.5 frames. After 22 of them it has
    // risen 97.8 and stands at about 397.8.
    EXPECT_NEAR(icon->getPositionY(), 300 + 100 * 22.f / 22.5f, 0.5f);
    frames(2);
    EXPECT_EQ(field->getChildrenCount(), 0u);

    // The counter already holds the sum after paying, 300 - 180 = 120, and that is what the label
    // must take over.
    counters()->setMoney(kScoreMoney, 120, false);
    BattleEffects::createSubMoneyNode(panel, 180, Point(400, 300));
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "120");
    EXPECT_EQ(field->getChildrenCount(), 0u) << "money spent shows only on the panel";
}

TEST_F(VisualEffectsTest, ACrystalHopsOutDriftsRightAndFadesAfterThreeSeconds) {
    ScoresNode* panel = ScoresNode::create();
    scene->addChild(panel);
    counters()->setMoney(kScoreCrystals, 7, false);
    BattleEffects::createAddCrystalNode(field, panel, 1, Point(400, 300));
    EXPECT_EQ(panel->getCrystalLabel()->getString(), "7");
    auto* icon = dynamic_cast<CartridgeIcon*>(only());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getLocalZOrder(), BattleEffects::kZCrystal);
    EXPECT_EQ(icon->getCartridges().size(), 3u);
    // The hop lifts the crystal 30 units above its start at y 300. It then comes down 10 units
    // below the start and 60 to the right, where it rests until it fades.
    frames(7);    // 0.16 s: at the top of the hop
    EXPECT_NEAR(icon->getPositionY(), 330.f, 1.f);
    frames(27);   // 0.76 s
    EXPECT_NEAR(icon->getPositionX(), 460.f, 1e-3f);
    EXPECT_NEAR(icon->getPositionY(), 290.f, 1e-3f);
    seconds(2.74f);   // 3.5 s: half faded
    // The fade runs from 3 s to 4 s, so it is halfway at 3.5 s. One frame changes the opacity by
    // about 6, and the tolerance of 8 allows for the check falling a frame early or late.
    EXPECT_NEAR(icon->getCartridges()[0]->getOpacity(), 128, 8);
    seconds(0.55f);
    EXPECT_EQ(field->getChildrenCount(), 0u);
}

TEST_F(VisualEffectsTest, MarkersLieEveryFiftyUnitsAlongTheRouteShortOfItsEndFacingItsWay) {
    struct Case {
        const char* what;
        Route route;
        float step;
        std::vector<Point> markers;
        std::vector<float> headings;   // degrees clockwise from +x (y points up)
    };
    // Distance is counted along the whole route: after 30 units to the corner the first marker
    // lies 20 up the second leg. A marker exactly on a corner takes the heading of the leg that
    // leaves it, and none is put on the route's end, so 100 units give one marker and not two. A
    // leg with an absurdly far end is not walked even in part, or the billion-unit route would
    // have a marker at (60, 40).
    const Case cases[] = {
        {"120 long", {{100, 100}, {220, 100}}, 50, {{150, 100}, {200, 100}}, {0, 0}},
        {"exactly 100, upwards", {{100, 100}, {100, 200}}, 50, {{100, 150}}, {-90}},
        {"round a corner", {{0, 0}, {30, 0}, {30, 100}}, 50, {{30, 20}, {30, 70}}, {-90, -90}},
        {"a repeated point", {{0, 0}, {0, 0}, {60, 0}}, 50, {{50, 0}}, {0}},
        {"leftwards and down", {{200, 200}, {100, 200}, {100, 100}}, 50, {{150, 200}, {100, 200}, {100, 150}},
         {-180, 90, 90}},
        {"shorter than a step", {{0, 0}, {40, 0}}, 50, {}, {}},
        {"one point", {{5, 5}}, 50, {}, {}},
        {"half-size steps", {{100, 100}, {220, 100}}, 25, {{125, 100}, {150, 100}, {175, 100}, {200, 100}},
         {0, 0, 0, 0}},
        // A route that leaves the field for good shows what lies before it, and returns.
        {"a point a billion units away", {{0, 0}, {60, 0}, {60, 1e9f}}, 50, {{50, 0}}, {0}},
        {"a point at infinity", {{0, 0}, {-INFINITY, 0}}, 50, {}, {}},
        {"a step that is not a number", {{0, 0}, {100, 0}}, NAN, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> headings = {123.f};   // stale contents are replaced
        const std::vector<Point> got = WaveAnnouncer::pointsAlong(c.route, c.step, &headings);
        // Both sizes are asserted before the loop indexes into the two lists.
        ASSERT_EQ(got.size(), c.markers.size()) << c.what;
        ASSERT_EQ(headings.size(), c.markers.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.markers[i].x, 1e-3f) << c.what << " #" << i;
            EXPECT_NEAR(got[i].y, c.markers[i].y, 1e-3f) << c.what << " #" << i;
            // Headings are compared as plain numbers, so leftwards has to come out as -180; 180 is
            // the same direction but would fail.
            EXPECT_NEAR(headings[i], c.headings[i], 1e-3f) << c.what << " #" << i;
        }
    }
}

TEST_F(VisualEffectsTest, MarkersPopUpOneAfterTheOtherInFourSecondsAndGo) {
    WaveAnnouncer::createRoutesMarkers(field, {}, RouteType::normal);
    EXPECT_EQ(field->getChildrenCount(), 0u) << "nothing for an empty route";

    WaveAnnouncer::createRoutesMarkers(field, {{100, 100}, {220, 100}}, RouteType::normal);
    ASSERT_EQ(field->getChildrenCount(), 2u);
    auto* first = static_cast<Sprite*>(field->getChildren()[0]);
    auto* second = static_cast<Sprite*>(field->getChildren()[1]);
    for (Sprite* m : {first, second}) {
        EXPECT_EQ(m->getSpriteFrame(), frame(kPathIconRouteMarkerYellow));
        EXPECT_EQ(m->getLocalZOrder(), WaveAnnouncer::kZMarker);
        EXPECT_EQ(m->getScale(), 0.f);
    }
    EXPECT_EQ(first->getPosition(), Point(150, 100));
    // This route is 60 long and gets a single marker, at (0, -50). It serves only the rotation
    // check and is taken out again so that the counts below concern the first two markers.
    WaveAnnouncer::createRoutesMarkers(field, {{0, 0}, {0, -60}}, RouteType::normal);
    ASSERT_EQ(field->getChildrenCount(), 3u);
    EXPECT_NEAR(field->getChildren()[2]->getRotation(), 90.f, 1e-3f) << "a marker points down a downward route";
    field->removeChild(field->getChildren()[2]);
    // The four seconds are shared out among the markers: with two of them the first waits 2 s and
    // the second 4 s. Each stays for one second, so the first is gone by 3.07 s and the second by
    // 5.07 s.
    seconds(1.9f);
    EXPECT_EQ(first->getScale(), 0.f) << "marker 1 of 2 waits 2 s";
    seconds(0.55f);   // 2.45 s
    EXPECT_NEAR(first->getScale(), 1.f, 1e-3f);
    EXPECT_EQ(second->getScale(), 0.f);
    seconds(0.6f);    // 3.07 s
    EXPECT_EQ(field->getChildrenCount(), 1u) << "marker 1 is gone after 1 s on show";
    seconds(2.f);     // 5.07 s
    EXPECT_EQ(field->getChildrenCount(), 0u);

    // Flying and mixed routes share the blue marker. No frame is stepped here, so the marker does
    // not leave by itself and has to be removed before the next count.
    for (RouteType type : {RouteType::fly, RouteType::mix}) {
        WaveAnnouncer::createRoutesMarkers(field, {{0, 0}, {0, 60}}, type);
        ASSERT_EQ(field->getChildrenCount(), 1u);
        EXPECT_EQ(static_cast<Sprite*>(field->getChildren()[0])->getSpriteFrame(), frame(kPathIconRouteMarkerBlue));
        field->removeAllChildren();
    }
}

TEST_F(VisualEffectsTest, OnASmallScreenTheMarkersRunAlongTheRouteInTwoSeconds) {
    // The scale halves the distance between markers from 50 to 25, so a route of 110 units holds
    // four of them, at x 25, 50, 75 and 100.
    DesignScale = 0.5f;
    WaveAnnouncer::createRoutesMarkers(field, {{0, 0}, {110, 0}}, RouteType::normal);
    ASSERT_EQ(field->getChildrenCount(), 4u);   // every 25 units
    auto* last = static_cast<Sprite*>(field->getChildren()[3]);
    EXPECT_EQ(last->getPosition(), Point(100, 0));
    // The last marker waits for the whole run. On this screen that is 2 s, so it is still hidden
    // at 1.95 s and fully grown at 2.45 s, when on a full-size screen it would be waiting until 4
    // s.
    seconds(1.95f);
    EXPECT_EQ(last->getScale(), 0.f);
    seconds(0.5f);   // 2.45 s
    EXPECT_NEAR(last->getScale(), 1.f, 1e-3f);
}

TEST_F(VisualEffectsTest, WaveIconsShowTheKindsThatTheRouteCarries) {
    Node* interface = Node::create();
    scene->addChild(interface);
    std::vector<std::string> log;
    // The sink writes into a local list, so it has to be taken away again before the test returns.
    Log::setSink([&log](const std::string& line) { log.push_back(line); });
    const bool wasVerbose = Log::isVerbose();
    Log::setVerbose(true);

    struct Case {
        RouteType type;
        std::vector<std::string> names;
        std::vector<std::string> icons;
    };
    // A normal route shows ground kinds, a flying one aircraft, and a mixed one both. A number at
    // the end of a name does not matter ("car1" shows the car), "plane" shares the rotorplane's
    // icon, and a name without an icon adds nothing. An icon appears once however many names lead
    // to it, in the order in which the names first call for it.
    const Case cases[] = {
        {RouteType::normal, {"rotorplane0", "tank"}, {"v tank.png"}},
        {RouteType::fly, {"rotorplane0", "tank"}, {"v rotorplane.png"}},
        {RouteType::mix, {"rotorplane0", "tank"}, {"v rotorplane.png", "v tank.png"}},
        {RouteType::normal, {"infantry", "marine", "nobody", "car1", "beret", "tank2"}, {"v infantry.png", "v car.png", "v tank.png"}},
        {RouteType::mix, {"plane", "nobody"}, {"v rotorplane.png"}},
        {RouteType::fly, {"infantry"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front() + " " + std::to_string(int(c.type)));
        WaveAnnouncer::createIconForWave(interface, {{500, 400}, {600, 400}}, c.type, c.names);
        ASSERT_EQ(interface->getChildrenCount(), c.icons.size());
        std::vector<Point> around;
        // The icons stand on a circle of radius 40 round the route's first point, spread by their
        // number, so a single icon is also set off from the centre.
        computePointsByRadius(around, 40, unsigned(c.icons.size()), 0);
        for (size_t i = 0; i < c.icons.size(); ++i) {
            auto* icon = static_cast<Sprite*>(interface->getChildren()[i]);
            EXPECT_EQ(icon->getSpriteFrame(), frame(kPlistCreep + c.icons[i]));
            EXPECT_EQ(icon->getTag(), WaveAnnouncer::kTagIcon);
            EXPECT_EQ(icon->getLocalZOrder(), WaveAnnouncer::kZIcon);
            EXPECT_EQ(icon->getPosition(), Point(500, 400) + around[i]);
        }
        // The next case counts the interface's children from zero.
        WaveAnnouncer::removeIconsForWave(interface);
    }
    // With --verbose every name with an icon is logged with the route's type, shown or not;
    // without it a wave's icons write nothing (a line per creep kind of every wave otherwise).
    ASSERT_GE(log.size(), 3u);
    // The first two lines come from the first case, whose normal route leaves the rotorplane out
    // but logs it all the same. The third opens the second case.
    EXPECT_EQ(log[0], "v rotorplane.png normal");
    EXPECT_EQ(log[1], "v tank.png normal");
    EXPECT_EQ(log[2], "v rotorplane.png fly");
    // The lines logged so far would fail the check that a quiet run writes nothing.
    log.clear();
    Log::setVerbose(false);
    WaveAnnouncer::createIconForWave(interface, {{500, 400}, {600, 400}}, RouteType::mix, {"plane", "tank", "infantry"});
    WaveAnnouncer::removeIconsForWave(interface);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.empty()) << log.front();
    Log::setVerbose(wasVerbose);
    Log::setSink(nullptr);
}

TEST_F(VisualEffectsTest, WaveIconsStayInsideTheFieldPulseAndGoWithTheirTagOnly) {
    Node* interface = Node::create();
    scene->addChild(interface);
    Node* caption = Node::create();
    // The caption lies at the icons' depth but has another tag, so it survives only if removal
    // goes by the tag. Being added first it is child 0, and the icons start at index 1.
    interface->addChild(caption, WaveAnnouncer::kZIcon, 99);

    struct Case {
        Point entry;
        Point centre;
    };
    // The centre is kept 75 units inside the field, which measures 1024 by 768: 1024 - 75 = 949
    // and 768 - 75 = 693. The third entry is already inside and stays where it is.
    for (const Case& c : {Case{{-30, 900}, {75, 693}}, Case{{1100, 10}, {949, 75}}, Case{{300, 200}, {300, 200}}}) {
        WaveAnnouncer::createIconForWave(interface, {c.entry, {500, 400}}, RouteType::normal, {"tank"});
        ASSERT_EQ(interface->getChildrenCount(), 2u);
        // One icon takes the first place on the circle, 40 units to the right of the centre.
        EXPECT_EQ(interface->getChildren()[1]->getPosition(), c.centre + Point(40, 0));
        WaveAnnouncer::removeIconsForWave(interface);
        EXPECT_EQ(interface->getChildrenCount(), 1u);
        EXPECT_EQ(interface->getChildren()[0], caption);
    }

    // A route of a single point will do, as the icons need only the entry.
    WaveAnnouncer::createIconForWave(interface, {{300, 300}}, RouteType::mix, {"car0", "tank0"});
    Node* icon = interface->getChildren()[1];
    // The pulse peaks at 0.5 s and is back at its start after 1 s. Frame 23 comes 0.01 s after the
    // peak, hence the small tolerance.
    frames(23);   // 0.51 s
    EXPECT_NEAR(icon->getScale(), 1.2f, 0.01f);
    frames(22);   // 1.0 s
    EXPECT_NEAR(icon->getScale(), 1.f, 0.01f);
}

TEST_F(VisualEffectsTest, WaveIconsWithoutARouteAreAProgrammingError) {
    // In this style the child process starts the test program afresh and runs just this test up to
    // the death statement, so it does not inherit a half-copied state of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* interface = Node::create();
    // The icons are placed round the route's first point, so a route must have one. The route
    // markers differ: they accept an empty route and show nothing.
    EXPECT_DEATH(WaveAnnouncer::createIconForWave(interface, {}, RouteType::normal, {"tank"}),
                 board_test::checkMessage("route.empty() == false"));
}

// The panel and every effect on a level's ground at a few moments: what each adds to the picture
// (the picture less the same moment with it hidden) lies where it belongs and has its colours.
TEST_F(VisualEffectsTest, ThePanelTheStripAndEveryEffectShowWhereTheyBelongOnALevelsGround) {
    RenderTexture* ground = groundCanvas();
    Sprite* map = Sprite::create("images/maps/map1.jpg");
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint(Vec2(0, 0));
    // The map is drawn into the canvas itself and is not a child of the scene, so it lies under
    // the scorch spots that are painted into the same canvas later.
    ground->begin();
    ground->visitNode(map);
    ground->end();
    // Taken before any spot is painted, as the measure for what the kills change in the ground
    // further down.
    const Picture bareGround = Picture::of(ground->getTexture());
    Sprite* strip = Sprite::create(kPathGameInterfacePanel);
    ASSERT_NE(strip, nullptr);
    strip->setAnchorPoint(Vec2(1, 0));
    const Size screen = director()->getWinSize();
    // With its anchor at the lower right corner, the strip ends exactly at the screen's right
    // edge.
    strip->setPosition(screen.width, 0);
    Node* interface = Node::create();
    scene->addChild(interface, 9);
    interface->addChild(strip, -999);
    ScoresNode* panel = ScoresNode::create();
    const Size size = panel->getContentSize();
    panel->setPosition(36 + size.width / 2 - size.height / 2, screen.height - 36);
    interface->addChild(panel);

    counters()->setMoney(kScoreMoney, 480, false);
    counters()->setMoney(kScoreHealth, 17, false);
    counters()->setMoney(kScoreCrystals, 3, false);
    // The counters were set after the panel was made, so its labels are brought up to date by
    // hand.
    panel->updateScores();
    panel->updateWaves();

    // The result is a list of its own, so callers may add or hide nodes while they go through it.
    auto childrenOf = [](Node* parent, const std::function<bool(Node*)>& which) {
        std::vector<Node*> out;
        for (Node* child : parent->getChildren())
            if (which(child)) out.push_back(child);
        return out;
    };
    auto atDepth = [&](int z) { return childrenOf(field, [z](Node* n) { return n->getLocalZOrder() == z; }); };
    // The children that `make` adds to the field.
    auto madeOnTheField = [&](const std::function<void()>& make) {
        // A copy of the children from before the call; whatever is not in it afterwards was made
        // by `make`. An effect that adds nothing, as a cloud may, gives an empty list.
        const std::vector<Node*> before = field->getChildren();
        make();
        return childrenOf(field, [&](Node* n) { return std::find(before.begin(), before.end(), n) == before.end(); });
    };

    // The countdown: yellow markers along the road, the wave's icons at its entry.
    std::list<Node*> fragments;
    Random::setSeed(5);
    const Route road = {{40, 560}, {300, 560}, {420, 380}, {760, 380}, {900, 120}};
    WaveAnnouncer::createRoutesMarkers(field, road, RouteType::normal);
    WaveAnnouncer::createIconForWave(interface, road, RouteType::mix, {"infantry", "tank1", "rotorplane0", "car2"});
    // The road is about 1111 units long and gets 22 markers, which start about 0.18 s apart and
    // stay for a second. At 1.5 s only a handful of them are on show, which is enough to measure
    // place and colour.
    seconds(1.5f);
    support_test::screenshot("effects-1-countdown");
    {
        auto nearTheRoad = [&](float x, float y) {
            // Finds the nearest point on each leg, with `t` held between 0 and 1 so that a leg
            // does not count beyond its ends. For the first leg the point (350, 570) gives t =
            // 1.19, cut to 1, and lies 51 units from (300, 560), so it is not near. The road must
            // not repeat a point, because a leg without length would divide by zero.
            for (size_t i = 1; i < road.size(); ++i) {
                const Point a = road[i - 1], ab = road[i] - a;
                const float t = std::max(0.f, std::min(1.f, (Point(x, y) - a).dot(ab) / ab.dot(ab)));
                if ((a + ab * t).distance(Point(x, y)) < 25) return true;
            }
            return false;
        };
        const std::vector<Node*> markers = atDepth(WaveAnnouncer::kZMarker);
        // No frame is stepped between the two pictures, so the markers are all that differs.
        const Picture with = Picture::ofRunningScene(), without = Picture::without(markers);
        const Difference all = Difference::between(with, without, with.whole());
        const Difference near = Difference::between(with, without, with.whole(), 30, nearTheRoad);
        EXPECT_GT(all.pixels, 300) << all;
        // Equal counts mean that no changed pixel lies further than 25 units from the road.
        EXPECT_EQ(near.pixels, all.pixels) << "every marker on the road: " << all;
        EXPECT_GT(all.colour.r, all.colour.b + 40) << "yellow, outlined: " << all;
        EXPECT_GT(all.colour.g, all.colour.b + 25) << all;

        const Difference icons = Difference::madeBy(
            childrenOf(interface, [](Node* n) { return n->getTag() == WaveAnnouncer::kTagIcon; }));
        EXPECT_GT(icons.pixels, 4000) << icons;
        EXPECT_LT(icons.centre.distance(Point(75, 560)), 12.f) << "round the entry, kept inside the field: " << icons;
        // The icons' centres span at most 80 units across the circle, which leaves 60 for the
        // width of the icons themselves.
        EXPECT_LT(icons.box.size.width, 140) << icons;
    }

    // Kills: explosions at the three points, debris in the air round them, money rising from the
    // second, the crystal hopping from the third.
    WaveAnnouncer::removeIconsForWave(interface);
    const Point kills[] = {Point(330, 520), Point(600, 380), Point(820, 260)};
    std::vector<Node*> blasts, clouds;
    // Only the explosion is made inside madeOnTheField(), so that the debris added for the same
    // kill is not taken for part of the blast.
    for (const Point& p : kills) {
        BattleEffects::createExplosionSpot(ground, p);
        BattleEffects::createFragments(fragments, field, p);
        for (Node* n : madeOnTheField([&] { BattleEffects::createExplosion(field, p); })) blasts.push_back(n);
    }
    // A single call leaves a cloud only about half the time, so three are made in the same place.
    // The seed set above keeps the outcome the same in each run, and the ASSERT below makes sure
    // that there was at least one.
    for (int i = 0; i < 3; ++i)
        for (Node* n : madeOnTheField([&] { BattleEffects::createCloud(field, Point(200, 560)); })) clouds.push_back(n);
    BattleEffects::createAddMoneyNode(field, panel, 35, Point(600, 400));
    counters()->setMoney(kScoreCrystals, 4, false);
    BattleEffects::createAddCrystalNode(field, panel, 1, Point(820, 280));
    frames(9);   // 0.2 s
    support_test::screenshot("effects-2-kills");
    {
        ASSERT_EQ(blasts.size(), 3u);
        const Picture with = Picture::ofRunningScene(), without = Picture::without(blasts);
        for (const Point& p : kills) {
            // The kills are at least 220 units apart in x, so these squares of 160 do not overlap
            // and each holds its own blast.
            const Difference blast = Difference::between(with, without, Rect(p.x - 80, p.y - 80, 160, 160));
            SCOPED_TRACE(::testing::Message() << "explosion at " << p.x << "," << p.y << ": " << blast);
            EXPECT_GT(blast.pixels, 1000);
            EXPECT_LT(blast.centre.distance(p), 12.f);
            EXPECT_GT(blast.colour.r, blast.colour.b + 40) << "fire colours";
        }
        ASSERT_FALSE(clouds.empty());
        const Difference cloud = Difference::madeBy(clouds);
        EXPECT_GT(cloud.pixels, 300) << cloud;
        EXPECT_LT(cloud.centre.distance(Point(200, 560)), 12.f) << cloud;

        // The flying pieces are hidden one by one and compared with the `with` picture taken
        // above, which still holds because no frame has been stepped since.
        std::vector<Node*> pieces;
        for (Node* burst : fragments)
            for (const auto& piece : static_cast<Fragment*>(burst)->getPieces()) pieces.push_back(piece.get());
        const Picture noDebris = Picture::without(pieces);
        const Difference debris = Difference::between(with, noDebris, with.whole());
        EXPECT_GT(debris.pixels, 300) << debris;
        for (const Point& p : kills) {
            const Difference here = Difference::between(with, noDebris, Rect(p.x - 60, p.y - 60, 120, 120));
            // An even split would give each kill a third of the debris. Of 1500 pixels that is
            // 500, and more than 300 are asked for, which leaves room for the random scatter.
            EXPECT_GT(here.pixels, debris.pixels / 5) << "debris round " << p.x << "," << p.y << ": " << here;
        }
        // at() throws when the effect is missing, which fails the test instead of reading past the
        // end of the list.
        Node* money = atDepth(BattleEffects::kZMoney).at(0);
        const Difference coin = Difference::madeBy({money});
        EXPECT_GT(coin.pixels, 300) << coin;
        EXPECT_LT(coin.centre.distance(money->getPosition()), 20.f) << "rising from the kill: " << coin;
        // The money started at y 400 and rises 100 units in half a second, so after 0.2 s it
        // should be near 440.
        EXPECT_GT(money->getPositionY(), 420.f);
        Node* crystal = atDepth(BattleEffects::kZCrystal).at(0);
        const Difference cartridges = Difference::madeBy({crystal});
        EXPECT_GT(cartridges.pixels, 300) << cartridges;
        EXPECT_LT(cartridges.centre.distance(crystal->getPosition()), 20.f) << cartridges;
        EXPECT_GT(crystal->getPositionY(), 280.f) << "hopping";
    }

    // The scorch spots are painted into the ground, darker there and nowhere else.
    seconds(1.5f);   // debris on the ground
    support_test::screenshot("effects-3-debris");
    {
        // Read from the canvas and not from the screen, so the debris lying above the spots does
        // not count as darker ground.
        const Picture painted = Picture::of(ground->getTexture());
        for (const Point& p : kills) {
            // Even a spot moved by 10 covers everything within 28 units of the kill, and the
            // corners of this square are only 21 away.
            const Rect middle(p.x - 15, p.y - 15, 30, 30);
            EXPECT_LT(painted.mean(middle).brightness(), bareGround.mean(middle).brightness() - 10)
                << "a spot at " << p.x << "," << p.y;
        }
        // The spot nearest to this corner of the field belongs to the kill at (330, 520) and
        // reaches no further than x 282 and y 472, so nothing here may have changed.
        const Difference elsewhere = Difference::between(painted, bareGround, Rect(0, 0, 260, 420), 6);
        EXPECT_EQ(elsewhere.pixels, 0) << elsewhere;
    }
    for (int i = 0; i < 21; ++i) BattleEffects::createFragments(fragments, field, Point(150 + 35.f * i, 200));
    seconds(1.5f);
    support_test::screenshot("effects-4-ground");
    // Three bursts from the kills and 21 from the loop make 24, but the list is kept at 20.
    EXPECT_EQ(fragments.size(), 20u);

    // The strip covers its place; the panel's picture fills its place and, with the crystal
    // counter under it, shows nowhere else; the ground canvas shows under the field as painted.
    const Rect stripPlace = strip->getBoundingBox();
    const Difference stripShown = Difference::madeBy({strip});
    SCOPED_TRACE(::testing::Message() << "the strip: " << stripShown);
    EXPECT_NEAR(stripShown.box.getMinX(), stripPlace.getMinX(), 3);
    EXPECT_NEAR(stripShown.box.getMaxX(), stripPlace.getMaxX(), 3);
    EXPECT_NEAR(stripShown.box.getMinY(), stripPlace.getMinY(), 3);
    EXPECT_NEAR(stripShown.box.getMaxY(), stripPlace.getMaxY(), 3);
    EXPECT_GT(float(stripShown.pixels), 0.9f * stripPlace.size.width * stripPlace.size.height);

    const Rect place = panel->getBoundingBox();
    // The rectangle starts right at the panel's lower edge and shares no pixel with the panel's
    // place. The sum below depends on that, as a pixel in both would be counted twice.
    const Rect counter(place.getMinX(), place.getMinY() - 70, 150, 70);
    const Picture with = Picture::ofRunningScene(), without = Picture::without({panel});
    const Difference inPlace = Difference::between(with, without, place);
    const Difference underIt = Difference::between(with, without, counter);
    const Difference anywhere = Difference::between(with, without, with.whole());
    SCOPED_TRACE(::testing::Message() << "the panel: " << inPlace);
    EXPECT_GT(inPlace.share, 0.7f);
    EXPECT_NEAR(inPlace.centre.x, place.getMidX(), 8);
    EXPECT_NEAR(inPlace.centre.y, place.getMidY(), 5);
    EXPECT_GT(underIt.pixels, 400) << "the crystal counter: " << underIt;
    // Any pixel that the panel changes outside the two rectangles makes the whole larger than the
    // sum.
    EXPECT_EQ(anywhere.pixels, inPlace.pixels + underIt.pixels) << "nothing elsewhere: " << anywhere;

    // With the field and the interface hidden, the canvas is all that the scene still draws.
    // Comparing that with the canvas's own texture shows whether it reaches the screen unshifted,
    // upright and in its own colours.
    const Difference bare = Difference::between(Picture::without({field, interface}), Picture::of(ground->getTexture()),
                                                Rect(0, 0, stripPlace.getMinX(), screen.height), 6);
    EXPECT_EQ(bare.pixels, 0) << "the ground shows as painted: " << bare;
}
