// The tesla coil: its rhythm of 1 s of discharge and 0.5 s of rest with its sounds, a random creep in
// range struck every frame with the level's damage and effects, the arc and the shocks on the
// creeps, its carriage and rings per level, and pictures of it at work.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Picture.h"
#include "TowerFixture.h"
#include "game/mlCreepFactory.h"
#include "game/towers/Tesla.h"
#include "platform/Director.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "support/AudioEngine.h"
#include "support/resources.h"

using namespace tower_test;
using picture_test::Difference;
using picture_test::Picture;

namespace {

// The coil, recording its strikes (time and creep) and its sounds.
class RecordingTesla : public Tesla {
public:
    Record record;
    // Runs parallel to the "hit" entries of the record: the nth creep here belongs to the nth
    // strike. The pointers are borrowed.
    std::vector<mlCreep*> struck;

    void shoot() override {
        // Time and target are noted before the real strike, so they show the state in which it was
        // made.
        record.entries.push_back({sceneTime(), "hit"});
        struck.push_back(getTarget());
        Tesla::shoot();
    }
    std::vector<std::string> sounds() const {
        // Everything that is not a strike is a sound, so the order of playing is kept.
        std::vector<std::string> s;
        for (const Record::Entry& e : record.entries)
            if (e.what != "hit") s.push_back(e.what);
        return s;
    }
    // The discharges as [first strike, last strike] times.
    std::vector<std::pair<float, float>> discharges() const {
        std::vector<std::pair<float, float>> runs;
        // Strikes of one discharge are one frame apart. A gap above 1.5 frames opens a new run, so
        // a single missed frame (a gap of 2) already splits it, while rounding does not. A lone
        // strike gives a run whose two ends are equal.
        for (float t : record.times("hit")) {
            if (runs.empty() || t - runs.back().second > 1.5f * kFrame)
                runs.push_back({t, t});
            else
                runs.back().second = t;
        }
        return runs;
    }

protected:
    void playSound(const std::string& sound) override {
        record.entries.push_back({sceneTime(), sound});
        Tesla::playSound(sound);
    }
};

// Allows for the rounding that builds up when frame times are summed.
constexpr float kEps = 1e-4f;

class TeslaTest : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        // This name ties the recording class to the tower data: coil() builds by it, and the
        // damage is booked under it.
        mlSinglton<mlFactory>::shared()->registerClass<RecordingTesla>("teslarecord");
        ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("beams.xml"));
        platform::Director::getInstance()->setDrawEnabled(false);
    }
    void TearDown() override {
        TowerFixture::TearDown();
        // The director is shared with the tests that follow, so drawing must be switched on again.
        platform::Director::getInstance()->setDrawEnabled(true);
    }

    // One damage a strike, range 100, at (500, 400).
    RecordingTesla* coil() { return build<RecordingTesla>("teslarecord", {500, 400}); }
    // An air creep without armour that stands still.
    board_test::TestCreep* flyer(const Point& at) {
        board_test::TestCreep* c = creep("testflyer", at);
        // Enough to outlive any run here: at one damage a strike, a discharge takes 45.
        c->setHealthCurrent(1000.f);
        return c;
    }
    // A creep of the game's catalogue standing still.
    mlCreep* real(const std::string& kind, const Point& at) {
        mlSinglton<mlCreepFactory>::shared()->load(std::string(ISLE_SOURCE_RESOURCES) + "/ini/creeps.xml");
        mlCreep* c = board().createCreep(kind, RouteSubType::main, 0);
        EXPECT_NE(c, nullptr) << kind;
        // An empty route is what keeps the creep where it is put.
        c->setRoute(Route());
        c->setPosition(at);
        // Real kinds get health far beyond what the strikes take, so none dies in the middle of a
        // test.
        c->setHealthTotal(1e5f);
        c->setHealthCurrent(1e5f);
        return c;
    }
    static platform::SpriteFrame* frameOf(const std::string& name) {
        return ImageManager::shared()->spriteFrame(kPlistTower + "tesla/" + name);
    }
    static int shocks(platform::Node* creep) {
        int n = 0;
        // The comparison adds 1 for a child with the shock's tag and 0 for the others.
        for (platform::Node* child : creep->getChildren()) n += child->getTag() == Tesla::kTagShock;
        return n;
    }
};

}  // namespace

