// The laser: its turret opening and closing, the first one-frame burst and the rhythm of bursts and
// recharges with the sound of each phase, the damage of the beam, what makes it close, its
// indicator and looks at every level, and pictures of it firing at real creeps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Picture.h"
#include "TowerFixture.h"
#include "game/mlCreepFactory.h"
#include "game/towers/Laser.h"
#include "game/towers/LaserStateFire.h"
#include "platform/Animate.h"
#include "platform/Director.h"
#include "platform/Renderer.h"
#include "platform/RepeatForever.h"
#include "platform/Sprite.h"
#include "support/AudioEngine.h"
#include "support/resources.h"

using namespace tower_test;
using picture_test::Difference;
using picture_test::Picture;

namespace {

// The laser, recording its phases and sounds, and the target's health whenever a recharge begins.
class RecordingLaser : public Laser {
public:
    Record record;
    std::vector<float> healthAtCharging;

    // The phases and sounds in the order they came.
    std::vector<std::string> sequence() const {
        // The times are dropped so that the order of events can be compared without depending on
        // frame lengths.
        std::vector<std::string> s;
        for (const Record::Entry& e : record.entries) s.push_back(e.what);
        return s;
    }

protected:
    // Each override writes its entry before calling the base class. A phase therefore stands in
    // the record ahead of the sound that the base class plays for it, and the expected sequences
    // rely on that order.
    void playSound(const std::string& sound) override {
        record.entries.push_back({sceneTime(), sound});
        Laser::playSound(sound);
    }
    void state_cocking_start() override {
        record.entries.push_back({sceneTime(), "cocking"});
        Laser::state_cocking_start();
    }
    void state_charging_start() override {
        record.entries.push_back({sceneTime(), "charging"});
        // One value is stored for each recharge, so entry i belongs to the i-th charging time. It
        // is read before the base class acts, and -1 stands for a laser without a target.
        healthAtCharging.push_back(getTarget() ? getTarget()->getHealthCurrent() : -1.f);
        Laser::state_charging_start();
    }
    void state_fire_start() override {
        record.entries.push_back({sceneTime(), "fire"});
        Laser::state_fire_start();
    }
    void state_fire_finish() override {
        record.entries.push_back({sceneTime(), "fireend"});
        Laser::state_fire_finish();
    }
    void state_relaxation_start() override {
        record.entries.push_back({sceneTime(), "relaxation"});
        Laser::state_relaxation_start();
    }
};

// Allows for the rounding that builds up when scene times are summed from float frames.
constexpr float kEps = 1e-4f;
// Events that wait for an action call-back are seen at the laser's next frame.
constexpr float kActionSlack = 2 * kFrame + kEps;

class LaserTest : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        // The recording class gets a kind name of its own. The towers loaded from beams.xml can
        // then give it round numbers for its timing, and its damage is booked under that name.
        mlSinglton<mlFactory>::shared()->registerClass<RecordingLaser>("lasertimeline");
        ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("beams.xml"));
        // The director is shared by the whole test program, so the switch made here has to be
        // turned back in TearDown.
        platform::Director::getInstance()->setDrawEnabled(false);
    }
    void TearDown() override {
        TowerFixture::TearDown();
        platform::Director::getInstance()->setDrawEnabled(true);
    }

    // Bursts of 2 s, recharges of 1 s, 20 damage a second, at (500, 400).
    RecordingLaser* timeline() { return build<RecordingLaser>("lasertimeline", {500, 400}); }
    // A ground creep with armour 2 that stands still.
    board_test::TestCreep* walker(const Point& at, float health = 1000.f) {
        board_test::TestCreep* c = creep("testwalker", at);
        // The health is large compared with what the beam takes in a few bursts, so the creep
        // survives and the losses can be measured.
        c->setHealthCurrent(health);
        return c;
    }
    // Frames until `done` holds; false if it did not within `limit` seconds.
    bool runUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so no frame is spent when it already holds.
        // The test after the loop covers the last frame that was run.
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // The turret's parts are children of its base and are placed in the base's own coordinates, so
    // the middle of the base is half its content size and not its position.
    static Point centre(platform::Node* node) {
        const platform::Size& size = node->getContentSize();
        return Point(size.width / 2, size.height / 2);
    }
    static platform::SpriteFrame* frameOf(const std::string& name) {
        return ImageManager::shared()->spriteFrame(kPlistTower + "laser/" + name);
    }
};

