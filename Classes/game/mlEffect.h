#pragma once
// A unit's effects and damage record. The negative group is what the unit suffers now (a slowdown,
// an armour reduction, lingering damage, each with its time left); the positive group is what the
// unit is (the damage it deals, the effects it inflicts, its armour and resistances).

namespace pugi {
class xml_node;
}

class mlObject;

class mlEffect {
public:
    // Stores the owner, then clears the record.
    explicit mlEffect(mlObject* owner);

    // Neutral values: no damage, no armour, nothing inflicted (a 1 s slowdown at rate 1).
    void clear();
    // Every value of `other`; the owner stays.
    void copyFrom(const mlEffect& other);
    // Clears, then reads the `positive` and `negative` children; what is missing gets its default.
    void load(const pugi::xml_node& element);

    // Counts the lingering damage, slowdown and armour-reduction timers down.
    void update(float dt);
    // Lingering damage for a frame of dt seconds (0 once its time has run out).
    float computeExtendedDamage(float dt) const;
    // The owner's speed, slowed while a slowdown runs.
    float computeMoveVelocity() const;
    // Damage of one hit by `damager` on the owner: its damage less our armour, never negative.
    float computeDamage(const mlObject* damager) const;
    // The owner takes on the fire, ice, electric and slowing effects `damager` inflicts. Times and
    // the lingering rate only grow, the slow rate only shrinks.
    void applyEffects(const mlObject* damager);

    mlObject* getOwner() const { return m_object; }

    // Suffered now
    float velocityMoveRate;
    float velocityMoveTimeLeft;
    float armorLowRate;
    float armorLowTimeLeft;
    float extendedDamageRate;
    float extendedDamageTimeLeft;
    // What the unit is and inflicts
    float damage;
    float armor;
    bool isCanStoppedMove;
    float fireRate;
    float iceRate;
    float electroRate;
    float velocityRate;
    float fireTime;
    float iceTime;
    float electroTime;
    float velocityTime;
    float fireResist;
    float electroResist;
    float iceResist;

private:
    mlObject* m_object;
};