TEST_F(TeslaTest, OneSecondOfDischargeStrikesEveryFrameThenHalfASecondOfRest) {
    RecordingTesla* tesla = coil();
    ASSERT_NE(tesla, nullptr);
    board_test::TestCreep* target = flyer({560, 400});
    float placed = scene->time;
    // A cycle lasts 1.5 s, so discharges start at about 0, 1.5 and 3 s and the third ends at 4 s.
    // Stopping at 4.4 s is after its relax sound and before the fourth discharge at 4.5 s.
    run(4.4f);

    std::vector<std::pair<float, float>> runs = tesla->discharges();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].first - placed, kFrame, kEps) << "from the first frame";
    for (size_t i = 0; i < runs.size(); ++i) {
        // 45 strikes have 44 gaps between them, hence one second less a frame.
        EXPECT_NEAR(runs[i].second - runs[i].first, 1.f - kFrame, kFrame + kEps) << "45 strikes in discharge " << i;
        if (i > 0) {
            // Measured from the last strike to the next first one, the rest appears one frame
            // longer than 0.5 s.
            EXPECT_NEAR(runs[i].first - runs[i - 1].second, 0.5f + kFrame, kFrame + kEps) << "rest " << i;
        }
    }
    EXPECT_FLOAT_EQ(target->getHealthCurrent(), 1000.f - float(tesla->struck.size())) << "one damage a strike";
    EXPECT_EQ(tesla->sounds(), (std::vector<std::string>{kSoundTowerTeslaShoot, kSoundTowerTeslaRelax, kSoundTowerTeslaShoot,
                                                         kSoundTowerTeslaRelax, kSoundTowerTeslaShoot, kSoundTowerTeslaRelax}));
    EXPECT_NEAR(tesla->record.times(kSoundTowerTeslaRelax)[0], runs[0].second + kFrame, kEps) << "as the rest begins";

    // The arc: shown while it strikes, from the centre to the creep; hidden while resting.
    while (tesla->getDischargeTimeLeft() <= 0) frame();
    // One more frame, so the arc has been placed for the discharge the loop just found.
    frame();
    platform::Sprite* arc = tesla->getLightning();
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(arc->getPosition(), tesla->getPosition());
    EXPECT_FLOAT_EQ(arc->getRotation(), 0.f) << "the creep is straight to the right";
    ASSERT_GT(arc->getContentSize().width, 0.f);
    // The picture is stretched to span the distance: from x 500 to x 560 is 60.
    EXPECT_FLOAT_EQ(arc->getScaleX(), 60.f / arc->getContentSize().width);
    target->setPosition(Point(500, 340));
    frame();
    // Rotation counts clockwise and y points up, so a creep below the coil gives +90.
    EXPECT_FLOAT_EQ(arc->getRotation(), 90.f) << "straight down";
    // The discharge began a few frames ago, so 1.1 s later it is over and the rest of 0.5 s is
    // still running.
    run(1.1f);
    EXPECT_FALSE(arc->isVisible());
    EXPECT_FLOAT_EQ(tesla->getRotation(), 0.f) << "it never turns";
}

TEST_F(TeslaTest, TheRhythmRunsWithoutTargetsAndACreepArrivingDuringTheRestWaitsForIt) {
    RecordingTesla* tesla = coil();
    ASSERT_NE(tesla, nullptr);
    while (tesla->getDischargeTimeLeft() > 0) frame();
    EXPECT_NEAR(scene->time, 1.f, kFrame + kEps) << "the discharge runs out with nothing to strike";
    frame();   // the first frame of the rest
    run(0.2f);
    // 0.5 s of rest, less the 0.2 s run and the single frame before it.
    EXPECT_NEAR(tesla->getRestTimeLeft(), 0.3f - kFrame, kEps);
    EXPECT_TRUE(tesla->record.entries.empty()) << "no strike, no sound";

    float arrived = scene->time;
    flyer({560, 400});
    // 0.3 s of remaining rest and 1 s of discharge make 1.3 s; the other 0.3 s fall into the next
    // rest, so exactly one run is recorded.
    run(1.6f);
    std::vector<std::pair<float, float>> runs = tesla->discharges();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first - arrived, 0.3f, 2 * kFrame + kEps) << "when the rest is over";
    EXPECT_NEAR(runs[0].second - runs[0].first, 1.f - kFrame, kFrame + kEps);
}

