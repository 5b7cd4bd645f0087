// The fire gun: its rhythm of 1 s rest, then 2 s of burning and 1 s of rest; the 25-degree cone
// it burns; its damage and fire; the flame and the looping sound while it burns with anything in
// range; its parts over five levels; and where and in what colours its flame and the nitrogen gun's
// blast show on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FlamesFixture.h"
#include "Picture.h"
#include "game/mlCreepFactory.h"
#include "game/towers/FireGun.h"
#include "game/towers/Nitrogen.h"
#include "game/towers/ParticleFiregunFire.h"
#include "platform/Renderer.h"
#include "support/resources.h"

using namespace flames_test;
using picture_test::Difference;

namespace {

// A fixture that adds only placing by angle and distance. The towers, the catalogue with round
// numbers and the creeps that outlive the flame come from FlamesFixture.
class FireGunTest : public FlamesFixture {
protected:
    // A point `distance` from `from` at `degrees` off the facing of rotation 0 (+x), clockwise.
    static Point around(const Point& from, float distance, float degrees) {
        // Rotation grows clockwise while y grows upwards, so the sine is subtracted: 90 degrees at
        // distance 60 gives the point 60 below `from`, and -90 the point 60 above it.
        float r = degrees * kPi / 180.f;
        return from + Point(std::cos(r), -std::sin(r)) * distance;
    }
};

// Runs of consecutive frames (first frame index, length) in which `on` held.
struct Burst {
    // `first` counts from 0, so the burst covers the frames first to first + length - 1.
    int first, length;
};
// Turns a yes/no record into its stretches of yes: {no, yes, yes, no, yes} gives {1, 2} and {4,
// 1}. An empty record, or one without a yes, gives an empty list.
std::vector<Burst> runs(const std::vector<bool>& on) {
    std::vector<Burst> out;
    for (int i = 0; i < int(on.size()); ++i) {
        if (!on[size_t(i)]) continue;
        // If the frame before was on as well, its burst is already the last in the list, so back()
        // exists and only grows. The check of i comes first because frame 0 has no frame before
        // it.
        if (i > 0 && on[size_t(i - 1)])
            ++out.back().length;
        else
            out.push_back({i, 1});
    }
    return out;
}

}  // namespace

