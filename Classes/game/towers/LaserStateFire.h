#pragma once
// The laser's firing state: while it is current, the beam is stretched to the target and burns it
// every frame for dt's share of the tower's damage per second. A burst lasts the charge time (the
// level's timeshoot), then "charge" sends the laser to recharge; the burst timer is not reset on
// entry, so the very first entry deals one frame of damage and goes straight to recharging, and a
// burst cut short resumes with the time it had left. Without a target the state waits the idle
// time before "notarget"; a target that dies ends the burst with "notarget" at once.

#include "support/FiniteStateMachine.h"

class Laser;
class mlCreep;

namespace platform {
class Sprite;
}

// What the fire state's update receives each frame.
struct LaserStateUpdateData {
    float dt;
    mlCreep* target;
};

class LaserStateFire : public FiniteState::State {
public:
    LaserStateFire(FiniteState::Machine& machine, const FiniteState::CallBack& callBack);

    virtual Laser* getLaser() const { return m_laser; }
    virtual void setLaser(Laser* laser) { m_laser = laser; }
    virtual platform::Sprite* getLaserNode() const { return m_laserNode; }
    virtual void setLaserNode(platform::Sprite* node) { m_laserNode = node; }
    virtual float getCharge() const { return m_charge; }
    virtual void setCharge(float charge) { m_charge = charge; }
    virtual float getIdleTime() const { return m_idleTime; }
    virtual void setIdleTime(float time) { m_idleTime = time; }

    // `data` is a LaserStateUpdateData.
    void update(void* data) override;
    // Needs its tower and beam; the entry call-backs, then the idle clock starts afresh.
    void onActivate() override;

    float getBurstTimeLeft() const { return m_burstTimer; }
    float getIdleTimeLeft() const { return m_idleTimer; }

private:
    Laser* m_laser = nullptr;
    platform::Sprite* m_laserNode = nullptr;
    float m_charge = 0.3f;
    float m_idleTime = 3.0f;
    float m_burstTimer = 0.f;
    float m_idleTimer = 0.f;
};
