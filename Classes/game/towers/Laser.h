#pragma once
// The laser ("laser"): fires no shots. While it has a target it draws a beam from its turret to the
// creep and burns it every frame for the frame's share of its damage per second. Its turret opens
// before firing (the flap slides away, the emitter slides out), fires in bursts of the level's
// timeshoot, recharges for delayoneshoot between bursts while the indicator on the turret fills,
// and closes again when there is nothing left to shoot, on the shared firing cycle (FiringCycle.h).
//
// "seetarget" every frame with a target; "ready" once the turret is open; "charge" at the end of a
// burst; "aftercharging" when the indicator is full; "notarget" 3 s after the target was lost, when
// the target dies, or when the target is changed through setTarget; "sleep" once the turret is shut.
//
// Frames (tower sheet, prefix = image directory): carriage.png, shine.png, turret_flap.png,
// turret_base<L>.png, turret_gun<L>.png, laser<L>_0/1.png (beam), indicator/<L>_0.. (4 frames at
// levels 1 to 3, 7 at levels 4 and 5). Level-element child read here: timeshoot (burst seconds).

#include <string>

#include "game/mlTower.h"
#include "game/towers/FiringCycle.h"
#include "game/towers/LaserStateFire.h"
#include "platform/Action.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class Laser : public mlTower, public FiringCycle {
public:
    static constexpr int kZCarriage = 19;
    static constexpr int kZTurret = 25;
    static constexpr int kZShine = 26;
    // Depths of the turret's parts inside the turret base.
    static constexpr int kZBeam = -3;
    static constexpr int kZEmitter = -2;
    static constexpr int kZFlap = -1;
    static constexpr int kZIndicator = 1;
    // The emitter's recoil and return, finished early when the next motion starts.
    static constexpr int kTagEmitterMove = 0x1001;
    // The two parts of closing the turret.
    static constexpr int kTagClose = 0x1002;

    Laser();
    ~Laser() override;

    // Carriage and shine into the scene, then the shared part (level 1).
    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The level's values, then the beam animation, the indicator and the turret rebuilt, the
    // pop-in, and the machine back in idle.
    void load(unsigned level) override;
    // The shared values, then timeshoot into the fire state.
    void loadLevelNode(const pugi::xml_node& level) override;
    void start() override;
    void onRemoveFromParent() override;
    // The state machine's frame (its events, the current state's update), then the shared frame.
    void update(float dt) override;
    // The damage is dealt by the fire state.
    void shoot() override {}
    // Any change of target closes the turret.
    void on_change_target(mlCreep* oldTarget, mlCreep* newTarget) override;
    // Turning turns the turret base.
    void onRotate(float angle) override;
    float getRotation() const override;

    LaserStateFire& getFireState() { return m_machine.state<LaserStateFire>(kStateFire); }
    float getIndicatorDuration() const { return m_indicatorDuration; }
    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getBeam() const { return m_laser.get(); }
    platform::Sprite* getShine() const { return m_shine.get(); }
    platform::Sprite* getIndicator() const { return m_indicator.get(); }
    platform::Sprite* getTurretBase() const { return m_turretBase.get(); }
    platform::Sprite* getEmitter() const { return m_emitter; }
    platform::Sprite* getFlap() const { return m_flap; }

protected:
    // Every sound of the laser goes through here.
    virtual void playSound(const std::string& sound);
    // Entry and exit call-backs of the states.
    void state_cocking_start() override;
    void state_charging_start() override;
    void state_fire_start() override;
    void state_fire_finish() override;
    void state_relaxation_start() override;

    // The turret's motions, in the turret base's turned frame.
    void turret_openFlap();
    void turret_closeFlap();
    void turret_recoil();
    void turret_return();
    // The indicator filling up again; "aftercharging" when it is full.
    void indicator_restart();

private:
    void buildIndicator(unsigned level);
    void buildTurret(unsigned level);
    // A recoil or return of the emitter still under way jumps to its end.
    void finishEmitterMove();
    void takeOff(platform::Node* node);

    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_laser;
    platform::RefPtr<platform::Sprite> m_shine;
    float m_indicatorDuration = 0.3f;
    platform::RefPtr<platform::Action> m_indicatorAction;
    platform::RefPtr<platform::Sprite> m_indicator;
    platform::RefPtr<platform::Sprite> m_turretBase;
    // Children of the turret base.
    platform::Sprite* m_emitter = nullptr;
    platform::Sprite* m_flap = nullptr;
};