// The creeps stand at the same distance, 60, on different bearings, so whether one is burnt
// depends on its angle alone. Two records are kept frame by frame, the gun's own word on whether
// it burns and the health each creep lost, and they are compared at the end.
TEST_F(FireGunTest, ItRestsOneSecondThenBurnsTheConeInFrontEveryFrameForTwoSecondsAndRestsAgain) {
    const Point at(500, 400);
    FireGun* gun = build<FireGun>("roundflame", at);
    ASSERT_NE(gun, nullptr);
    struct Case {
        // The bearings hold only while the gun faces 0, so the check of the rotation after the
        // loop is part of the proof. 20 and -24 lie inside the 25-degree limit, 26 just outside
        // it, and 180 is straight behind the gun.
        float degrees;
        bool burnt;
    } cases[] = {{0, true}, {20, true}, {-24, true}, {26, false}, {40, false}, {-40, false}, {180, false}};
    std::vector<board_test::TestCreep*> creeps;
    for (const Case& c : cases) creeps.push_back(walker(around(at, 60, c.degrees)));
    // Straight ahead, so the angle would let it burn and only the distance can spare it.
    board_test::TestCreep* outOfRange = walker(around(at, 115, 0));

    // Frame by frame: which creeps lost health, and how much.
    const int frames = int(4.5f / kFrame);
    // One list per creep with an entry for each frame, the same length as `burning`, so that the
    // two can be compared whole.
    std::vector<std::vector<bool>> hit(creeps.size());
    std::vector<bool> burning;
    // Must equal the health that walker() gives; otherwise frame 0 would count as a hit on each
    // creep.
    std::vector<float> health(creeps.size(), 1e6f);
    for (int f = 0; f < frames; ++f) {
        frame();
        burning.push_back(gun->isBurning());
        for (size_t i = 0; i < creeps.size(); ++i) {
            float now = creeps[i]->getHealthCurrent();
            // An exact comparison is enough here: near a million a float still moves in steps of
            // 1/16, so taking away 1 leaves no rounding error.
            if (now != health[i]) {
                EXPECT_FLOAT_EQ(health[i] - now, 1.f) << "3 through armour 2, once a frame";
            }
            hit[i].push_back(now != health[i]);
            health[i] = now;
        }
    }
    EXPECT_FLOAT_EQ(gun->getRotation(), 0.f) << "it kept facing its target straight ahead";

    std::vector<Burst> burns = runs(burning);
    // The 4.5 s watched hold one whole burn, from 1 s to 3 s, and the start of the next at 4 s,
    // which the end of the loop cuts short. The checks below index both, so a wrong count has to
    // end the test here.
    ASSERT_EQ(burns.size(), 2u);
    // Frame f ends at (f + 1) / 45 s.
    EXPECT_NEAR((burns[0].first + 1) * kFrame, 1.f, 2 * kFrame + 1e-4f) << "a second of rest once placed";
    EXPECT_NEAR(burns[0].length * kFrame, 2.f, kFrame + 1e-4f);
    // The rest is the gap between the end of the first burst and the start of the second. With
    // bursts starting at frames 44 and 179 and a length of 90, it is 179 - 44 - 90 = 45 frames,
    // one second.
    EXPECT_NEAR((burns[1].first - burns[0].first - burns[0].length) * kFrame, 1.f, 2 * kFrame + 1e-4f);
    // The second burn comes after a rest, a burn and another rest, each of which may slip by a
    // frame, hence the wider allowance of three.
    EXPECT_NEAR((burns[1].first + 1) * kFrame, 4.f, 3 * kFrame + 1e-4f);

    for (size_t i = 0; i < creeps.size(); ++i) {
        // Comparing the whole records catches both faults at once: a burning frame that missed the
        // creep and a hit while the gun rested.
        if (cases[i].burnt)
            EXPECT_EQ(hit[i], burning) << cases[i].degrees << " degrees: every frame of burning, no other";
        else
            EXPECT_FLOAT_EQ(creeps[i]->getHealthCurrent(), 1e6f) << cases[i].degrees << " degrees";
    }
    EXPECT_FLOAT_EQ(outOfRange->getHealthCurrent(), 1e6f);
}

TEST_F(FireGunTest, EveryFrameOfFlameHitsWithTheTowersDamageLessArmourAndSetsTheCreepOnFire) {
    // The game's level 1: damage 0.6, fire 2.5 x 2 = 5.
    struct Case {
        // The armour is taken off the damage of each hit, but never below nothing: 0.6 - 0 leaves
        // 0.6, while 0.6 - 2 counts as 0 and does not heal.
        float armour, perFrame;
    } cases[] = {{0, 0.6f}, {2, 0}};
    for (const Case& c : cases) {
        FireGun* gun = build<FireGun>(kTowerFiregun, {500, 400});
        ASSERT_NE(gun, nullptr);
        board_test::TestCreep* victim = walker({560, 400});
        // Far less than the million of walker(), because the shares checked below are small: 5 /
        // 45 is about 0.11, and near a million a float could not hold that to within 0.001.
        victim->setHealthCurrent(1000);
        victim->effects().armor = c.armour;
        // The board adds up damage by kind of tower, not by gun, so the second case may start with
        // what the first gun dealt. Only the growth since this point is compared. The count()
        // guards at(), which throws while the kind has no entry yet.
        const float before = board().getDamageByKind().count(kTowerFiregun) ? board().getDamageByKind().at(kTowerFiregun) : 0;
        // Stops on the very first burning frame, because the next checks expect exactly one hit.
        // The limit of 90 frames is 2 s, twice the rest after placing.
        for (int f = 0; f < 90 && !gun->isBurning(); ++f) frame();
        ASSERT_TRUE(gun->isBurning());

        EXPECT_NEAR(board().getDamageByKind().at(kTowerFiregun) - before, c.perFrame, 1e-4) << c.armour;
        const mlEffect& e = victim->effects();
        // The hit sets the burning time to 5 s and the same frame already counts one frame off it.
        EXPECT_NEAR(e.extendedDamageTimeLeft, 5 - kFrame, 1e-4) << "the fire burns on whatever the armour";
        EXPECT_FLOAT_EQ(e.extendedDamageRate, 5);
        // The fire of this frame already took its share.
        EXPECT_NEAR(victim->getHealthCurrent(), 1000 - c.perFrame - 5 * kFrame, 1e-3f);

        // Another 45 frames on top of the one that ended the loop make 46 hits: 0.6 x 46 = 27.6
        // without armour, and still 0 with armour 2. One hit more or less is allowed.
        run(1.f);
        EXPECT_NEAR(board().getDamageByKind().at(kTowerFiregun) - before, c.perFrame * 46, c.perFrame + 1e-3f)
            << "once a frame, 45 a second";
        // The next case uses the same two places, so the gun and its victim must be gone before it
        // starts.
        board().removeTower(gun);
        board().removeCreep(victim);
    }
}

