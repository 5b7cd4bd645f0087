#pragma once
// The tesla coil ("tesla"): strikes creeps with an electric arc. It has no turret and never turns.
// In a fixed rhythm of 1 s of discharge and 0.5 s of rest it picks, every frame of the discharge, the
// next of the creeps in range in turn (or the one its targeting asks for), draws the arc from its centre to that creep, damages it (the full damage
// and effects of the level, once a frame) and plays a shock on it. The rhythm runs whether or not
// anything is in range. Levels 3 and 4 show pulsing rings on the carriage.
//
// Frames (tower sheet, prefix = image directory): carriage<L>.png, amperage0..4.png (the arc),
// circlesmall.png, circlebig.png; shocks on the creeps: creep sheet "<creep kind>/1..5.png"
// (optional: a kind without them shows no shock). The tower file's delayoneshoot and
// anglevelocity mean nothing here.

#include <string>

#include "game/mlTower.h"
#include "platform/Action.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class Tesla : public mlTower {
public:
    static constexpr int kZCarriage = 19;
    static constexpr int kZLightning = 26;
    static constexpr int kZRing = 1;
    static constexpr int kZShock = 999;
    // The shock child of a struck creep: one at a time.
    static constexpr int kTagShock = 139172;
    static constexpr float kDischargeTime = 1.0f;
    static constexpr float kRestTime = 0.5f;

    Tesla();
    ~Tesla() override;

    // The shared part (level 1), then the arc's looping animation.
    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The level's values, then the level's carriage and rings.
    void load(unsigned level) override;
    void start() override;
    void onRemoveFromParent() override;
    // Replaces the shared frame: unit, range circle, a fresh target, the rhythm.
    void update(float dt) override;
    // Chosen afresh every frame: with targeting "first" the creeps in range in turn, so that each
    // takes its share of the strikes, else the one the targeting picks; none when nothing is in
    // range.
    void updateTarget() override;
    // One strike at the target: the arc turned and stretched to it, the damage, the shock.
    void shoot() override;
    // No facing: aiming and the idle turn play no part.
    void onRotate(float angle) override {}
    float getRotation() const override { return 0.f; }

    // The shock animation on a creep, unless one already plays there or its kind has none.
    static void shock(mlCreep* creep);

    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getLightning() const { return m_lightning.get(); }
    float getDischargeTimeLeft() const { return m_dischargeTimer; }
    float getRestTimeLeft() const { return m_restTimer; }
    bool isDischarging() const { return m_discharging; }

protected:
    // Every sound of the coil goes through here.
    virtual void playSound(const std::string& sound);

private:
    // A ring on the carriage fading out and in over `period`, after a pause of `delay`, forever.
    void addRing(const std::string& image, float delay, float period);
    void takeOff(platform::Node* node);

    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_lightning;
    platform::RefPtr<platform::Action> m_lightningAnimation;
    // Strikes chosen so far in turn among the creeps in range.
    size_t m_strikes = 0;
    float m_restTimer = kRestTime;
    float m_dischargeTimer = kDischargeTime;
    // The discharge sound has been started for the current contact.
    bool m_discharging = false;
};
