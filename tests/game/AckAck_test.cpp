// The gun towers' firing cycle (volleys, magazines, reloads, relaxing) as timelines of the ack-ack,
// its choice of target and its armour rule, its bullets, and its looks per level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "game/towers/mlAckAck.h"
#include "support/AudioEngine.h"

using namespace tower_test;

namespace {

class AckAckTest : public TowerFixture {};

// Frames of slack for events that wait for the platform's actions (a reload ends in the action
// pass after the board's frame and is seen at the tower's next frame).
constexpr float kActionSlack = 3 * kFrame + 1e-4f;

}  // namespace

// Counted from the first shot, the two barrels fire at 0 and 0.5 s, the reload starts at 1.0 s,
// and the next pair follows at 3.0 and 3.5 s.
TEST_F(AckAckTest, TwoBarrelsFireOneDelayApartThenReloadForTheChargeTime) {
    // Two barrels, one a volley, 0.5 s between volleys, 2 s reload; the target never leaves.
    RecordingAckAck* gun = build<RecordingAckAck>("timeline", {500, 400});
    ASSERT_NE(gun, nullptr);
    sturdy("testwalker", {560, 400});
    float placed = scene->time;
    // With the first shot half a second after placing, the fourth falls at about 4.0 s, so 4.2 s
    // covers it and little more.
    run(4.2f);

    const Record& r = gun->record;
    std::vector<float> shots = r.times("shot");
    std::vector<float> charging = r.times("charging");
    std::vector<float> fire = r.times("fire");
    // These stop the test before the indexing below could run past the end of a short record.
    ASSERT_GE(shots.size(), 4u);
    ASSERT_GE(charging.size(), 1u);
    ASSERT_GE(fire.size(), 2u);
    std::vector<int> guns = r.guns();
    EXPECT_EQ(std::vector<int>(guns.begin(), guns.begin() + 4), (std::vector<int>{0, 1, 0, 1}));
    // One cocking for both magazines: a reload goes back to fire without cocking again.
    EXPECT_EQ(r.times("cocking").size(), 1u);

    float t0 = shots[0];
    EXPECT_NEAR(t0 - placed, 0.5f, 2 * kFrame) << "the first volley one delay after the level was loaded";
    EXPECT_NEAR(shots[1] - t0, 0.5f, kFrame + 1e-4f);
    EXPECT_NEAR(charging[0] - t0, 1.0f, kFrame + 1e-4f) << "the third volley finds the magazine empty";
    // A reload may end late by the slack but not early, so the lower bound allows for rounding
    // only.
    EXPECT_GE(fire[1] - charging[0], 2.0f - 1e-4f);
    EXPECT_LE(fire[1] - charging[0], 2.0f + kActionSlack);
    // 1.0 s of shooting plus 2.0 s of reload; a delay that started only after the reload would
    // give 3.5 s.
    EXPECT_NEAR(shots[2] - t0, 3.0f, kActionSlack) << "the delay ran out while charging: at once";
    EXPECT_NEAR(shots[3] - shots[2], 0.5f, kFrame + 1e-4f);
}