void expectAt(platform::Node* node, const Point& p, const char* what) {
    EXPECT_NEAR(node->getPositionX(), p.x, 1e-3f) << what;
    EXPECT_NEAR(node->getPositionY(), p.y, 1e-3f) << what;
}

}  // namespace

TEST_F(LaserTest, TheFirstBurstIsOneFrameThenBurstsOfTimeshootAlternateWithRecharges) {
    RecordingLaser* laser = timeline();
    ASSERT_NE(laser, nullptr);
    board_test::TestCreep* target = walker({560, 400});
    EXPECT_EQ(laser->getStateTag(), Laser::kStateIdle);
    // Opening takes 0.5 s and the first burst one frame. Two rounds of a 1 s recharge and a 2 s
    // burst then end at about 6.5 s, which gives the three bursts and three recharges read below.
    run(7.7f);

    const Record& r = laser->record;
    std::vector<float> cocking = r.times("cocking"), fire = r.times("fire"), charging = r.times("charging");
    ASSERT_EQ(cocking.size(), 1u);
    ASSERT_GE(fire.size(), 3u);
    ASSERT_GE(charging.size(), 3u);
    EXPECT_GE(fire[0] - cocking[0], 0.5f - kEps) << "the turret opens in 0.5 s";
    EXPECT_LE(fire[0] - cocking[0], 0.5f + kActionSlack);
    // The equality is exact because the burst begins and ends in the same frame, so both entries
    // carry the same scene time.
    EXPECT_EQ(charging[0], fire[0]) << "the first burst lasts one frame";
    // The walker's health was 1000 before the first burst, so what is missing at the first
    // recharge is the damage of that single frame.
    EXPECT_NEAR(1000.f - laser->healthAtCharging[0], 18.f * kFrame, 1e-3f) << "(20 - armour 2) a second, one frame";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_GE(fire[i] - charging[i - 1], 1.0f - kEps) << "recharge " << i;
        EXPECT_LE(fire[i] - charging[i - 1], 1.0f + kActionSlack) << "recharge " << i;
        // Entry i of both lists belongs to the same burst, with entry 0 being the one-frame burst.
        // A full burst takes 18 a second for 2 s, which is 36, with one frame of damage allowed
        // either way.
        EXPECT_NEAR(charging[i] - fire[i], 2.0f, kFrame + kEps) << "burst " << i;
        EXPECT_NEAR(laser->healthAtCharging[i - 1] - laser->healthAtCharging[i], 36.f, 18.f * kFrame + 1e-2f)
            << "burst " << i;
    }
    EXPECT_TRUE(r.times("relaxation").empty());

    // Each phase with its sound; leaving a burst has none.
    const std::vector<std::string> expected = {
        "cocking",  kSoundTowerLaserCocking, "fire", kSoundTowerLaserShoot, "fireend", "charging", kSoundTowerLaserCharge,
        "fire",     kSoundTowerLaserShoot,   "fireend", "charging", kSoundTowerLaserCharge};
    std::vector<std::string> seen = laser->sequence();
    ASSERT_GE(seen.size(), expected.size());
    // Only the beginning is compared, because the laser goes on after the third recharge and may
    // have recorded more by now.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + expected.size()), expected);

    // The beam's damage is booked for the kind and the shot's slowdown is taken on.
    EXPECT_NEAR(board().getDamageByKind().at("lasertimeline"), 1000.f - target->getHealthCurrent(), 1e-2f);
    EXPECT_FLOAT_EQ(target->effects().velocityMoveRate, 0.5f);
    EXPECT_GT(target->effects().velocityMoveTimeLeft, 0.5f);

    // Shown while burning and stretched to the target, hidden while recharging.
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateFire; }, 1.5f));
    // The state has just changed, so one more frame lets the beam take on its visibility and
    // length before they are checked.
    frame();
    platform::Sprite* beam = laser->getBeam();
    EXPECT_TRUE(beam->isVisible());
    EXPECT_EQ(beam->getParent(), laser->getTurretBase());
    ASSERT_GT(beam->getContentSize().width, 0.f);
    // The laser stands at x 500 and the target at 560, so the sprite is scaled to a length of 60
    // whatever the width of its picture.
    EXPECT_FLOAT_EQ(beam->getScaleX(), 60.f / beam->getContentSize().width);
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateCharging; }, 2.5f));
    frame();
    EXPECT_FALSE(beam->isVisible());
}

