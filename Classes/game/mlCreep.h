#pragma once
// The enemy units' base: set up from the creep catalogue, started on a lane of a route, taken off
// the field when the board removes it. The creep node itself draws nothing: its body (the skin),
// its shadow and its health bar are separate nodes of the battle scene that follow it, the skin
// and the shadow also turning with it.

#include <string>

#include "game/CreepGrid.h"
#include "game/IndicatorNode.h"
#include "game/mlObject.h"
#include "platform/RefPtr.h"

// Depths in the battle scene's object layer.
constexpr int kZOrderCreepIndicator = 100000;

class mlCreep : public mlObject {
public:
    ~mlCreep() override;

    // Sets the kind up from its catalogue entry; `directory` is the prefix of its pictures. Every
    // kind calls this shared part first: effects, health, size, speed, layer, body type and the
    // health bar.
    virtual bool init(const std::string& directory) = 0;
    // Takes the lane `lane` (random: any) of the route at `routePosition` among the routes of its
    // kind (-1: any route), what is left open dealt by the board, stands on its first point and
    // starts the looping move sound.
    virtual void start(RouteSubType lane, int routePosition);
    // The route position start() took (dealt when it was -1).
    int getRoutePosition() const { return m_routePosition; }
    // Takes the creep's visible parts off the field when it leaves play.
    virtual void onRemoveFromParent();
    virtual Point getLocation() const { return getPosition(); }
    virtual void setLocation(const Point& point) { setPosition(point); }
    // Turns the body and its shadow (the creep node itself keeps rotation 0).
    void setRotation(float angle) override;
    virtual platform::Node* getSkin() const { return m_skin.get(); }
    virtual Point getIndicatorPosition() const { return m_indicatorOffset; }
    virtual void setIndicatorPosition(const Point& offset) { m_indicatorOffset = offset; }
    virtual Point getShadowPosition() const { return m_shadowOffset; }
    virtual void setShadowPosition(const Point& offset) { m_shadowOffset = offset; }

    // Moving makes the direction of the step the wanted direction and takes the parts along.
    void setPosition(const platform::Vec2& position) override;
    using platform::Node::setPosition;
    // The body's rotation: turning works on the skin.
    float getRotation() const override;
    void setRadiusBody(float radius) override;
    // Its place in the board's grid of creeps, which it keeps up to date as it moves.
    CreepGrid::Membership& gridMembership() { return m_grid; }

    void death() override;
    float onDamage(float damage) override;
    void onRotate(float angle) override { setRotation(angle); }
    void onMove(const Point& position) override { setLocation(position); }
    void onFinishRoute() override { death(); }

    // Asks for the parts a frame of this creep moves (body, shadow, health bar) ahead of its turn.
    void prefetchParts() const {
        __builtin_prefetch(m_skin.get());
        __builtin_prefetch(m_shadow.get());
        __builtin_prefetch(m_indicator.get());
    }

    // The id of its looping move sound (an engine of the sound service), 0 without one.
    int getEngineSound() const { return m_engineSound; }

    IndicatorNode* getIndicator() const { return m_indicator.get(); }
    platform::Node* getShadow() const { return m_shadow.get(); }

protected:
    using mlObject::init;   // the base's init() too, not hidden by the one above
    mlCreep() = default;

    // Puts the body and the shadow on the field at these depths (the shadow may be null).
    void setSkin(platform::Node* skin, int z);
    void setShadow(platform::Node* shadow, int z);
    // The picture `file` of this kind: the creep sheet, the kind's directory, the file name.
    static std::string framePath(const std::string& directory, const std::string& file);
    // A random time in [from, to).
    static float randomTime(float from, float to);

private:
    platform::RefPtr<IndicatorNode> m_indicator;
    platform::RefPtr<platform::Node> m_skin;
    Point m_indicatorOffset;
    int m_engineSound = 0;
    int m_routePosition = 0;
    Point m_shadowOffset;
    platform::RefPtr<platform::Node> m_shadow;
    CreepGrid::Membership m_grid;
};