TEST_F(AckAckTest, AnUpgradeWhileChargingStartsAFreshMagazineOneDelayLaterAndAFullReload) {
    RecordingAckAck* gun = build<RecordingAckAck>("timeline", {500, 400});
    ASSERT_NE(gun, nullptr);
    sturdy("testwalker", {560, 400});
    while (gun->record.times("charging").empty()) frame();
    float chargeStarted = scene->time;
    // A quarter of the 2 s reload has passed, so the upgrade lands well inside it.
    run(0.5f);
    ASSERT_EQ(gun->getStateTag(), SimpleTower::kStateCharging);

    // Level 2: three barrels, two a volley; the delay and the reload carry over from level 1.
    board().upgradeTower(gun);
    float upgraded = scene->time;
    ASSERT_EQ(gun->getLevel(), 2);
    EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateIdle);
    frame();
    EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateFire) << "back in fire in the next frame";
    for (const SimpleTower::Gun& barrel : gun->getGuns()) EXPECT_TRUE(barrel.ready);

    // Drops what level 1 did, so index 0 below is the first event after the upgrade.
    gun->record.entries.clear();
    // In seconds after the upgrade: barrels 0 and 1 at 0.5, barrel 2 at 1.0 with the reload
    // starting, barrels 0 and 1 again at 3.0. The old reload began 0.5 s before the upgrade, so
    // that last volley comes about 3.5 s after it, past the 3.0 s limit checked below.
    run(3.8f);
    const Record& r = gun->record;
    std::vector<float> shots = r.times("shot");
    std::vector<float> charging = r.times("charging");
    ASSERT_GE(shots.size(), 5u);
    ASSERT_GE(charging.size(), 1u);
    std::vector<int> guns = r.guns();
    EXPECT_EQ(std::vector<int>(guns.begin(), guns.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_NEAR(shots[0] - upgraded, 0.5f, 2 * kFrame) << "loading the level restarted the delay";
    EXPECT_EQ(shots[1], shots[0]) << "barrels 0 and 1 in one volley";
    EXPECT_NEAR(shots[2] - shots[0], 0.5f, kFrame + 1e-4f);
    EXPECT_EQ(charging[0], shots[2]) << "barrel 2, then no barrel left: charging in the same frame";
    // The reload under way at the upgrade would have ended 2 s after it began; it was dropped.
    EXPECT_GT(shots[3] - chargeStarted, 2.0f + 1.0f);
    EXPECT_NEAR(shots[3] - charging[0], 2.0f, kActionSlack);
    EXPECT_EQ(shots[4], shots[3]);
}

TEST_F(AckAckTest, WithoutATargetForTwoSecondsTheGunRelaxesAndACreepInTimeKeepsItFiring) {
    RecordingAckAck* gun = build<RecordingAckAck>("timeline", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = sturdy("testwalker", {560, 400});
    while (gun->record.times("shot").empty()) frame();

    // Gone after the first shot: two seconds later the gun relaxes, and goes idle at once.
    target->setPosition(Point(1300, 700));
    float left = scene->time;
    run(3.0f);
    // A reference, so the later calls to r.times also see what the gun records after this point.
    const Record& r = gun->record;
    ASSERT_EQ(r.times("relaxation").size(), 1u);
    EXPECT_NEAR(r.times("relaxation")[0] - left, 2.0f, 2 * kFrame);
    // The second barrel was still loaded, so it is the missing target that held back the next
    // shot.
    EXPECT_EQ(r.times("shot").size(), 1u);
    EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateIdle);

    // Back: cocked again. Away for a second and back: no new cocking, no relaxing.
    target->setPosition(Point(560, 400));
    run(0.5f);
    EXPECT_EQ(r.times("cocking").size(), 2u);
    size_t shotsBefore = r.times("shot").size();
    target->setPosition(Point(1300, 700));
    // Half of the two seconds allowed. Had the count gone on after the creep's return, it would
    // run out within the 1.5 s that follow.
    run(1.0f);
    target->setPosition(Point(560, 400));
    run(1.5f);
    EXPECT_EQ(r.times("cocking").size(), 2u);
    EXPECT_EQ(r.times("relaxation").size(), 1u);
    EXPECT_GT(r.times("shot").size(), shotsBefore);
}

// The expected picks fit one walk through the creeps in order, where a later creep replaces the
// current one if its armour or its health is lower. The first two cases hold the same pair in
// opposite order, and the later creep wins both times. Only the creep left at the end is held
// against the damage, so {9, 10}, {10, 5} gives none at damage 10: 10 - 10 leaves nothing, and the
// gun does not fall back on the first.
TEST_F(AckAckTest, TheGunAimsAtTheSoftestCreepAndNeverAtOneItsBulletsCannotPierce) {
    struct Creep {
        float armor, health;
    };
    struct Case {
        int level;   // 1: damage 10; 3: damage 5
        std::vector<Creep> creeps;
        int chosen;  // index, -1 for none
    } cases[] = {
        {1, {{0, 50}, {2, 10}}, 1},               // equal test fails, lower health wins
        {1, {{2, 10}, {0, 50}}, 1},               // lower armour wins over lower health
        {1, {{3, 80}, {3, 20}, {1, 90}}, 2},
        {1, {{9, 10}, {10, 50}}, 0},              // armour 9 still lets 1 through
        {1, {{9, 10}, {10, 5}}, -1},              // lower health beats lower armour: too hard
        {3, {{5, 10}}, -1},                       // armour 5 takes all of 5
        {3, {{6, 1}, {4, 99}}, 1},
        {3, {{4, 99}, {6, 1}}, -1},               // the weaker creep is chosen, and it is too hard
    };
    for (const Case& c : cases) {
        mlAckAck* gun = build<mlAckAck>("timeline", {500, 400});
        ASSERT_NE(gun, nullptr);
        while (gun->getLevel() < c.level) board().upgradeTower(gun);
        std::vector<mlCreep*> creeps;
        for (size_t i = 0; i < c.creeps.size(); ++i) {
            board_test::TestCreep* k = creep("testwalker", {560.f, 380.f + 20.f * i});
            k->effects().armor = c.creeps[i].armor;
            k->setHealthCurrent(c.creeps[i].health);
            creeps.push_back(k);
        }
        frame();
        EXPECT_EQ(gun->getTarget(), c.chosen < 0 ? nullptr : creeps[size_t(c.chosen)])
            << "level " << c.level << ", " << c.creeps.size() << " creeps, expected " << c.chosen;
        // Gun and creeps both go before the next case: a creep left behind would be one more
        // candidate, and the next gun is built on the same spot.
        board().removeTower(gun);
        for (mlCreep* k : creeps) board().removeCreep(k);
    }
}

TEST_F(AckAckTest, ACreepThatBecomesTooHardIsDroppedAndTheGunRelaxes) {
    RecordingAckAck* gun = build<RecordingAckAck>("timeline", {500, 400});
    board().upgradeTower(gun);
    board().upgradeTower(gun);   // level 3: damage 5
    board_test::TestCreep* target = sturdy("testwalker", {560, 400});
    target->effects().armor = 0;
    while (gun->record.times("shot").empty()) frame();
    // Armour equal to the damage is the limit case: 5 - 5 leaves nothing, so the creep counts as
    // too hard.
    target->effects().armor = 5;
    float hardened = scene->time;
    // Counted before the next frame, so a single shot fired after the armour changed would show.
    size_t shots = gun->record.times("shot").size();
    run(3.5f);
    EXPECT_EQ(gun->getTarget(), nullptr);
    EXPECT_EQ(gun->record.times("relaxation").size(), 1u);
    // Only a lower bound is set here; the 3.5 s of the run are the upper one, since the entry must
    // exist by then.
    EXPECT_GE(gun->record.times("relaxation")[0] - hardened, 2.0f);
    EXPECT_EQ(gun->record.times("shot").size(), shots) << "not one more shot";
}

TEST_F(AckAckTest, BulletsLeaveTheTurnedBarrelAndFlyToTheEdgeOfTheRangeInTwoVolleys) {
    mlAckAck* gun = build<mlAckAck>("timeline", {500, 400});
    ASSERT_NE(gun, nullptr);
    board().upgradeTower(gun);
    board().upgradeTower(gun);   // level 3: one barrel at (0, 10), range 200, delay 0.5
    ASSERT_EQ(gun->getGuns().size(), 1u);
    EXPECT_EQ(gun->getGuns()[0].position, Point(0, 10));
    EXPECT_EQ(gun->getCountShotsSimultaneously(), 1u) << "absent: one a volley";
    EXPECT_FLOAT_EQ(gun->getDelayShots(), 0.5f) << "absent: the previous level's";
    EXPECT_FLOAT_EQ(gun->getTimeCharge(), 2.0f);

    // A quarter turn clockwise takes the barrel offset (0, 10) to (10, 0). The flight ends 200
    // from the tower along the facing and keeps the sideways offset of 10: (200, 10) at angle 0,
    // (10, -200) at 90.
    struct Case {
        float angle;
        Point start;   // from the tower
        Point end;
    } cases[] = {
        {0, {0, 10}, {200, 10}},      // above the centre, flying right
        {90, {10, 0}, {10, -200}},    // turned clockwise: facing down
    };
    for (const Case& c : cases) {
        gun->onRotate(c.angle);
        mlBullet* bullet = gun->createBullet(gun->getGuns()[0].position, c.angle);
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->getPosition().x - 500, c.start.x, 1e-4) << c.angle;
        EXPECT_NEAR(bullet->getPosition().y - 400, c.start.y, 1e-4) << c.angle;
        EXPECT_FLOAT_EQ(bullet->getRotation(), c.angle);
        EXPECT_EQ(bullet->getRadiusDamage(), 20);
        EXPECT_EQ(bullet->getCountTargetOnDamage(), 1u);
        EXPECT_FALSE(bullet->getLifeAlways());
        EXPECT_EQ(bullet->getParentTower(), gun);
        EXPECT_EQ(bullet->getDamage(), 5);
        EXPECT_EQ(bullet->effects().damage, 5);
        EXPECT_EQ(bullet->getSoundOnDeath(), kSoundTowerAckAckBulletHit);
        EXPECT_EQ(bullet->getName(), "timeline");
        EXPECT_EQ(bullet->getLocalZOrder(), 30);
        EXPECT_EQ(bullet->getBody()->getAnchorPoint(), Point(0, 0.5f));

        scene->addObject(bullet, bullet->getLocalZOrder());
        board().addBullet(bullet);
        // The loop below gives up after 2 s, so a bullet that never ends fails the check after it
        // instead of hanging the test.
        float fired = scene->time;
        while (!board().getBullets().empty() && scene->time < fired + 2) frame();
        EXPECT_TRUE(board().getBullets().empty());
        EXPECT_NEAR(scene->time - fired, 1.0f, 2 * kFrame) << "twice the delay between volleys";
        EXPECT_NEAR(bullet->getPosition().x - 500, c.end.x, 0.5) << c.angle;
        EXPECT_NEAR(bullet->getPosition().y - 400, c.end.y, 0.5) << c.angle;
    }
}