TEST_F(TeslaTest, LosingTheLastTargetDuringADischargePlaysTheRelaxSoundOnceAndTheDischargeRunsOut) {
    RecordingTesla* tesla = coil();
    ASSERT_NE(tesla, nullptr);
    board_test::TestCreep* target = flyer({560, 400});
    run(0.5f);
    // Far outside the range of 100.
    target->setPosition(Point(1300, 700));
    run(0.3f);
    EXPECT_EQ(tesla->sounds(), (std::vector<std::string>{kSoundTowerTeslaShoot, kSoundTowerTeslaRelax}));
    EXPECT_NEAR(tesla->record.times(kSoundTowerTeslaRelax)[0], 0.5f + kFrame, kFrame + kEps);
    // At 0.8 s the discharge still has 0.2 s to go, yet this is false: it needs a target as well
    // as time left.
    EXPECT_FALSE(tesla->isDischarging());

    // Back for the last 0.2 s of the discharge: struck again, and the rest comes on time.
    target->setPosition(Point(560, 400));
    // Ends at about 1.3 s, inside the rest that lasts until 1.5 s, so no third run can start.
    run(0.5f);
    std::vector<std::pair<float, float>> runs = tesla->discharges();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1].second, 1.f, kFrame + kEps);
    // Shoot and relax twice: finding a target again within the same discharge repeats the shoot
    // sound.
    EXPECT_EQ(tesla->sounds().size(), 4u);
}

TEST_F(TeslaTest, AStrikeDealsTheLevelsDamageLessArmourAndItsElectricShock) {
    struct Case {
        const char* kind;
        // What the strike itself takes, without the shock. Damage 1 less armour 2 stops at 0 and
        // does not heal.
        float loss;   // per strike
    } cases[] = {{"testflyer", 1.f}, {"testwalker", 0.f}};   // armour 0; armour 2 takes it all
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RecordingTesla* tesla = coil();
        ASSERT_NE(tesla, nullptr);
        board().upgradeTower(tesla);   // level 2: electric 2 x 2
        board_test::TestCreep* target = creep(c.kind, {560, 400});
        target->setHealthCurrent(1000.f);
        frame();
        ASSERT_EQ(tesla->struck.size(), 1u);
        // The shock lingers for 2 x 2 = 4 s at 4 a second; its first frame follows the strike. Only
        // the strike is booked for the coil.
        EXPECT_FLOAT_EQ(target->effects().extendedDamageRate, 4.f);
        EXPECT_NEAR(target->effects().extendedDamageTimeLeft, 4.f - kFrame, kEps);
        // For the flyer 1000 - 1 - 4/45, about 998.91. The walker loses the shock's part too,
        // though its armour stops the strike.
        EXPECT_NEAR(target->getHealthCurrent(), 1000.f - c.loss - 4.f * kFrame, 1e-3f);
        // The walker's entry must exist even with 0 booked, since at() throws on a missing key.
        EXPECT_FLOAT_EQ(board().getDamageByKind().at("teslarecord"), c.loss);
        board().removeTower(tesla);
        board().removeCreep(target);
        // Clearing and reloading the level starts the bookings anew; otherwise the 1 from the
        // flyer would still stand when the walker's 0 is checked.
        board().clear();
        board().loadLevel(90);
    }
}

TEST_F(TeslaTest, TwoCreepsInRangeShareTheDischargeAndEachShowsOneShockAtATime) {
    RecordingTesla* tesla = coil();
    ASSERT_NE(tesla, nullptr);
    // The three creeps stand 60 to 63 from the coil, all within its range of 100.
    mlCreep* left = real("car0", {440, 400});
    mlCreep* right = real("car0", {560, 420});
    board_test::TestCreep* plain = flyer({500, 460});   // a kind without shock pictures
    left->setRotation(30.f);
    left->setDirection(30.f);

    std::map<mlCreep*, int> hits;
    size_t seen = 0;
    int framesWithAShock = 0;
    for (int i = 0; i < 45; ++i) {
        frame();
        // Continues where the last frame stopped, so a strike is counted once.
        for (; seen < tesla->struck.size(); ++seen) ++hits[tesla->struck[seen]];
        EXPECT_LE(shocks(left), 1);
        EXPECT_LE(shocks(right), 1);
        EXPECT_EQ(shocks(plain), 0);
        framesWithAShock += shocks(left) + shocks(right) > 0;
        // The left creep does not show a shock in every frame, so the spark is checked only when
        // there is one.
        if (platform::Sprite* spark = dynamic_cast<platform::Sprite*>(left->getChildByTag(Tesla::kTagShock))) {
            EXPECT_EQ(spark->getLocalZOrder(), 999);
            EXPECT_FLOAT_EQ(spark->getRotation(), 30.f) << "turned with the body";
        }
    }
    // An even choice gives about 15 strikes each in 45 frames; the low bound leaves room for
    // chance.
    EXPECT_GT(hits[left], 5);
    EXPECT_GT(hits[right], 5);
    EXPECT_GT(hits[plain], 5);
    EXPECT_EQ(hits[left] + hits[right] + hits[plain], 45) << "one creep a frame";
    // A shock lasts about 11 frames and two strikes in three fall on a car, so few frames pass
    // without one.
    EXPECT_GT(framesWithAShock, 30);

    // The shock plays its five frames in 0.25 s and goes; none starts while the coil rests.
    run(0.35f);
    EXPECT_EQ(shocks(left) + shocks(right), 0);
    Tesla::shock(left);
    // The reference keeps the sprite alive after its animation removes it from the creep, so its
    // parent can still be asked for at the end.
    platform::RefPtr<platform::Sprite> spark(dynamic_cast<platform::Sprite*>(left->getChildByTag(Tesla::kTagShock)));
    ASSERT_NE(spark, nullptr);
    std::vector<platform::SpriteFrame*> shown;
    // 13 frames are 0.29 s, just past the 0.25 s of the animation.
    for (int i = 0; i < 13 && spark->getParent(); ++i) {
        frame();
        // A picture stays for about two frames, so repeats in a row are noted once.
        if (spark->getSpriteFrame() && (shown.empty() || shown.back() != spark->getSpriteFrame()))
            shown.push_back(spark->getSpriteFrame());
    }
    std::vector<platform::SpriteFrame*> expected;
    for (int i = 1; i <= 5; ++i)
        expected.push_back(ImageManager::shared()->spriteFrame(kPlistCreep + "car0/" + std::to_string(i) + ".png"));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(spark->getParent(), nullptr);
}

