#pragma once
// A shot in flight: a unit with one sprite, made by a tower when it fires, moved by actions or by
// its own route, and tested against the creeps every frame. It carries a copy of its tower's
// effects, so its damage and its fire, ice or electric effects are those of the level the tower
// had when it fired. A hit damages up to CountTargetOnDamage creeps within Radius of the first
// creep touched, plays the hit sound for the body of the last one, and ends the shot unless it
// lives on (LifeAlways).
//
// The creator sets, besides the fields below: the hit reach (the unit's damage radius), the name
// (the tower's), the two can-shoot flags (the tower's), the effects (a copy of the tower's), the
// rotation and the z-order; then start(), the battle scene's addObject and GameBoard::addBullet.

#include <string>
#include <vector>

#include "game/mlObject.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class mlCreep;
class mlTower;

class mlBullet : public mlObject {
public:
    // A shot showing the picture `imageName` (image manager name), autoreleased.
    static mlBullet* create(const std::string& imageName);
    ~mlBullet() override;

    // What the shot does once it is set up; nothing for a plain shot.
    virtual void start() {}
    const std::string& getSoundOnDeath() const { return m_soundOnDeath; }
    void setSoundOnDeath(const std::string& path) { m_soundOnDeath = path; }

    // Called by the board when the shot leaves play.
    virtual void onRemoveFromParent() {}
    virtual Point getLocation() const { return getPosition(); }
    virtual void setLocation(const Point& point) { setPosition(point); }
    virtual platform::Sprite* getBody() const { return m_body.get(); }
    // Keeps a reference on the new sprite and drops the one on the old.
    virtual void setBody(platform::Sprite* body);
    virtual mlTower* getParentTower() const { return m_parentTower; }
    virtual void setParentTower(mlTower* tower) { m_parentTower = tower; }
    virtual mlCreep* getTarget() const { return m_target; }
    virtual void setTarget(mlCreep* target) { m_target = target; }
    virtual unsigned getCountTargetOnDamage() const { return m_countTargetOnDamage; }
    virtual void setCountTargetOnDamage(unsigned count) { m_countTargetOnDamage = count; }
    virtual float getRadius() const { return m_radius; }
    virtual void setRadius(float radius) { m_radius = radius; }
    virtual float getDamage() const { return m_damage; }
    virtual void setDamage(float damage) { m_damage = damage; }
    virtual bool getLifeAlways() const { return m_lifeAlways; }
    virtual void setLifeAlways(bool always) { m_lifeAlways = always; }

    // One frame: the unit's update (effects, route), then the hit test.
    void update(float dt) override;
    // Hands the shot back to the board.
    void death() override;

    // The sound a hit plays: `sound` without its extension, "_meat" or "_equipment" by the body,
    // "." and a digit 0 to 2 drawn at random, then the extension.
    static std::string hitSoundVariant(const std::string& sound, BodyType body);

protected:
    mlBullet();
    // Makes the body from `imageName` and adds it as a child.
    using mlObject::init;   // the base's init() too, not hidden by this one
    bool init(const std::string& imageName);

private:
    std::string m_soundOnDeath;
    platform::RefPtr<platform::Sprite> m_body;
    mlTower* m_parentTower = nullptr;
    mlCreep* m_target = nullptr;
    unsigned m_countTargetOnDamage = 1;
    // One design unit, scaled with the design.
    float m_radius;
    float m_damage = 0.f;
    bool m_lifeAlways = false;
    // Reused by the hit test, so that a shot allocates nothing per frame.
    std::vector<mlCreep*> m_touched;
};