TEST_F(AckAckTest, EachLevelBuildsItsTurretWithFlashAndLightAndPopsItIn) {
    UserData::tower_upgradeLevel("ackack", 0);
    mlAckAck* gun = build<mlAckAck>("ackack", {400, 300});
    ASSERT_NE(gun, nullptr);
    platform::Sprite* carriage = gun->getCarriage();
    EXPECT_EQ(carriage->getParent(), scene->layer());
    EXPECT_EQ(carriage->getLocalZOrder(), 19);
    EXPECT_EQ(carriage->getPosition(), Point(400, 300));
    EXPECT_EQ(gun->getBulletImage(), kPlistTower + "ackack/bullet.png");

    for (int level = 1; level <= 5; ++level) {
        if (level > 1) {
            // A different angle at each upgrade, from 66 degrees at level 2 to 165 at level 5, so
            // a turret that kept an older aim or started at 0 would fail.
            gun->onRotate(33.f * level);
            // Holds a reference, so the old turret can still be asked for its parent after the
            // upgrade has let go of it.
            platform::RefPtr<platform::Sprite> old(gun->getTurret());
            board().upgradeTower(gun);
            EXPECT_EQ(old->getParent(), nullptr) << "the old turret leaves";
            EXPECT_FLOAT_EQ(gun->getTurret()->getRotation(), 33.f * level) << "the new one keeps the aim";
        }
        ASSERT_EQ(gun->getLevel(), level);
        std::string prefix = kPlistTower + "ackack/";
        platform::Sprite* turret = gun->getTurret();
        EXPECT_EQ(turret->getSpriteFrame(), ImageManager::shared()->spriteFrame(prefix + "turret" + std::to_string(level) + ".png"));
        EXPECT_EQ(gun->getLight()->getSpriteFrame(),
                  ImageManager::shared()->spriteFrame(prefix + (level <= 3 ? "light123.png" : "light45.png")))
            << level;
        EXPECT_EQ(turret->getParent(), scene->layer());
        EXPECT_EQ(turret->getLocalZOrder(), 25);
        EXPECT_EQ(turret->getPosition(), Point(400, 300));
        for (platform::Sprite* part : {gun->getFlash(), gun->getLight()}) {
            EXPECT_EQ(part->getParent(), turret);
            EXPECT_EQ(part->getLocalZOrder(), 999);
            EXPECT_EQ(part->getOpacity(), 0);
        }
        EXPECT_EQ(gun->getFlash()->getAnchorPoint(), Point(0.25f, 0.5f));
        EXPECT_FLOAT_EQ(gun->getFlash()->getScale(), 0.5f);
        EXPECT_EQ(turret->getScale(), 0.f) << "popping in";
        // The carriage is the sprite fetched before the loop, so the same one pops in again at
        // each upgrade, while the turret is replaced.
        EXPECT_EQ(carriage->getScale(), 0.f);
        run(0.3f);
        EXPECT_FLOAT_EQ(turret->getScale(), 1.f);
        EXPECT_FLOAT_EQ(carriage->getScale(), 1.f);
    }
}

