/*
 * Checks how a hit between two bare units, tied to no board or scene, becomes immediate damage,
 * lingering damage and a slowdown. The shooter's record supplies damage, rates and times, the
 * victim's supplies armour and resistances, and applyDamage writes the outcome into the victim's
 * health and timers. Later update calls run those timers down, so the order of hits and updates
 * matters in each test. The last test fills a record from XML and copies it to another unit.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "BoardFixture.h"
#include "game/mlEffect.h"

using namespace board_test;

namespace {

// A unit of its own: no board, no scene.
class Unit : public mlObject {
public:
    // The caller owns the reference that comes with new and must release it. Total and current
    // health start equal, so with the default 100 the health that remains shows directly what was
    // taken.
    static Unit* make(float health = 100) {
        Unit* u = new Unit();
        u->setHealthTotal(health);
        u->setHealthCurrent(health);
        return u;
    }
};

// Owns a fresh pair for one scope and releases both at its end, so a timer or rate left by one
// case can't reach the next.
struct Units {
    Unit* victim = Unit::make();
    Unit* shooter = Unit::make();
    ~Units() {
        victim->release();
        shooter->release();
    }
};

}  // namespace

TEST(mlEffectTest, AHitTakesTheShootersDamageLessArmourNeverBelowZero) {
    // A hit of 10 against armour 4 takes 6 and leaves 94; against armour 12 it takes 0, where a
    // plain difference of -2 would heal the victim.
    struct Case {
        float damage, armor, taken;
    } cases[] = {{10, 4, 6}, {10, 12, 0}, {10, 10, 0}, {0, 0, 0}, {7.5f, 0, 7.5f}};
    for (const Case& c : cases) {
        Units u;
        u.shooter->effects().damage = c.damage;
        u.victim->effects().armor = c.armor;
        // computeDamage only reports the amount; the health changes in applyDamage. No rates are
        // set, so nothing lingering mixes into the result.
        EXPECT_FLOAT_EQ(u.victim->effects().computeDamage(u.shooter), c.taken) << c.damage << " vs " << c.armor;
        u.victim->applyDamage(u.shooter);
        EXPECT_FLOAT_EQ(u.victim->getHealthCurrent(), 100 - c.taken);
    }
    // A record may be built without an owner, but the move speed can't be computed without one,
    // nor damage without a damager. Both calls end the process with a message that names the
    // missing pointer.
    mlEffect e(nullptr);
    EXPECT_DEATH(e.computeDamage(nullptr), checkMessage("damager"));
    EXPECT_DEATH(e.computeMoveVelocity(), checkMessage("m_object"));
}

TEST(mlEffectTest, LingeringTimeIsTheSumOfRateTimesTimeAndTheRateIsDividedByTheResistances) {
    // Each pair holds a rate and a time. In the fourth row the products are 6, 4 and 6, so the
    // time is 16 s, and the rate is 6 / 2 + 4 / 4 + 6 / 0.5 = 16 per second. A resistance below 1
    // therefore strengthens the damage. In the last row -2 * 3 counts as 0 instead of shortening
    // the ice part.
    struct Case {
        const char* what;
        float fire[2], ice[2], electro[2];
        float fireResist, iceResist, electroResist;
        float time, rate;
    } cases[] = {
        {"fire against fireResist 2", {2, 3}, {0, 0}, {0, 0}, 2, 1, 1, 6, 3},
        {"fire without resistance", {2, 3}, {0, 0}, {0, 0}, 1, 1, 1, 6, 6},
        {"fire and ice", {2, 3}, {1, 4}, {0, 0}, 1, 1, 1, 10, 10},
        {"each kind by its own resistance", {2, 3}, {1, 4}, {3, 2}, 2, 4, 0.5f, 16, 3 + 1 + 12},
        {"a negative product counts as nothing", {-2, 3}, {1, 4}, {0, 0}, 1, 1, 1, 4, 4},
    };
    for (const Case& c : cases) {
        Units u;
        mlEffect& e = u.shooter->effects();
        e.fireRate = c.fire[0], e.fireTime = c.fire[1];
        e.iceRate = c.ice[0], e.iceTime = c.ice[1];
        e.electroRate = c.electro[0], e.electroTime = c.electro[1];
        u.victim->effects().fireResist = c.fireResist;
        u.victim->effects().iceResist = c.iceResist;
        u.victim->effects().electroResist = c.electroResist;
        u.victim->applyDamage(u.shooter);
        EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageTimeLeft, c.time) << c.what;
        EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageRate, c.rate) << c.what;
    }
}

TEST(mlEffectTest, LingeringDamageRunsWhileItsTimeLastsAndStrongerValuesStay) {
    Units u;
    u.shooter->effects().fireRate = 2;
    u.shooter->effects().fireTime = 3;
    u.victim->effects().fireResist = 2;
    u.victim->applyDamage(u.shooter);   // 6 s at 3 per second

    // The timer counts down before the damage: the frame in which it runs out deals nothing.
    for (int second = 0; second < 8; ++second) u.victim->update(1);
    // After the first five updates the timer reads 5, 4, 3, 2 and 1, and each of them deals 3. The
    // sixth brings it to 0 and deals nothing, so 85 health remains and the last two updates change
    // nothing.
    EXPECT_FLOAT_EQ(u.victim->getHealthCurrent(), 100 - 5 * 3);

    Unit* weak = Unit::make();
    weak->effects().fireRate = 1;
    weak->effects().fireTime = 1;
    // The timer had run out, so this hit starts it again at 6 s. The weak hit then offers 1 s at 1
    // / 2 per second. Time and rate are each compared with the stored value, and the larger one
    // stays.
    u.victim->applyDamage(u.shooter);
    u.victim->applyDamage(weak);
    EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageTimeLeft, 6) << "a weaker hit changes nothing";
    EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageRate, 3);
    weak->effects().fireTime = 10;   // longer total, weaker rate
    u.victim->applyDamage(weak);
    EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageTimeLeft, 10);
    EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageRate, 5) << "10 / 2 beats 3";
    // The next hit offers 2 s at 2 / 2 = 1 per second. The stored rate of 5 still outranks it,
    // although the lingering time is used up in between.
    weak->effects().fireTime = 2;
    u.victim->update(10);   // run out
    u.victim->applyDamage(weak);
    EXPECT_FLOAT_EQ(u.victim->effects().extendedDamageRate, 5) << "rates are never reset";
    // Units doesn't own this third unit, so it is released by hand.
    weak->release();
}

TEST(mlEffectTest, SlowdownsKeepTheStrongestRateForTheLongestTime) {
    Units u;
    u.victim->setMoveVelocity(100);
    u.shooter->effects().velocityRate = 0.5f;
    u.shooter->effects().velocityTime = 2;
    u.victim->applyDamage(u.shooter);
    EXPECT_FLOAT_EQ(u.victim->computeMoveVelocity(0), 50);

    // Only the record advances here, which leaves 1 s of the slowdown. The second hit is milder,
    // since a factor of 0.8 slows less than 0.5, but it lasts longer: the time rises to 3 s while
    // the speed stays at 100 * 0.5.
    u.victim->effects().update(1);
    u.shooter->effects().velocityRate = 0.8f;
    u.shooter->effects().velocityTime = 3;
    u.victim->applyDamage(u.shooter);
    EXPECT_FLOAT_EQ(u.victim->effects().velocityMoveTimeLeft, 3);
    EXPECT_FLOAT_EQ(u.victim->computeMoveVelocity(0), 50);
    u.victim->effects().update(3);
    EXPECT_FLOAT_EQ(u.victim->computeMoveVelocity(0), 100) << "full speed once the time has run out";

    // A cleared record inflicts a 1 s slowdown at rate 1; a loaded one without a time none at all.
    Unit* cleared = Unit::make();
    EXPECT_FLOAT_EQ(cleared->effects().velocityTime, 1);
    pugi::xml_document doc;
    // A factor of 0.1 would cut the speed to 10, but without a velocityTime attribute loading sets
    // the time to 0, so the slowdown never takes hold.
    doc.load_string("<effects><positive damage='3' velocityRate='0.1'/></effects>");
    cleared->effects().load(doc.child("effects"));
    u.victim->effects().update(10);
    u.victim->applyDamage(cleared);
    EXPECT_FLOAT_EQ(u.victim->computeMoveVelocity(0), 100);
    cleared->release();
}

TEST(mlEffectTest, ARecordReadsItsAttributesWithTheirDefaultsAndCopiesWithoutItsOwner) {
    pugi::xml_document doc;
    doc.load_string("<effects>"
                    "<positive damage='12' armor='3' isCanStoppedMove='yes' iceRate='2' iceTime='1.5'"
                    " fireResist='4'/>"
                    "<negative velocityMoveRate='0.25' extendedDamageTimeLeft='2'/>"
                    "</effects>");
    Units u;
    mlEffect& e = u.victim->effects();
    e.load(doc.child("effects"));
    EXPECT_EQ(e.damage, 12);
    EXPECT_EQ(e.armor, 3);
    EXPECT_TRUE(e.isCanStoppedMove);
    EXPECT_EQ(e.iceRate, 2);
    EXPECT_EQ(e.iceTime, 1.5f);
    EXPECT_EQ(e.fireResist, 4);
    // Attributes absent from the text get neutral values: 1 for resistances and speed factors, 0
    // for times and amounts.
    EXPECT_EQ(e.electroResist, 1);
    EXPECT_EQ(e.velocityRate, 1);
    EXPECT_EQ(e.velocityTime, 0);
    EXPECT_EQ(e.velocityMoveRate, 0.25f);
    EXPECT_EQ(e.extendedDamageTimeLeft, 2);
    EXPECT_EQ(e.armorLowRate, 0);

    mlEffect& copy = u.shooter->effects();
    // The copy must keep the shooter as its owner, because the record computes the move speed
    // through that pointer.
    copy.copyFrom(e);
    EXPECT_EQ(copy.damage, 12);
    EXPECT_EQ(copy.velocityMoveRate, 0.25f);
    EXPECT_EQ(copy.getOwner(), u.shooter);

    // An empty node reads like an element without attributes: the fields go back to their
    // defaults, and the 12 and 4 loaded before don't survive.
    e.load(pugi::xml_node());
    EXPECT_EQ(e.damage, 0);
    EXPECT_EQ(e.fireResist, 1);
    EXPECT_EQ(e.velocityMoveRate, 1);
}
