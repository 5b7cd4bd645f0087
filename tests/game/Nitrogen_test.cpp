// The nitrogen gun: a blast on the tower cadence that hits everything in range, behind it too,
// chills and slows; its sound; its ring (the level's frames, fading) and the turret's spin; its
// parts over the levels and after the sale.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FlamesFixture.h"
#include "game/towers/Nitrogen.h"
#include "platform/Animate.h"
#include "support/resources.h"

using namespace flames_test;

namespace {

// Adds a wait for the gun's next blast, seen from outside by the actions running on the ring
// sprite. The ring of the blast before must have finished, or the wait ends after one frame.
class NitrogenTest : public FlamesFixture {
protected:
    // Frames until the next blast has set its ring going; false after `seconds`.
    bool untilBlast(Nitrogen* gun, float seconds) {
        for (int f = 0; f < int(seconds / kFrame); ++f) {
            frame();
            // Checked after each frame, so the caller goes on right after the frame of the blast,
            // with the ring just started.
            if (gun->getBlast()->getNumberOfRunningActions() > 0) return true;
        }
        return false;
    }
};

std::vector<std::string> ringNames(const std::vector<std::string>& middles) {
    std::vector<std::string> names;
    for (const std::string& m : middles) names.push_back(kPlistTower + "nitrogen/animation/" + m + ".png");
    return names;
}

}  // namespace

TEST_F(NitrogenTest, EachBlastHitsEveryCreepInRangeAtOnceOncePerDelayWithOneSound) {
    // Without an audio device the blasts are still tested and only the sound checks drop out.
    const bool sound = openAudio();
    Nitrogen* gun = build<Nitrogen>("roundfrost", {500, 400});
    ASSERT_NE(gun, nullptr);
    // The target ahead first; then behind, beside, and one just out of range (150 - 10 > 100).
    std::vector<board_test::TestCreep*> creeps = {walker({560, 400}), walker({420, 400}), walker({500, 320}),
                                                  walker({650, 400})};
    std::vector<float> health(creeps.size(), 1e6f);
    std::vector<std::vector<float>> blasts(creeps.size());
    std::vector<int> soundFrames;
    const float placed = scene->time;
    // Four blasts fall due at 1, 2, 3 and 4 s, each up to a frame late, so 4.2 s holds all four
    // and ends well before a fifth.
    for (int f = 0; f < int(4.2f / kFrame); ++f) {
        // Both branches advance exactly one frame; the comma expression does so and yields 0
        // sounds.
        int started = sound ? soundsStartedBy([&] { frame(); }) : (frame(), 0);
        EXPECT_LE(started, 1);
        if (started == 1) soundFrames.push_back(f);
        for (size_t i = 0; i < creeps.size(); ++i) {
            // The loss is taken against the frame before, so each blast shows up alone and not as
            // a running total.
            float lost = health[i] - creeps[i]->getHealthCurrent();
            health[i] = creeps[i]->getHealthCurrent();
            // A blast takes 10 (12 through armour 2); the chill only a trickle a frame.
            if (lost > 5) {
                // Just below 1e6 a float moves in steps of 0.0625, so the loss cannot be read more
                // closely than this tolerance.
                EXPECT_NEAR(lost, 10, 0.1) << i;
                blasts[i].push_back(scene->time - placed);
            }
        }
    }
    ASSERT_EQ(blasts[0].size(), 4u);
    // The first a delay after placing, then one delay apart (a frame's rounding either way).
    for (size_t k = 0; k < 4; ++k) {
        float gap = blasts[0][k] - (k ? blasts[0][k - 1] : 0.f);
        EXPECT_GE(gap, 1.f - 1e-3f) << k;
        EXPECT_LE(gap, 1.f + kFrame + 1e-3f) << k;
    }
    // Exact equality of floats holds here because hits in one frame record the same scene time.
    EXPECT_EQ(blasts[1], blasts[0]) << "behind the tower, in the same frame";
    EXPECT_EQ(blasts[2], blasts[0]) << "beside the tower, in the same frame";
    EXPECT_TRUE(blasts[3].empty()) << "out of range";
    if (sound) {
        ASSERT_EQ(soundFrames.size(), 4u) << "one sound a blast and none between";
        // Frame f ends at (f + 1) * kFrame, which is the time a blast in it was recorded with.
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR((soundFrames[k] + 1) * kFrame, blasts[0][k], 1e-3f);
    }
}