TEST_F(LaserTest, TheFlapSlidesAwayAndTheEmitterSlidesOutRecoilsAndSlidesBack) {
    RecordingLaser* laser = timeline();
    ASSERT_NE(laser, nullptr);
    board_test::TestCreep* target = walker({560, 400});
    platform::Sprite* base = laser->getTurretBase();
    platform::Sprite* emitter = laser->getEmitter();
    platform::Sprite* flap = laser->getFlap();
    const Point c = centre(base);
    // Closed means 15 units behind the middle at a scale of 0.8. The flap lies over the middle,
    // where the emitter will come out.
    expectAt(emitter, c - Point(15, 0), "closed");
    EXPECT_FLOAT_EQ(emitter->getScale(), 0.8f);
    expectAt(flap, c, "closed");

    ASSERT_TRUE(runUntil([&] { return !laser->record.times("cocking").empty(); }, 0.2f));
    // Just over half of the 0.5 s opening: the flap is already at its end position while the
    // emitter still has its closed scale.
    run(0.27f);   // the flap has slid; the emitter is on its way out
    expectAt(flap, c - Point(20, 0), "flap open");
    EXPECT_FLOAT_EQ(emitter->getScale(), 0.8f);
    // The recharge follows the one-frame burst directly, so reaching it shows that the opening is
    // complete and the emitter has its full size.
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateCharging; }, 1.f));
    EXPECT_FLOAT_EQ(emitter->getScale(), 1.0f);
    run(0.2f);   // the one-frame burst's recoil and return are over
    expectAt(emitter, c, "open");

    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateFire; }, 1.5f));
    run(0.3f);
    // During a long burst the emitter stays 5 units back, unlike after the one-frame burst, when
    // it had returned to the middle.
    expectAt(emitter, c - Point(5, 0), "recoiled while burning");

    // Nothing left: 3 s later the turret closes in 0.5 s, both parts tagged as closing.
    target->setPosition(Point(1300, 700));
    // The turret waits 3 s for a new target before it closes, so the limit has to lie a little
    // above that.
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateRelaxation; }, 3.2f));
    EXPECT_NE(emitter->getActionByTag(Laser::kTagClose), nullptr);
    // Closing must start from the open position. If it started from the recoil, 5 units back, a
    // movement by a fixed distance would end in the wrong place.
    expectAt(emitter, c, "the recoil was finished before closing");
    run(0.32f);
    // The emitter carries the closing tag from the start of the phase, while the flap is looked at
    // later, at 0.32 s of the 0.5 s.
    EXPECT_NE(flap->getActionByTag(Laser::kTagClose), nullptr);
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateIdle; }, 0.3f));
    expectAt(emitter, c - Point(15, 0), "closed again");
    EXPECT_FLOAT_EQ(emitter->getScale(), 0.8f);
    expectAt(flap, c, "covered again");
    EXPECT_EQ(laser->sequence().back(), kSoundTowerLaserRelax);
}

