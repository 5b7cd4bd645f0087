#pragma once
// The fire gun ("firegun"): a flame thrower. It burns for 2 s and rests for 1 s, starting with the
// rest when it is placed. While it burns, every creep in range within 25 degrees of the turret's
// facing takes the tower's damage and fire in every frame. The flame is long while the gun burns
// with anything in range, and nearly invisible otherwise; the burning sound loops meanwhile.
// The shot cadence of the base is not used (shoot() does nothing, delayoneshoot has no effect).
//
// Frames (tower sheet, prefix = image directory): carriage.png (required: init fails without it),
// turret<L>.png. The flame is a child of the turret, 40 units ahead of its centre.

#include <string>

#include "game/mlTower.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "support/TimeCounter.h"

class ParticleFiregunFire;

class FireGun : public mlTower {
public:
    static constexpr int kZCarriage = 19;
    static constexpr int kZTurret = 25;
    static constexpr int kZFlame = 1000;
    static constexpr int kFlameParticles = 100;
    // Design units from the turret centre to the flame, before scaling.
    static constexpr float kFlameAhead = 40.f;
    static constexpr float kBurnTime = 2.f;
    static constexpr float kPauseTime = 1.f;
    // Creeps within this many degrees of the turret's facing are burnt.
    static constexpr float kConeHalfAngle = 25.f;
    // Particle life of the flame while burning creeps, and otherwise.
    static constexpr float kLongFlame = 0.4f;
    static constexpr float kShortFlame = 0.02f;

    FireGun() = default;
    ~FireGun() override;

    // False when the carriage frame is missing or the shared part fails.
    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The level's turret with a fresh flame, popped in with the carriage.
    void load(unsigned level) override;
    void start() override;
    // The shared tower frame, then the rhythm, the burning and the flame.
    void update(float dt) override;
    void shoot() override {}
    void onRotate(float angle) override;
    float getRotation() const override;
    // Also stops the burning sound.
    void onRemoveFromParent() override;

    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getTurret() const { return m_turret.get(); }
    ParticleFiregunFire* getFlame() const { return m_flame; }
    // Whether the last frame was one of burning.
    bool isBurning() const { return m_burning; }
    // The looping sound's id, -1 while none plays.
    int getSoundId() const { return m_soundId; }

private:
    // One frame of the 2 s on, 1 s off rhythm; true while burning.
    bool updateRhythm(float dt);
    void startSound();
    void stopSound();

    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_turret;
    // Owned by the turret.
    ParticleFiregunFire* m_flame = nullptr;
    TimeCounter m_burnTimer;
    TimeCounter m_pauseTimer;
    int m_soundId = -1;
    bool m_burning = false;
};