TEST_F(FireGunTest, TheFlameIsLongAndTheSoundLoopsOnlyWhileItBurnsWithSomethingInRange) {
    // Without an open device the sounds get no real ids, and the checks on ids and playing below
    // would mean nothing.
    if (!openAudio()) GTEST_SKIP() << "no sound device";
    platform::Audio* device = platform::Audio::getInstance();
    FireGun* gun = build<FireGun>("roundflame", {500, 400});
    ASSERT_NE(gun, nullptr);
    // A turret that cannot turn, and a creep in range 40 degrees off its facing: the flame roars
    // past it.
    gun->setAngleVelocity(0);
    // 46 to the right and 39 down: about 60 away and 40 degrees clockwise off the facing. It is
    // within the range, which starts the roar, but outside the cone, so it takes no harm.
    const Point beside(546, 361);
    board_test::TestCreep* aside = walker(beside);
    // A quiet gun keeps its flame and only shortens the life of the particles to 0.02 s. An id of
    // -1 stands for no sound.
    auto silent = [&] {
        EXPECT_EQ(gun->getSoundId(), -1);
        EXPECT_TRUE(gun->getLoopedSounds().empty());
        EXPECT_FLOAT_EQ(gun->getFlame()->getLife(), 0.02f);
    };
    // The gun's own id, its set of looped sounds and the device must agree on one sound. The
    // ASSERT leaves only this lambda; the test itself goes on after a failure here.
    auto roaring = [&] {
        ASSERT_GT(gun->getSoundId(), 0);
        EXPECT_EQ(gun->getLoopedSounds(), std::set<int>{gun->getSoundId()});
        EXPECT_TRUE(device->isEffectPlaying(unsigned(gun->getSoundId())));
        EXPECT_FLOAT_EQ(gun->getFlame()->getLife(), 0.4f);
    };

    run(0.9f);
    silent();
    std::set<int> ids;
    // 30 frames are 0.67 s and carry the clock from 0.9 s over the start of burning at 1 s. The
    // set keeps each id once, so a loop started anew in each frame would show as many ids.
    for (int f = 0; f < 30; ++f) {
        frame();
        if (gun->getSoundId() != -1) ids.insert(gun->getSoundId());
    }
    // 1.57 s: burning for half a second.
    roaring();
    EXPECT_EQ(ids.size(), 1u) << "started once";
    // Kept aside because the gun drops its id when the sound stops, and the device has to be asked
    // about the old one afterwards.
    const int first = gun->getSoundId();
    EXPECT_FLOAT_EQ(aside->getHealthCurrent(), 1e6f) << "outside the cone";

    // The rhythm is still in its burning part, at about 1.6 s, so it is the empty range alone that
    // silences the gun.
    aside->setPosition(Point(900, 400));
    frame();
    silent();
    EXPECT_FALSE(device->isEffectPlaying(unsigned(first))) << "stopped when nothing is in range";
    // The creep's return starts a new sound instead of taking up the stopped one, hence the
    // different id below.
    aside->setPosition(beside);
    frame();
    roaring();
    const int second = gun->getSoundId();
    EXPECT_NE(second, first);

    // The argument is the time still missing to 3.2 s on the scene's clock, which lies within the
    // rest from 3 s to 4 s, however many frames were run before.
    run(3.2f - scene->time);
    EXPECT_FALSE(gun->isBurning());
    silent();
    EXPECT_FALSE(device->isEffectPlaying(unsigned(second))) << "stopped by the rest";

    run(4.5f - scene->time);
    roaring();
    const int third = gun->getSoundId();
    board().removeTower(gun);
    EXPECT_FALSE(device->isEffectPlaying(unsigned(third))) << "stopped when sold";
    EXPECT_EQ(gun->getSoundId(), -1);
    // Runs on for nine frames after the sale, to see that nothing left over from the gun starts
    // its loop again.
    run(0.2f);
    EXPECT_FALSE(device->isEffectPlaying(unsigned(third)));
}