TEST_F(LaserTest, TheTurretStaysOpenThreeSecondsAfterTheTargetIsLostOrClosesAtOnceOnAChange) {
    enum class Then { nothing, anotherComes, playerForcesAnother };
    const struct {
        Then then;
        const char* name;
    } cases[] = {{Then::nothing, "nothing comes"},
                 {Then::anotherComes, "another creep 1.5 s later"},
                 {Then::playerForcesAnother, "the player forces another target"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLaser* laser = timeline();
        ASSERT_NE(laser, nullptr);
        board_test::TestCreep* first = walker({560, 400});
        // Half a second into the first full burst.
        ASSERT_TRUE(runUntil([&] { return laser->record.times("fire").size() == 2; }, 2.f));
        run(0.5f);
        board_test::TestCreep* second = nullptr;
        float changed = scene->time;
        if (c.then == Then::playerForcesAnother) {
            second = walker({500, 460});
            // The first creep stays in reach, so the change comes from the forced target alone and
            // not from a loss.
            laser->setTarget(second);
        } else {
            first->setPosition(Point(1300, 700));
        }
        if (c.then == Then::anotherComes) {
            // The new creep arrives halfway through the 3 s wait. The total of 4 s goes past the
            // moment when the turret would have closed, so the missing relaxation shows that the
            // wait was called off.
            run(1.5f);
            second = walker({440, 400});
            run(2.5f);
        } else {
            // Covers the 3 s wait and the 0.5 s of closing, with a little to spare for frames lost
            // to call-backs.
            run(3.7f);
        }

        const Record& r = laser->record;
        switch (c.then) {
        case Then::nothing:
            ASSERT_EQ(r.times("relaxation").size(), 1u);
            EXPECT_NEAR(r.times("relaxation")[0] - changed, 3.f, 2 * kFrame + kEps);
            EXPECT_EQ(laser->getStateTag(), Laser::kStateIdle) << "closed 0.5 s later";
            EXPECT_EQ(r.times("cocking").size(), 1u);
            break;
        case Then::anotherComes:
            EXPECT_TRUE(r.times("relaxation").empty());
            EXPECT_EQ(r.times("cocking").size(), 1u) << "fired at without reopening";
            EXPECT_LT(second->getHealthCurrent(), 1000.f);
            break;
        case Then::playerForcesAnother:
            ASSERT_EQ(r.times("relaxation").size(), 1u);
            // A forced change skips the wait: the laser closes one frame later, even though its
            // old target is still alive and near.
            EXPECT_NEAR(r.times("relaxation")[0] - changed, kFrame, kEps) << "at the next frame";
            EXPECT_EQ(r.times("cocking").size(), 2u) << "and it opens again for the new target";
            EXPECT_EQ(laser->getTarget(), second);
            EXPECT_LT(second->getHealthCurrent(), 1000.f);
            break;
        }
        board().removeTower(laser);
        // The loop walks over a copy, because removeCreep takes creeps out of the list that
        // getCreeps refers to. Tower and creeps have to go, or the next case would begin with old
        // targets and two lasers.
        for (mlCreep* creep : std::vector<mlCreep*>(board().getCreeps())) board().removeCreep(creep);
    }
}

TEST_F(LaserTest, ACreepOfTenHealthDiesAfterHalfASecondOfBeamAndTheLaserReopensForTheNext) {
    RecordingLaser* laser = timeline();
    ASSERT_NE(laser, nullptr);
    board_test::TestCreep* weak = creep("testflyer", {560, 400});   // armour 0
    weak->setHealthCurrent(10.f);
    board_test::TestCreep* next = walker({500, 550});
    // Opening, the recharge after the short burst and half a second of beam add up to about 2 s,
    // so a limit of 3 s leaves room.
    ASSERT_TRUE(runUntil([&] { return !laser->record.times("relaxation").empty(); }, 3.f));

    const Record& r = laser->record;
    ASSERT_EQ(r.times("fire").size(), 2u);
    // Frames of beam: the first one-frame burst, then the second burst up to the kill, both ends in.
    float beam = 2 * kFrame + r.times("relaxation")[0] - r.times("fire")[1];
    EXPECT_NEAR(beam, 0.5f, kFrame + kEps) << "10 health at 20 a second";
    EXPECT_EQ(weak->getParent(), nullptr) << "dead and gone";
    // The beam hurts its target alone. The second creep stands 150 units away and has to be
    // untouched until the laser opens again for it.
    EXPECT_FLOAT_EQ(next->getHealthCurrent(), 1000.f);

    // The death closes the turret at once, so the next burst needs 0.5 s of closing and 0.5 s of
    // opening, which fits into the limit of 1.5 s.
    ASSERT_TRUE(runUntil([&] { return r.times("fire").size() == 3; }, 1.5f));
    std::vector<float> cocking = r.times("cocking");
    ASSERT_EQ(cocking.size(), 2u);
    EXPECT_NEAR(cocking[1] - r.times("relaxation")[0], 0.5f, kActionSlack + kFrame) << "closed, then opened again";
    EXPECT_EQ(laser->getTarget(), next);
}

TEST_F(LaserTest, TheBeamFollowsTheTurretWhileItTurnsAndHurtsWhateverTheAim) {
    RecordingLaser* laser = timeline();
    ASSERT_NE(laser, nullptr);
    // This creep stands to the left of the laser, opposite the side used in the other tests, so
    // the turret has a long way to turn.
    board_test::TestCreep* behind = walker({440, 400});
    ASSERT_TRUE(runUntil([&] { return !laser->record.times("fire").empty(); }, 1.5f));
    EXPECT_GT(laser->getAngleToTarget(behind), 45.f) << "the slow turret is far from facing it";
    // Damage does not wait for the aim: the target is hurt from the first burst although the
    // turret still points more than 45 degrees away.
    EXPECT_LT(behind->getHealthCurrent(), 1000.f);
    EXPECT_FLOAT_EQ(laser->getRotation(), laser->getTurretBase()->getRotation());
    EXPECT_EQ(laser->getBeam()->getParent(), laser->getTurretBase());
    // The beam is a child of the turret base and keeps no rotation of its own, so it turns with
    // the base. An angle set here as well would be added to the base's.
    EXPECT_FLOAT_EQ(laser->getBeam()->getRotation(), 0.f) << "along the turret";
}

TEST_F(LaserTest, EveryLevelRebuildsTheTurretBeamAndIndicatorAndRestartsInIdle) {
    Laser* laser = build<Laser>("laser", {500, 400});
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getCarriage()->getParent(), scene->layer());
    EXPECT_EQ(laser->getCarriage()->getLocalZOrder(), 19);
    EXPECT_EQ(laser->getShine()->getLocalZOrder(), 26);
    EXPECT_EQ(laser->getBeam()->getAnchorPoint(), Point(0.f, 0.5f));

    // The expected burst lengths and indicator times of the ordinary laser, with level 1 at index
    // 0.
    const float timeshoot[] = {1.5f, 1.6f, 1.8f, 2.f, 2.2f};
    const float delay[] = {0.9f, 0.8f, 0.75f, 0.7f, 0.6f};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // Holds a reference to the old base, since the upgrade drops it and its parent could not
        // be read afterwards without one.
        platform::RefPtr<platform::Sprite> oldBase(laser->getTurretBase());
        if (level > 1) {
            unsigned cost = 0;
            EXPECT_TRUE(laser->upgrade(cost));
            EXPECT_EQ(oldBase->getParent(), nullptr);
        }
        ASSERT_EQ(laser->getLevel(), level);
        EXPECT_EQ(laser->getStateTag(), Laser::kStateIdle);
        EXPECT_FLOAT_EQ(laser->getFireState().getCharge(), timeshoot[level - 1]);
        // The indicator is expected to fill over the level's recharge time, so its duration gets
        // shorter as the level rises.
        EXPECT_FLOAT_EQ(laser->getIndicatorDuration(), delay[level - 1]);

        platform::Sprite* base = laser->getTurretBase();
        const std::string l = std::to_string(level);
        EXPECT_EQ(base->getParent(), scene->layer());
        EXPECT_EQ(base->getLocalZOrder(), 25);
        EXPECT_EQ(base->getSpriteFrame(), frameOf("turret_base" + l + ".png"));
        EXPECT_EQ(laser->getEmitter()->getSpriteFrame(), frameOf("turret_gun" + l + ".png"));
        EXPECT_EQ(laser->getFlap()->getSpriteFrame(), frameOf("turret_flap.png"));
        const struct {
            platform::Node* part;
            int z;
        } parts[] = {{laser->getBeam(), -3}, {laser->getEmitter(), -2}, {laser->getFlap(), -1}, {laser->getIndicator(), 1}};
        // All parts must hang on the new base. Their order puts the beam lowest, the emitter over
        // it and the flap over the emitter, which is how the flap hides a closed emitter; the
        // indicator is on top.
        for (const auto& p : parts) {
            EXPECT_EQ(p.part->getParent(), base);
            EXPECT_EQ(p.part->getLocalZOrder(), p.z);
        }

        // The indicator fills once with this level's frames; the beam loops its two.
        std::vector<platform::SpriteFrame*> indicator, beam;
        for (int i = 0; i < 45; ++i) {
            frame();
            platform::SpriteFrame* f = laser->getIndicator()->getSpriteFrame();
            // A picture is noted only when it differs from the last one noted. The list then holds
            // the changes, however many frames each picture stays.
            if (f && (indicator.empty() || indicator.back() != f)) indicator.push_back(f);
            platform::SpriteFrame* b = laser->getBeam()->getSpriteFrame();
            // Three entries are enough to show the loop, since the first picture coming back after
            // the second proves that the animation starts again.
            if (b && (beam.size() < 3) && (beam.empty() || beam.back() != b)) beam.push_back(b);
        }
        std::vector<platform::SpriteFrame*> expected;
        // The last picture has number 3 up to level 3 and number 6 above that, which gives four or
        // seven pictures counted from 0.
        for (int i = 0; i <= (level <= 3 ? 3 : 6); ++i) expected.push_back(frameOf("indicator/" + l + "_" + std::to_string(i) + ".png"));
        EXPECT_EQ(indicator, expected) << (level <= 3 ? "four frames" : "seven frames");
        EXPECT_EQ(beam, (std::vector<platform::SpriteFrame*>{frameOf("laser" + l + "_0.png"), frameOf("laser" + l + "_1.png"),
                                                            frameOf("laser" + l + "_0.png")}));
        EXPECT_FALSE(laser->getBeam()->isVisible());
    }
    // The cost starts at 1 so that the check can tell a cost that was set to zero from one that
    // was left alone. There is no level after the fifth.
    unsigned cost = 1;
    EXPECT_FALSE(laser->upgrade(cost));
    EXPECT_EQ(cost, 0u);

    // In this style gtest starts the test program afresh for the child process instead of only
    // forking, which suits a program that may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(laser->load(6), board_test::checkMessage("level <= 5"));
}