TEST_F(TeslaTest, EachLevelHasItsCarriageAndLevelsThreeAndFourPulsingRings) {
    Tesla* tesla = build<Tesla>("tesla", {500, 400});
    ASSERT_NE(tesla, nullptr);
    platform::Sprite* arc = tesla->getLightning();
    EXPECT_EQ(arc->getParent(), scene->layer());
    EXPECT_EQ(arc->getLocalZOrder(), 26);
    EXPECT_EQ(arc->getAnchorPoint(), Point(0.f, 0.5f));
    EXPECT_EQ(arc->getBlendMode(), platform::BlendMode::Additive);
    EXPECT_EQ(arc->getOpacity(), 200);
    std::vector<platform::SpriteFrame*> arcFrames;
    // Eight frames are 0.18 s: long enough to reach the fifth picture, and short of the 0.2 s at
    // which the first would come round again and spoil the comparison.
    for (int i = 0; i < 8; ++i) {
        frame();
        if (arcFrames.empty() || arcFrames.back() != arc->getSpriteFrame()) arcFrames.push_back(arc->getSpriteFrame());
    }
    std::vector<platform::SpriteFrame*> amperage;
    for (int i = 0; i <= 4; ++i) amperage.push_back(frameOf("amperage" + std::to_string(i) + ".png"));
    EXPECT_EQ(arcFrames, amperage) << "five frames in 0.2 s";

    // Indexed by level - 1: one ring at level 3, two at level 4, none at level 5.
    const size_t rings[] = {0, 0, 1, 2, 0};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // Held across the upgrade, so the replaced carriage can be seen to have left the layer.
        platform::RefPtr<platform::Sprite> old(tesla->getCarriage());
        if (level > 1) {
            board().upgradeTower(tesla);
            EXPECT_EQ(old->getParent(), nullptr);
        }
        ASSERT_EQ(tesla->getLevel(), level);
        platform::Sprite* carriage = tesla->getCarriage();
        EXPECT_EQ(carriage->getParent(), scene->layer());
        EXPECT_EQ(carriage->getLocalZOrder(), 19);
        EXPECT_EQ(carriage->getPosition(), tesla->getPosition());
        EXPECT_EQ(carriage->getSpriteFrame(), frameOf("carriage" + std::to_string(level) + ".png"));
        EXPECT_EQ(carriage->getChildrenCount(), rings[level - 1]);
        EXPECT_EQ(arc->getParent(), scene->layer()) << "the arc stays";
        // Level 4 is where both rings exist, so the pulsing is checked there alone.
        if (level != 4) continue;

        // The small ring fades out and in every second; the big one does the same after a pause of 1 s.
        const platform::Size& size = carriage->getContentSize();
        platform::Node* small = nullptr;
        platform::Node* big = nullptr;
        for (platform::Node* ring : carriage->getChildren()) {
            EXPECT_EQ(ring->getLocalZOrder(), 1);
            EXPECT_EQ(ring->getPosition(), Point(size.width / 2, size.height / 2));
            platform::Sprite* s = static_cast<platform::Sprite*>(ring);
            // Told apart by picture, so the order of the children does not matter.
            if (s->getSpriteFrame() == frameOf("circlesmall.png")) small = ring;
            if (s->getSpriteFrame() == frameOf("circlebig.png")) big = ring;
        }
        ASSERT_NE(small, nullptr);
        ASSERT_NE(big, nullptr);
        // The small ring repeats after 1 s. The big one repeats after 2 s: full for the first
        // second, out at 1.5, back at 2.0, then the same again, so it is full at 2.5 and out at
        // 3.5.
        const struct {
            float at;
            int small, big;
        } pulses[] = {{0.5f, 0, 255}, {1.0f, 255, 255}, {1.5f, 0, 0}, {2.0f, 255, 255}, {2.5f, 0, 255}, {3.5f, 0, 0}};
        float from = scene->time;
        for (const auto& p : pulses) {
            // Runs to a moment counted from the common start, so frame rounding does not add up
            // over the six checks.
            run(p.at - (scene->time - from));
            // One frame changes the opacity by about 255 / 22.5 = 11, so 16 tolerates being a
            // frame off.
            EXPECT_NEAR(small->getOpacity(), p.small, 16) << p.at << " s";
            EXPECT_NEAR(big->getOpacity(), p.big, 16) << p.at << " s";
        }
    }
}