TEST_F(FireGunTest, EachLevelBringsItsTurretWithAFreshFlameAheadWhileTheRhythmRunsOn) {
    // At the second scale the lengths must halve, such as the range, the flame's size and its
    // distance ahead, while the damage must not change.
    for (float scale : {1.f, 0.5f}) {
        DesignScale = scale;
        const Point at(500, 400);
        FireGun* gun = build<FireGun>(kTowerFiregun, at);
        ASSERT_NE(gun, nullptr);
        // The second gun is placed when the scene's clock has long been running, so the end of its
        // burn is reckoned from here and not from zero.
        const float placed = scene->time;
        board_test::TestCreep* target = walker({500, 360});   // below: the turret turns to 90
        // Fetched once and used again after the sale: upgrades replace the turret, while this one
        // carriage serves the gun throughout.
        platform::Sprite* carriage = gun->getCarriage();
        EXPECT_EQ(carriage->getSpriteFrame(), towerFrame("firegun/carriage.png"));
        EXPECT_EQ(carriage->getParent(), scene->layer());
        EXPECT_EQ(carriage->getLocalZOrder(), 19);
        EXPECT_EQ(carriage->getPosition(), at);
        // Half a second into the burn. The five levels below take one frame each, about 0.11 s
        // together, so they fit well before the rest.
        run(1.5f);
        ASSERT_TRUE(gun->isBurning());

        const float ranges[] = {105, 112, 120, 128, 136};
        const float damages[] = {0.6f, 1.4f, 2.5f, 3.3f, 4.4f};
        for (int level = 1; level <= 5; ++level) {
            // Holding a reference keeps the old turret alive through the upgrade, so that it can
            // still be asked for its parent afterwards.
            platform::RefPtr<platform::Sprite> old(gun->getTurret());
            float aim = gun->getRotation();
            if (level > 1) {
                board().upgradeTower(gun);
                EXPECT_EQ(old->getParent(), nullptr) << "the old turret is gone with its flame";
                EXPECT_FLOAT_EQ(gun->getRotation(), aim) << "the new turret keeps the aim";
            }
            ASSERT_EQ(gun->getLevel(), level);
            EXPECT_FLOAT_EQ(gun->getRadiusDamage(), ranges[level - 1] * scale);
            EXPECT_FLOAT_EQ(gun->effects().damage, damages[level - 1]);
            platform::Sprite* turret = gun->getTurret();
            EXPECT_EQ(turret->getSpriteFrame(), towerFrame("firegun/turret" + std::to_string(level) + ".png"));
            EXPECT_EQ(turret->getParent(), scene->layer());
            EXPECT_EQ(turret->getLocalZOrder(), 25);
            EXPECT_EQ(turret->getPosition(), at);
            ParticleFiregunFire* flame = gun->getFlame();
            ASSERT_NE(flame, nullptr);
            EXPECT_EQ(flame->getParent(), turret);
            EXPECT_EQ(flame->getLocalZOrder(), 1000);
            const platform::Size& size = turret->getContentSize();
            // A child is placed from its parent's lower left corner, so half the size leads to the
            // turret's middle and 40 more, scaled, leads ahead of it. A turret of 60 by 40 at
            // scale 0.5 puts the flame at (20 + 30, 20).
            EXPECT_EQ(flame->getPosition(), Point(40 * scale + size.width / 2, size.height / 2));
            EXPECT_FLOAT_EQ(flame->getScale(), scale);
            frame();
            EXPECT_TRUE(gun->isBurning()) << "an upgrade does not restart the rhythm";
        }
        EXPECT_NEAR(gun->getRotation(), 90, 1) << "turned to the target";
        // 0.05 s past the expected end of the burn. Had any of the four upgrades begun the rhythm
        // anew, the gun would not yet have finished burning.
        run(placed + 3.05f - scene->time);
        EXPECT_FALSE(gun->isBurning()) << "the rest comes 3 s after placing, upgrades or not";
        // One upgrade more than there are levels: it must leave the gun at 5.
        board().upgradeTower(gun);
        EXPECT_EQ(gun->getLevel(), 5) << "level 5 is the top";

        board().removeTower(gun);
        EXPECT_EQ(carriage->getParent(), nullptr);
        EXPECT_EQ(gun->getTurret()->getParent(), nullptr);
        board().removeCreep(target);
    }
}

