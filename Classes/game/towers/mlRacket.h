#pragma once
// The flare gun's rocket: a shot that chases its target along a two-point route whose end is moved
// to the target every frame, flies straight on once the route is done, and explodes when it hits or
// leaves the screen. A flame emitter burns behind it.

#include <string>

#include "game/mlBullet.h"
#include "game/mlCreep.h"
#include "game/towers/ParticleRacketFire.h"
#include "platform/RefPtr.h"

class mlRacket : public mlBullet {
public:
    static constexpr int kZFire = 31;
    // How far behind the rocket its flame burns, design units before scaling.
    static constexpr float kFireBehind = 20.f;
    static constexpr int kFireParticles = 5;

    // A rocket showing `imageName`, autoreleased, its flame already in the battle scene.
    static mlRacket* create(const std::string& imageName);
    ~mlRacket() override;

    // Heads for `object`: the route becomes [here, there] and the rocket keeps a reference on it.
    // None drops the target and keeps the route, so the rocket flies on to where it last was.
    void setForceTarget(mlCreep* object);
    mlCreep* getTarget() const override { return m_target.get(); }
    void setTarget(mlCreep* target) override { setForceTarget(target); }

    // Puts the flame behind the rocket where it starts.
    void start() override;
    // The shot's frame (route and hit test), then homing or free flight.
    void update(float dt) override;
    // An explosion where it is, once, then the shot's death.
    void death() override;
    // Turns to the course, moves, and takes the flame along behind.
    void onMove(const Point& point) override;
    // From now on straight ahead.
    void onFinishRoute() override;
    void onRemoveFromParent() override;

    const Point& getFreeFlightDirection() const { return m_direction; }
    ParticleRacketFire* getFire() const { return m_fire.get(); }

private:
    mlRacket();

    platform::RefPtr<mlCreep> m_target;
    Point m_direction;
    platform::RefPtr<ParticleRacketFire> m_fire;
    // The route being re-aimed, kept so that homing allocates nothing per frame.
    Route m_homing;
    bool m_dead = false;
};