TEST_F(TeslaTest, AStrikeWithoutATargetIsAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Tesla* tesla = build<Tesla>("tesla", {500, 400});
    ASSERT_NE(tesla, nullptr);
    // Nothing stands in range and no frame has run, so the coil has no target when it is made to
    // strike.
    EXPECT_DEATH(tesla->shoot(), board_test::checkMessage("m_target"));
}

TEST_F(TeslaTest, ABoltShowsBrightFromEachCoilToItsTargetWhileItDischargesAndNotAtRest) {
    platform::Sprite* ground = ImageManager::sprite("images/maps/map1.jpg");
    ground->setAnchorPoint(Point(0, 0));
    // Placed beneath everything else, so the bolt is judged against a real map and not an empty
    // background.
    scene->layer()->addChild(ground, -10);
    Tesla* first = build<Tesla>("tesla", {400, 380});
    Tesla* fourth = build<Tesla>("tesla", {700, 380});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    // Three upgrades bring it to level 4. Both coils were built at the same moment, so their
    // discharges and rests coincide.
    for (int i = 0; i < 3; ++i) board().upgradeTower(fourth);
    // Two creeps stand near either coil. The target is picked at random, so expectBolt asks the
    // coil for its current one.
    real("infantrysecond", {470, 300});
    real("car1", {330, 470});
    real("tank0", {790, 450});
    real("rotorplane0", {640, 300});

    // What a coil's bolt adds to the picture: a bright streak from the coil to its target.
    auto expectBolt = [](Tesla* coil) {
        ASSERT_NE(coil->getTarget(), nullptr);
        const Point from = coil->getPosition(), to = coil->getTarget()->getPosition();
        // The two pictures differ in nothing but the arc, so the whole difference can be counted
        // as the bolt.
        const Picture with = Picture::ofRunningScene(), without = Picture::without({coil->getLightning()});
        const Difference bolt = Difference::between(with, without, with.whole());
        SCOPED_TRACE(::testing::Message() << "the coil at " << from.x << ": " << bolt);
        EXPECT_GT(bolt.pixels, 100);
        EXPECT_TRUE(picture_test::reaches(with, without, from, to, 14)) << "all the way to the target";
        EXPECT_TRUE(picture_test::contains(picture_test::around(from, to, 30), bolt.box)) << "and no further";
        EXPECT_GT(bolt.colour.brightness(), 170) << "white-hot";
        EXPECT_GT(bolt.added.b, bolt.added.r + 15) << "blue-white: blue added most";
        EXPECT_GT(bolt.added.b, bolt.added.g + 10);
        EXPECT_GT(bolt.gain, 40);
    };
    run(0.3f);
    support_test::screenshot("tesla-1-discharge");
    expectBolt(first);
    expectBolt(fourth);
    run(0.13f);
    support_test::screenshot("tesla-2-discharge");
    // About 1.23 s after building, which lies in the rest between 1.0 and 1.5 s.
    run(0.8f);
    support_test::screenshot("tesla-3-rest");
    for (Tesla* coil : {first, fourth}) {
        // The arc is still in the scene but hidden, so leaving it out must not change a single
        // pixel.
        const Difference bolt = Difference::madeBy({coil->getLightning()});
        EXPECT_EQ(bolt.pixels, 0) << "no bolt at rest: " << bolt;
    }
}