TEST_F(FireGunTest, AGunWithoutACarriagePictureIsNotBuilt) {
    platform::RefPtr<FireGun> gun(new FireGun());
    // The holder counts a reference of its own, so the one from `new` is given up here and the gun
    // goes when the holder does.
    gun->release();
    // A failed init has to say so by its result and leave the carriage null, not a gun that is
    // half made.
    EXPECT_FALSE(gun->init("nosuchkind/", "towers/roundflame.xml"));
    EXPECT_EQ(gun->getCarriage(), nullptr);
}

TEST_F(FireGunTest, TheFlameIsAFastFanAlongTheTurretThatRisesALittle) {
    ParticleFiregunFire* fire = ParticleFiregunFire::create(100);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 100);
    EXPECT_EQ(fire->getDuration(), platform::ParticleSystem::kDurationInfinity);
    EXPECT_EQ(fire->getEmitterMode(), platform::ParticleSystem::Mode::Gravity);
    EXPECT_EQ(fire->getGravity(), Point(0, 200));
    EXPECT_EQ(fire->getSpeed(), 355);
    EXPECT_EQ(fire->getSpeedVar(), 5);
    EXPECT_EQ(fire->getTangentialAccel() + fire->getTangentialAccelVar() + fire->getRadialAccel() + fire->getRadialAccelVar(), 0);
    EXPECT_EQ(fire->getAngle(), 0);
    // 25 degrees to either side, the same limit as the cone that does the damage, so what is seen
    // to burn is what gets burnt.
    EXPECT_EQ(fire->getAngleVar(), 25);
    EXPECT_EQ(fire->getPosVar(), Point(0, 0));
    // The life the flame is created with. The gun itself switches between 0.02 s at rest and 0.4 s
    // while it roars.
    EXPECT_FLOAT_EQ(fire->getLife(), 0.1f);
    EXPECT_FLOAT_EQ(fire->getLifeVar(), 0.01f);
    EXPECT_EQ(fire->getStartSize(), 20);
    EXPECT_EQ(fire->getStartSizeVar(), 5);
    EXPECT_EQ(fire->getEndSize(), platform::ParticleSystem::kStartSizeEqualToEndSize);
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 500) << "100 particles / 0.1 s / 2";
    const platform::Color4F start = fire->getStartColor(), startVar = fire->getStartColorVar(), end = fire->getEndColor();
    EXPECT_EQ((std::vector<float>{start.r, start.g, start.b, start.a}), (std::vector<float>{0.5f, 0.1f, 0, 1}));
    EXPECT_EQ((std::vector<float>{startVar.r, startVar.g, startVar.b, startVar.a}), (std::vector<float>{0.01f, 0, 0, 0.1f}));
    EXPECT_EQ((std::vector<float>{end.r, end.g, end.b, end.a}), (std::vector<float>{0.2f, 0, 0, 1}));
    EXPECT_TRUE(fire->isBlendAdditive());
    EXPECT_EQ(fire->getTexture(), ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png")->getTexture());
    // Were the rate worked out again from the new life, it would drop to 100 / 0.4 / 2 = 125 and
    // the long flame would look thin.
    fire->setLife(0.4f);
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 500) << "the rate stays when the flame grows";

    // The long flame on a turret turned to face down the screen shoots down it in a fan.
    platform::RefPtr<platform::Node> turret(platform::Node::create());
    scene->layer()->addChild(turret);
    turret->setPosition(Point(400, 400));
    turret->setRotation(90);
    turret->addChild(fire);
    // A fixed seed gives the same spread of particles on each run, so the bounds below cannot fail
    // by chance.
    fire->setRandomSeed(3);
    // Shorter than the shortest life, 0.39 s, so the first particles are still there, at their
    // farthest from the turret.
    run(0.3f);
    ASSERT_GT(fire->getParticleCount(), 20);
    for (int i = 0; i < fire->getParticleCount(); ++i) {
        Point off = fire->getParticleWorldPosition(i) - Point(400, 400);
        // So close to the origin a tiny sideways shift makes a large angle, so these particles say
        // nothing about the fan.
        if (off.length() < 5) continue;
        // The angle from straight down, whichever the side: an offset of (0, -100) gives 0 and
        // (50, -100) about 27 degrees.
        float degreesOffAxis = std::fabs(std::atan2(off.x, -off.y)) * 180 / kPi;
        EXPECT_LT(off.y, 0) << "down the screen";
        EXPECT_LT(degreesOffAxis, 25 + 10) << "within the fan, bent a little by the pull";
        // The farthest a particle can get by its own speed: 355 + 5 a second over at most 0.41 s
        // is about 148.
        EXPECT_LT(off.length(), 360 * 0.41f + 1);
    }
}