TEST_F(LaserTest, AnUpgradeWhileBurningClosesTheNewTurretAndStartsOverAtTheNewRhythm) {
    RecordingLaser* laser = timeline();
    ASSERT_NE(laser, nullptr);
    walker({560, 400});
    ASSERT_TRUE(runUntil([&] { return laser->record.times("fire").size() == 2; }, 2.f));
    run(0.3f);
    // Frames the burst has burnt so far, the one it began in included.
    const float burnt = scene->time - laser->record.times("fire")[1] + kFrame;
    // The upgrade comes in the middle of a full burst, so the beam has to go dark and the state
    // has to return to idle within this call.
    board().upgradeTower(laser);
    ASSERT_EQ(laser->getLevel(), 2);
    EXPECT_EQ(laser->getStateTag(), Laser::kStateIdle);
    EXPECT_FALSE(laser->getBeam()->isVisible());
    run(0.05f);
    // The upgrade has built a new base, so the centre is measured again and not carried over from
    // the old turret.
    const Point c = centre(laser->getTurretBase());
    expectAt(laser->getEmitter(), c - Point(15, 0), "the new turret sits closed");

    // The burst cut short resumes with the time it had left; then level 2's bursts of 1 s and
    // recharges of 0.5 s.
    run(6.f);
    // The burst that was cut short never reached a recharge, so from here on the lists are
    // shifted: fire[2] is its remainder and ends in charging[1], while fire[3] is the first full
    // burst of level 2.
    std::vector<float> fire = laser->record.times("fire"), charging = laser->record.times("charging");
    ASSERT_GE(fire.size(), 5u);
    EXPECT_EQ(laser->record.times("cocking").size(), 2u);
    // With about 0.3 s burnt out of the old 2 s, the remainder lasts about 1.7 s. The old charge
    // is used up before the shorter bursts of the new level begin.
    EXPECT_NEAR(charging[1] - fire[2] + kFrame, 2.f - burnt, kFrame + kEps);
    EXPECT_NEAR(fire[3] - charging[1], 0.5f, kActionSlack);
    EXPECT_NEAR(charging[2] - fire[3], 1.0f, kFrame + kEps);
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateCharging; }, 1.5f));
    run(0.3f);
    // Motions begun on the old turret must not act on the new emitter, or it would stand away from
    // the middle by now.
    expectAt(laser->getEmitter(), c, "open, and not pushed out by the old turret's last motion");
}