TEST_F(NitrogenTest, ABlastChillsAndSlowsTheCreepsItHits) {
    // The game's level 1: 10 a blast, chill 1 x 2, speed x 0.65 for 2 s.
    Nitrogen* gun = build<Nitrogen>(kTowerNitrogen, {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* walking = walker({440, 300});
    walking->setHealthCurrent(1000);
    walking->setMoveVelocity(45);   // one unit a frame
    // The creep walks straight along x = 440. After 1.6 s at 45 units a second it is at y = 372,
    // about 66 from the tower, against about 117 at the start.
    walking->setRoute(Route{Point(440, 1000)});
    std::vector<float> steps;
    float health = walking->getHealthCurrent();
    Point last = walking->getPosition();
    int blastFrame = -1;
    for (int f = 0; f < int(2.0f / kFrame); ++f) {
        frame();
        steps.push_back(walking->getPosition().distance(last));
        last = walking->getPosition();
        // Only the first blast counts; the limit of 5 lies between its 8 and the chill's small
        // loss in a frame.
        if (blastFrame < 0 && health - walking->getHealthCurrent() > 5) {
            blastFrame = f;
            EXPECT_NEAR(board().getDamageByKind().at(kTowerNitrogen), 8, 1e-4) << "10 through armour 2";
            const mlEffect& e = walking->effects();
            EXPECT_FLOAT_EQ(e.velocityMoveRate, 0.65f);
            // The effect starts at 2 s and has already been counted down by the frame that brought
            // the blast.
            EXPECT_NEAR(e.velocityMoveTimeLeft, 2 - kFrame, 1e-4);
            EXPECT_FLOAT_EQ(e.extendedDamageRate, 2);
            EXPECT_NEAR(e.extendedDamageTimeLeft, 2 - kFrame, 1e-4);
        }
        health = walking->getHealthCurrent();
    }
    ASSERT_GE(blastFrame, 0);
    EXPECT_NEAR(blastFrame * kFrame, 1.6f, 2 * kFrame) << "delayoneshoot 1.6 s";
    // The frames on either side of the blast are compared: 45 units a second over 45 frames gives
    // 1 unit, and 0.65 of that afterwards.
    EXPECT_NEAR(steps[size_t(blastFrame) - 1], 1.f, 1e-3f);
    EXPECT_NEAR(steps[size_t(blastFrame) + 1], 0.65f, 1e-3f) << "slowed from the blast on";
    // About 0.4 s is left after the blast. A chill of 2 a second for at least 0.3 s must bring the
    // health under 1000 - 8 - 0.6 = 991.4.
    EXPECT_LT(walking->getHealthCurrent(), 1000 - 8 - 2 * 0.3f) << "and chilled";
}

TEST_F(NitrogenTest, TheRingPlaysTheLevelsFramesAndFadesWhileTheTurretSpinsAndAimingTurnsNothing) {
    // The turret turns by about 360 / divisor at each blast: 60 degrees at levels 1 to 4 and 30 at
    // levels 5 and 6.
    const int divisors[] = {6, 6, 6, 6, 12, 12};
    std::vector<std::string> lower, top;
    for (int i = 1; i <= 11; ++i) lower.push_back("circle0_" + std::to_string(i));
    top = lower;
    // The top levels swap only the first two pictures; the other nine are shared.
    top[0] = "circle5_1";
    top[1] = "circle5_2";
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(Nitrogen::blastFrames("nitrogen/", level), ringNames(level >= 5 ? top : lower)) << level;
        EXPECT_EQ(Nitrogen::spinDivisor(level), divisors[level - 1]) << level;
    }

    Nitrogen* gun = build<Nitrogen>("roundfrost", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = walker({500, 340});   // below the tower: aim 90
    platform::Sprite* turret = gun->getTurret();
    platform::Sprite* ring = gun->getBlast();
    EXPECT_FALSE(ring->isVisible());
    EXPECT_FLOAT_EQ(ring->getScale(), 2.f);
    for (int level = 1; level <= 6; ++level) {
        if (level > 1) board().upgradeTower(gun);
        ASSERT_EQ(gun->getLevel(), level);
        const std::vector<std::string> names = Nitrogen::blastFrames("nitrogen/", level);
        platform::Animation* animation = gun->getBlastAnimation();
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->getFrames().size(), 11u);
        // Eleven pictures in 0.3 s are about 0.027 s each, a little longer than a frame of 1/45 s.
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit() * 11, 0.3f);
        for (size_t i = 0; i < 11; ++i)
            EXPECT_EQ(animation->getFrames()[i].get(), ImageManager::shared()->spriteFrame(names[i])) << level << " " << i;

        // Read before the blast, as the ring copies this angle and the spin is measured from it.
        // The last spin must be over by now: about 0.7 s pass between a blast and the next turn of
        // this loop, more than the spin's 0.5 s and less than the delay of 1 s.
        const float before = turret->getRotation();
        ASSERT_TRUE(untilBlast(gun, 1.2f)) << level;
        EXPECT_NEAR(gun->getRotation(), 90, 10) << "aimed within 10 degrees";
        EXPECT_FLOAT_EQ(ring->getRotation(), before) << "the ring takes the turret's turn";
        // The ring over the next 0.3 s: shown, its frames in order from the level's first, fading.
        std::vector<platform::SpriteFrame*> shown;
        // 14 frames are about 0.31 s, just enough to see the ring through its 0.3 s.
        for (int f = 0; f < 14; ++f) {
            frame();
            if (!ring->isVisible()) break;
            // A picture is added only when it changes, so one shown for two frames stands in the
            // list once.
            if (shown.empty() || shown.back() != ring->getSpriteFrame()) shown.push_back(ring->getSpriteFrame());
            EXPECT_LE(ring->getOpacity(), 192);
            EXPECT_GE(ring->getOpacity(), 64);
        }
        // Fewer than eleven are accepted, since a frame's timing may skip a picture.
        ASSERT_GE(shown.size(), 8u) << level;
        EXPECT_EQ(shown.front(), ImageManager::shared()->spriteFrame(names[0])) << level;
        EXPECT_EQ(shown.back(), ImageManager::shared()->spriteFrame(names[10])) << level;
        for (size_t i = 1; i < shown.size(); ++i) {
            // Gives the picture's place in this level's list, or -1 for one that is not in it. A
            // foreign picture after a listed one therefore breaks the rising order below.
            auto at = [&](platform::SpriteFrame* fr) {
                for (size_t n = 0; n < 11; ++n)
                    if (ImageManager::shared()->spriteFrame(names[n]) == fr) return int(n);
                return -1;
            };
            EXPECT_GT(at(shown[i]), at(shown[i - 1])) << "in order";
        }
        run(0.1f);
        EXPECT_FALSE(ring->isVisible()) << "hidden after 0.3 s";
        // The opacity stays at the end value of the fade after the ring is hidden.
        EXPECT_EQ(ring->getOpacity(), 64);

        run(0.3f);
        const float spin = turret->getRotation() - before;
        const float share = 360.f / divisors[level - 1];
        // The spin may differ from its share by 10 degrees either way: 50 to 70 at level 1, 20 to
        // 40 at level 5.
        EXPECT_GE(spin, share - 10 - 1e-3f) << level;
        EXPECT_LE(spin, share + 10 + 1e-3f) << level;
        EXPECT_EQ(turret->getNumberOfRunningActions(), 0) << "the spin is over in 0.5 s";
    }
    // One upgrade too many must leave the tower as it is.
    board().upgradeTower(gun);
    EXPECT_EQ(gun->getLevel(), 6) << "the top level";
    board().removeCreep(target);
}

