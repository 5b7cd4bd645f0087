#pragma once
// The gun towers' base: shots from one or more barrels in volleys, and a reload between magazines,
// on the shared firing cycle (FiringCycle.h), fed every frame with whether there is a target.
//
// "seetarget" is pushed every frame with a target, "notarget" every frame once the tower has had
// none for 2 s; "charge" when a volley finds no ready barrel; "aftercharging" the charge time after
// entering charging. A kind pushes "ready" when it has cocked and "sleep" when it has relaxed (at
// once if it has nothing to show). In "fire" every frame runs a volley (shoot2) once the delay
// between volleys has run out.
//
// Level-element children read here, besides the shared ones:
//   delayshots, chargetime           seconds; absent: the previous level's value (0 and 1 at first)
//   countshotssimultaneously         barrels per volley, at least 1 (absent: 1)
//   bulletpos0, bulletpos1, ...      barrel muzzles "XxY" from the turret centre (absent: one at 0,0)
//
// A kind provides on_shoot (the visible shot), createBullet (null: the target is hit directly) and
// its looks; loading a level always ends in afterLoad(), which restarts the machine in idle.

#include <vector>

#include "game/mlTower.h"
#include "game/towers/FiringCycle.h"
#include "support/TimeCounter.h"

class mlBullet;

class SimpleTower : public mlTower, public FiringCycle {
public:
    struct Gun {
        bool ready = true;   // may fire in the current magazine
        Point position;      // muzzle from the turret centre, scaled design units
    };
    // What the current state's update receives each frame.
    struct UpdateParams {
        float dt;
        mlCreep* target;
    };

    // The firing state: every frame, a volley.
    class StateFire : public FiniteState::State {
    public:
        StateFire(FiniteState::Machine& machine, const FiniteState::CallBack& callBack)
            : FiniteState::State(machine, callBack) {}
        SimpleTower* getTower() const { return m_tower; }
        void setTower(SimpleTower* tower) { m_tower = tower; }
        void update(void* data) override;

    private:
        SimpleTower* m_tower = nullptr;
    };

    // Seconds without a target before the tower relaxes.
    static constexpr float kNoTargetTime = 2.f;

    // One volley: up to m_countShotsSimultaneously barrels, each making a shot (or hitting the
    // target directly); "charge" when no barrel is ready.
    virtual void shoot2();
    // The visible side of a barrel's shot.
    virtual void on_shoot(int gunIndex) = 0;
    // Schedules "aftercharging" after the charge time.
    void state_charging_start() override;
    // A fresh magazine: every barrel ready.
    void state_fire_start() override;
    // The shot of a barrel at `gunPosition` with the turret at `angle` degrees; null for none.
    virtual mlBullet* createBullet(const Point& gunPosition, float angle) { return nullptr; }
    virtual const std::vector<Gun>& getGuns() const { return m_guns; }
    virtual float getTimeCharge() const { return m_timeCharge; }

    float getDelayShots() const { return m_delayShots.value(); }
    unsigned getCountShotsSimultaneously() const { return m_countShotsSimultaneously; }

    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // Inactive while the level is read, then afterLoad().
    void load(unsigned level) override;
    void loadLevelNode(const pugi::xml_node& level) override;
    void start() override;
    // The shared tower frame, then the delay between volleys, the events, the state's update and
    // the machine's processing.
    void update(float dt) override;
    // Gun towers fire only through shoot2.
    void shoot() override {}
    // Turning turns the turret; the tower node itself stays unrotated.
    void onRotate(float angle) override { m_turretRotation = angle; }
    float getRotation() const override { return m_turretRotation; }

protected:
    SimpleTower();
    // Active again and the machine restarted in idle (a running magazine ends here).
    void afterLoad();
    // The recoil of a turning part: back by 8 along its facing and forward again, 0.03 s each.
    void recoil(platform::Node* part);
    // The battle scene's addObject and the board's addBullet for a configured shot.
    void registerBullet(mlBullet* bullet);

    unsigned m_countShotsSimultaneously = 1;
    std::vector<Gun> m_guns;
    TimeCounter m_noTargetTimer;
    TimeCounter m_delayShots;
    float m_timeCharge = 1.f;
    float m_turretRotation = 0.f;
};