TEST_F(FireGunTest, TheFlameAndTheColdBlastShowWhereAndInTheColoursTheyShouldOnRealCreeps) {
    // The game's creeps walk a road past both towers without dying. What each effect adds to the
    // picture is the picture less the same moment with the effect hidden.
    gameCreepsOnAMap();

    const Point fireAt(500, 320), coldAt(780, 320);
    FireGun* fire = build<FireGun>(kTowerFiregun, fireAt);
    Nitrogen* cold = build<Nitrogen>(kTowerNitrogen, coldAt);
    ASSERT_TRUE(fire && cold);
    // Two upgrades from level 1 lead to level 3, whose range is 120.
    for (int i = 0; i < 2; ++i) board().upgradeTower(fire);   // level 3
    for (int i = 0; i < 4; ++i) board().upgradeTower(cold);   // level 5
    cold->setDrawRadiusDamage(true);
    const char* kinds[] = {"car0", "infantry", "infantrysecond", "marine", "infantry", "infantrysecond", "beret"};
    float x = 820;
    for (const char* kind : kinds) {
        mlCreep* c = lastingCreep(kind);
        ASSERT_NE(c, nullptr) << kind;
        // The column stands from x = 820 down to 460, 90 above the towers' line, so at the start
        // there are creeps near both guns. The common route then leads them to the right along the
        // same line.
        c->setPosition(Point(x, 410));
        c->setRoute(Route{Point(1400, 410)});
        x -= 60;
    }

    // The blast's ring half-way out: a pale blue ring round the nitrogen gun, lighter than the ground.
    for (int f = 0; f < 90 && !cold->getBlast()->isVisible(); ++f) frame();
    ASSERT_TRUE(cold->getBlast()->isVisible());
    run(0.12f);
    support_test::screenshot("flames-1-cold-blast");
    const Difference blast = Difference::madeBy({cold->getBlast()});
    // Adds the measured figures to each failure message that follows in the test, which a bare
    // bound would not show.
    SCOPED_TRACE(::testing::Message() << "blast: " << blast);
    EXPECT_GT(blast.pixels, 5000);
    EXPECT_LT(blast.centre.distance(coldAt), 12.f) << "the ring is round the tower";
    EXPECT_LT(blast.box.size.width, 2 * cold->getRadiusDamage() + 20);
    EXPECT_GT(blast.added.b, blast.added.r + 12) << "blue-white: blue most, and some of every channel";
    EXPECT_GT(blast.added.b, blast.added.g + 12);
    EXPECT_GT(std::min(blast.added.r, blast.added.g), 8.f);
    EXPECT_GT(blast.gain, 20) << "lighter than what lies under it";

    // Burning, the turret turned after the column: an orange-yellow flame ahead of the turret,
    // added onto the ground and so brighter than it.
    EXPECT_TRUE(fire->isBurning());
    // The wait for the blast took at most 2 s and the run after it 0.12 s, so the time left to 2.5
    // s is still positive, and the burn lasts until 3 s.
    run(2.5f - scene->time);
    ASSERT_TRUE(fire->isBurning());
    support_test::screenshot("flames-2-burning");
    const Difference flame = Difference::madeBy({fire->getFlame()});
    SCOPED_TRACE(::testing::Message() << "flame: " << flame);
    EXPECT_GT(flame.pixels, 1500);
    const Point ahead = flame.centre - fireAt;
    // The sign turns the angle of the y-up picture into the turret's clockwise one: a flame
    // centred at (60, 60) from the gun gives -45.
    const float facing = -std::atan2(ahead.y, ahead.x) * 180 / kPi;   // clockwise from +x, as the turret turns
    EXPECT_NEAR(facing, fire->getRotation(), 15.f) << "ahead of the turret";
    EXPECT_GT(ahead.length(), 30.f);
    EXPECT_LT(ahead.length(), fire->getRadiusDamage());
    EXPECT_GT(flame.colour.r, 200) << "orange to yellow: much red, some green, little blue";
    EXPECT_GT(flame.colour.g, 120);
    EXPECT_GT(flame.colour.g, flame.colour.b + 60);
    EXPECT_GT(flame.added.r, flame.added.g + 40) << "red added most";
    EXPECT_LT(flame.added.b, 15.f) << "no blue";
    EXPECT_GT(flame.gain, 40) << "added onto the ground";

    // Resting: nothing of the flame shows.
    run(3.5f - scene->time);
    EXPECT_FALSE(fire->isBurning());
    support_test::screenshot("flames-3-resting");
    // Not required to be zero, because the resting flame keeps its short-lived particles; a tenth
    // of the burning picture is the limit.
    const Difference resting = Difference::madeBy({fire->getFlame()});
    EXPECT_LT(resting.pixels, flame.pixels / 10) << "the last embers at most: " << resting;
}

// Its own process, without the creep sheet: the statement runs in a fresh copy of the program
// that loads no pictures.
TEST(FireGunFlame, WithoutTheFirePictureTheFlameIsAProgrammingError) {
    // In this style the program is started again for the statement. The test also uses no fixture,
    // so no SetUp loads the pictures first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern holds the very text of the condition that fails, so rewording that condition in
    // the flame's code means changing it here too.
    EXPECT_DEATH(ParticleFiregunFire::create(100), board_test::checkMessage("frame && frame->getTexture()"));
}