TEST_F(NitrogenTest, ItsPartsStandInTheSceneTakeEachLevelsPicturesAndLeaveWithTheSale) {
    const Point at(500, 400);
    Nitrogen* gun = build<Nitrogen>(kTowerNitrogen, at);
    ASSERT_NE(gun, nullptr);
    struct Part {
        platform::RefPtr<platform::Sprite> sprite;   // the tower lets go of them when sold
        int z;
    } parts[] = {{gun->getCarriage(), 19}, {gun->getTurret(), 25}, {gun->getShadow(), 26}, {gun->getBlast(), 30}};
    for (const Part& p : parts) {
        ASSERT_NE(p.sprite, nullptr);
        // The parts are children of the scene's layer and not of each other, so each has its own
        // position and its own place in the drawing order, from the carriage at 19 up to the ring
        // at 30.
        EXPECT_EQ(p.sprite->getParent(), scene->layer());
        EXPECT_EQ(p.sprite->getLocalZOrder(), p.z);
        EXPECT_EQ(p.sprite->getPosition(), at);
    }
    EXPECT_EQ(gun->getShadow()->getSpriteFrame(), towerFrame("nitrogen/shadow.png"));
    for (int level = 1; level <= 5; ++level) {
        if (level > 1) board().upgradeTower(gun);
        ASSERT_EQ(gun->getLevel(), level);
        EXPECT_EQ(gun->getCarriage()->getSpriteFrame(), towerFrame("nitrogen/carriage" + std::to_string(level) + ".png"));
        EXPECT_EQ(gun->getTurret()->getSpriteFrame(), towerFrame("nitrogen/turret" + std::to_string(level) + ".png"));
        EXPECT_EQ(gun->getShadow()->getSpriteFrame(), towerFrame("nitrogen/shadow.png"));
        // Read before any frame has run, both after building and after each upgrade, so the growth
        // is still at its start.
        EXPECT_EQ(gun->getCarriage()->getScale(), 0.f) << "popping in";
        run(0.25f);
        EXPECT_FLOAT_EQ(gun->getCarriage()->getScale(), 1.f);
        EXPECT_FLOAT_EQ(gun->getShadow()->getScale(), 1.f);
    }
    board().upgradeTower(gun);
    // This kind ends at level 5, while roundfrost in the test above goes up to 6.
    EXPECT_EQ(gun->getLevel(), 5);

    // The tower is still asked for its parts below, so the board must not free it during this
    // call.
    board().removeTower(gun);
    for (const Part& p : parts) EXPECT_EQ(p.sprite->getParent(), nullptr);
    EXPECT_EQ(gun->getCarriage(), nullptr);
    EXPECT_EQ(gun->getBlast(), nullptr);
    EXPECT_EQ(gun->getBlastAnimation(), nullptr);
    EXPECT_EQ(gun->getRadar(), nullptr);
    // Frames go on after the sale, so anything still scheduled for the sold tower would run here.
    run(0.5f);
}
