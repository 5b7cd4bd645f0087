#pragma once
// The base of every battle unit (creeps, towers, projectiles): a display node with a kind name,
// health, body and attack radii, a speed and a route to walk, smooth turning towards a wanted
// direction, damage intake through its effects, a death hook and the looping sounds it owns.

#include <cstdint>
#include <set>
#include <string>

#include "game/TripleRoute.h"
#include "game/mlEffect.h"
#include "platform/Node.h"

// What the unit is made of; decides how it dies on screen. Catalogue texts "equipment", "meat".
enum class BodyType : int32_t { equipment = 0, meat = 1 };

// Where the unit moves. Catalogue texts "normal" (ground) and "fly" (air).
enum class UnitLayer : int32_t { ground = 0, air = 1 };

class mlObject : public platform::Node {
public:
    ~mlObject() override;

    // The wanted rotation, brought within 180 degrees of the current one so that the unit turns the
    // short way.
    virtual void setDirection(float angle);
    // A hit by `damager`: its damage less our armour, its effects taken on, booked on the board.
    virtual void applyDamage(mlObject* damager);
    // The same with the damage multiplied by `rate` (dt for damage per second).
    virtual void applyDamage(mlObject* damager, float rate);
    virtual void death() {}
    // Takes `damage` off the current health, calls death() at or below 0; returns the health left.
    virtual float onDamage(float damage);
    virtual void onRotate(float angle) { setRotation(angle); }
    virtual void onMove(const Point& position) { setPosition(position); }
    virtual void onFinishRoute() {}

    virtual BodyType getBodyType() const { return m_bodyType; }
    virtual void setBodyType(BodyType type) { m_bodyType = type; }
    virtual UnitLayer getUnitLayer() const { return m_unitLayer; }
    virtual void setUnitLayer(UnitLayer layer) { m_unitLayer = layer; }
    virtual bool getAllowRotation() const { return m_allowRotation; }
    virtual void setAllowRotation(bool allow) { m_allowRotation = allow; }
    // The kind name; also given to the node's own name.
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name);
    virtual float getRadiusDamage() const { return m_radiusDamage; }
    virtual void setRadiusDamage(float radius) { m_radiusDamage = radius; }
    virtual float getRadiusBody() const { return m_radiusBody; }
    virtual void setRadiusBody(float radius) { m_radiusBody = radius; }
    virtual float getHealthTotal() const { return m_healthTotal; }
    virtual void setHealthTotal(float health) { m_healthTotal = health; }
    virtual float getHealthCurrent() const { return m_healthCurrent; }
    virtual void setHealthCurrent(float health) { m_healthCurrent = health; }
    virtual float getAngleVelocity() const { return m_angleVelocity; }
    virtual void setAngleVelocity(float velocity) { m_angleVelocity = velocity; }
    virtual float getMoveVelocity() const { return m_moveVelocity; }
    virtual void setMoveVelocity(float velocity) { m_moveVelocity = velocity; }
    virtual uint32_t getCost() const { return m_cost; }
    virtual void setCost(uint32_t cost) { m_cost = cost; }
    virtual bool getDrawRadiusDamage() const { return m_drawRadiusDamage; }
    virtual void setDrawRadiusDamage(bool draw) { m_drawRadiusDamage = draw; }
    virtual RouteSubType getRouteSubType() const { return m_routeSubType; }
    virtual void setRouteSubType(RouteSubType lane) { m_routeSubType = lane; }
    virtual const Route& getRoute() const { return m_route; }
    virtual void setRoute(const Route& route) { m_route = route; }
    virtual bool getIsCanShootByNormalTarget() const { return m_canShootGround; }
    virtual void setIsCanShootByNormalTarget(bool can) { m_canShootGround = can; }
    virtual bool getIsCanShootByFlyTarget() const { return m_canShootAir; }
    virtual void setIsCanShootByFlyTarget(bool can) { m_canShootAir = can; }

    // The rotation turning works on. A unit whose visible body is a separate node (a creep's skin)
    // answers with that node's rotation.
    virtual float getRotation() const { return platform::Node::getRotation(); }
    float getDirection() const { return m_direction; }

    // One frame: effect timers, lingering damage, then turning and walking while alive.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // One frame of walking along the route / of turning towards the direction.
    void move(float dt);
    void rotate(float dt);
    float computeMoveVelocity(float dt) const;

    void addLoopedSound(int id);
    void removeLoopedSound(int id);
    void stopAllLoopedSounds();
    void pauseAllLoopedSounds();
    void resumeAllLoopedSounds();
    const std::set<int>& getLoopedSounds() const { return m_loopedSounds; }

    mlEffect& effects() { return m_effects; }
    const mlEffect& effects() const { return m_effects; }

protected:
    mlObject();

private:
    BodyType m_bodyType = BodyType::equipment;
    UnitLayer m_unitLayer = UnitLayer::ground;
    bool m_allowRotation = true;
    std::string m_name;
    float m_radiusDamage = 0;
    float m_radiusBody = 0;
    float m_healthTotal = 1;
    float m_healthCurrent = 1;
    float m_angleVelocity = 3;
    float m_moveVelocity = 0;
    uint32_t m_cost = 0;
    bool m_drawRadiusDamage = false;
    RouteSubType m_routeSubType = RouteSubType::random;
    Route m_route;
    bool m_canShootGround = true;
    bool m_canShootAir = true;
    float m_direction = 0;
    mlEffect m_effects;
    std::set<int> m_loopedSounds;
};