TEST_F(LaserTest, TheFireStateNeedsItsTowerItsBeamAndItsFrameData) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FiniteState::Machine machine;
    // The state is made by a bare machine with no laser attached, so it shows its defaults: 0.3 s
    // of charge and 3 s of waiting for a target.
    LaserStateFire& fire = machine.add_state<LaserStateFire>(0);
    EXPECT_FLOAT_EQ(fire.getCharge(), 0.3f);
    EXPECT_FLOAT_EQ(fire.getIdleTime(), 3.f);
    // Entering the state needs both the laser and its beam node, and updating it needs frame data
    // of the laser's own type. A null pointer comes out of the dynamic_cast as null and fails the
    // check.
    EXPECT_DEATH(machine.start(0), board_test::checkMessage("m_laser && m_laserNode"));
    EXPECT_DEATH(fire.update(nullptr), board_test::checkMessage("dynamic_cast<LaserStateUpdateData *>( data )"));
}

TEST_F(LaserTest, ARedBeamShowsFromEachTurretToItsTargetWhileItBurnsAndGoesWithTheBurst) {
    // Real creeps are used in place of the test ones, because this test looks at the picture.
    mlSinglton<mlCreepFactory>::shared()->load(std::string(ISLE_SOURCE_RESOURCES) + "/ini/creeps.xml");
    platform::Sprite* ground = ImageManager::sprite("images/maps/map1.jpg");
    ground->setAnchorPoint(Point(0, 0));
    // The negative order puts the map beneath the towers and creeps, so the beam is compared
    // against the background it has in play.
    scene->layer()->addChild(ground, -10);
    Laser* laser = build<Laser>("laser", {400, 380});
    ASSERT_NE(laser, nullptr);
    for (int i = 0; i < 3; ++i) board().upgradeTower(laser);   // level 4
    mlCreep* tank = board().createCreep("tank", RouteSubType::main, 0);
    ASSERT_NE(tank, nullptr);
    // An empty route keeps the creep where it is put, and the huge health keeps it alive through
    // every burst.
    tank->setRoute(Route());
    tank->setPosition(Point(540, 300));
    tank->setHealthTotal(1e5f);
    tank->setHealthCurrent(1e5f);

    Laser* second = build<Laser>("laser", {700, 380});
    ASSERT_NE(second, nullptr);
    mlCreep* car = board().createCreep("car0", RouteSubType::main, 0);
    car->setRoute(Route());
    car->setPosition(Point(800, 470));
    car->setHealthTotal(1e5f);
    car->setHealthCurrent(1e5f);

    // What a laser's beam adds to the picture: red, from its turret to its target and no further.
    auto beamOf = [](Laser* l) {
        // The scene is drawn twice, with and without the beam, so the difference holds only what
        // the beam adds and needs no stored picture.
        const Picture with = Picture::ofRunningScene(), without = Picture::without({l->getBeam()});
        // The target is tested first, because a laser that is opening or recharging may have none
        // and its position is needed for the second check.
        return std::make_pair(Difference::between(with, without, with.whole()),
                              l->getTarget() && picture_test::reaches(with, without, l->getPosition(),
                                                                      l->getTarget()->getPosition()));
    };
    // The opening takes 0.5 s, so after 0.3 s the turret is still on its way.
    run(0.3f);
    support_test::screenshot("laser-1-opening");
    EXPECT_EQ(beamOf(laser).first.pixels, 0) << "no beam while the turret opens";
    // Both lasers must be burning at the same moment. They differ in level and therefore in
    // rhythm, so waiting for one alone could catch the other in a recharge.
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateFire && second->getStateTag() == Laser::kStateFire; }, 3.f));
    run(0.3f);
    support_test::screenshot("laser-2-burning");
    for (Laser* l : {laser, second}) {
        ASSERT_NE(l->getTarget(), nullptr);
        const auto [beam, reaching] = beamOf(l);
        SCOPED_TRACE(::testing::Message() << "the laser at " << l->getPosition().x << ": " << beam);
        EXPECT_GT(beam.pixels, 150);
        EXPECT_TRUE(reaching) << "all the way to the target";
        // The changed area must fit into the box around turret and target with a margin of 20,
        // which leaves room for the width of the beam but not for one that overshoots.
        EXPECT_TRUE(picture_test::contains(picture_test::around(l->getPosition(), l->getTarget()->getPosition(), 20),
                                           beam.box))
            << "and no further";
        // A clear lead of red over both green and blue is asked for, so a white or yellowish glow
        // would not pass.
        EXPECT_GT(beam.colour.r, beam.colour.g + 60) << "red";
        EXPECT_GT(beam.colour.r, beam.colour.b + 60);
        EXPECT_GT(beam.gain, 20) << "brighter than what it crosses";
    }
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateCharging; }, 3.f));
    // At level 4 the indicator runs for 0.7 s, so 0.35 s falls in the middle of the recharge.
    run(0.35f);
    support_test::screenshot("laser-3-recharging");
    EXPECT_EQ(beamOf(laser).first.pixels, 0) << "no beam while it recharges";
    // Both creeps have to leave, or one laser could take the other's target and stay open.
    tank->setPosition(Point(1300, 700));
    car->setPosition(Point(1300, 700));
    // The limit covers the 3 s wait for a new target, and the picture is then taken halfway
    // through the 0.5 s of closing.
    ASSERT_TRUE(runUntil([&] { return laser->getStateTag() == Laser::kStateRelaxation; }, 4.f));
    run(0.25f);
    support_test::screenshot("laser-4-closing");
}