TEST_F(AckAckTest, AShotRecoilsTheTurretAndFlashesAtTheBarrel) {
    mlAckAck* gun = build<mlAckAck>("timeline", {500, 400});
    ASSERT_NE(gun, nullptr);
    // Lets the pop-in finish first, so that what is measured afterwards comes from the shot alone.
    run(0.3f);
    gun->onRotate(90);   // facing down: the recoil pushes the turret up
    gun->on_shoot(1);
    platform::Sprite* turret = gun->getTurret();
    const platform::Size& size = turret->getContentSize();
    // The flash is a child of the turret and placed from its lower left corner, while barrel
    // positions count from its centre; adding half the size converts one to the other.
    EXPECT_EQ(gun->getFlash()->getPosition(), gun->getGuns()[1].position + Point(size.width / 2, size.height / 2));
    float highest = 400;
    int flashOpacity = 0;
    // The peak may fall in any of these frames, so the highest place and the strongest flash are
    // kept and judged after the loop.
    for (int i = 0; i < 4; ++i) {
        frame();
        // The gun faces straight down, so the recoil must not move it sideways.
        EXPECT_NEAR(turret->getPosition().x, 500, 1e-3);
        highest = std::max(highest, turret->getPosition().y);
        flashOpacity = std::max(flashOpacity, int(gun->getFlash()->getOpacity()));
    }
    EXPECT_GT(highest, 400 + 2) << "pushed back, away from where it faces";
    EXPECT_LE(highest, 400 + 8 + 1e-3);
    EXPECT_GT(flashOpacity, 0);
    run(0.2f);
    EXPECT_NEAR(turret->getPosition().x, 500, 1e-3);
    EXPECT_NEAR(turret->getPosition().y, 400, 1e-3);
    EXPECT_EQ(gun->getFlash()->getOpacity(), 0);
    EXPECT_EQ(gun->getLight()->getOpacity(), 0);
}
