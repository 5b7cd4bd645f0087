#pragma once
// The nitrogen gun ("nitrogen"): on the shared shot cadence, once its aim is within 10 degrees of
// its target, a cold blast hits every creep in range at once with the tower's damage and effects
// (chill and slowdown, from its tower file). The blast shows as a ring growing from the tower, and
// the turret spins a little on each one; aiming itself turns nothing on screen.
//
// Frames (tower sheet, prefix = image directory): carriage<L>.png, turret<L>.png, shadow.png, and
// the blast ring animation/circle0_1.png .. circle0_11.png (level 5 begins with circle5_1.png and
// circle5_2.png). Levels above 5 look like level 5.

#include <cstdint>
#include <string>
#include <vector>

#include "game/mlTower.h"
#include "platform/Action.h"
#include "platform/Animation.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class Nitrogen : public mlTower {
public:
    // The blast strikes every creep in range: there is nothing to choose.
    bool picksTargets() const override { return false; }
    static constexpr int kZCarriage = 19;
    static constexpr int kZTurret = 25;
    static constexpr int kZShadow = 26;
    static constexpr int kZBlast = 30;
    static constexpr float kBlastScale = 2.f;
    static constexpr float kBlastTime = 0.3f;
    static constexpr int kBlastFrames = 11;
    static constexpr uint8_t kBlastOpacity = 192;
    static constexpr uint8_t kBlastFadedOpacity = 64;
    static constexpr float kSpinTime = 0.5f;
    // Degrees of random play either way in each spin.
    static constexpr float kSpinPlay = 10.f;
    // The highest level with looks of its own.
    static constexpr int kTopLookLevel = 5;

    Nitrogen();
    ~Nitrogen() override;

    // The shared part (level 1), then the parts into the battle scene. Its result.
    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The level's carriage, turret and blast ring, popped in with the shadow.
    void load(unsigned level) override;
    void start() override { mlTower::start(); }
    // The ring, the turret's spin, the damage to everything in range, the sound.
    void shoot() override;
    void onRotate(float angle) override { m_aim = angle; }
    float getRotation() const override { return m_aim; }
    // Takes the parts out of the scene and lets go of them.
    void onRemoveFromParent() override;

    // The blast ring's frame names of a level, in playing order.
    static std::vector<std::string> blastFrames(const std::string& imageDir, int level);
    // 360 divided by this is the turret's spin per blast at a level.
    static int spinDivisor(int level);

    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getTurret() const { return m_turret.get(); }
    platform::Sprite* getShadow() const { return m_shadow.get(); }
    platform::Sprite* getBlast() const { return m_blast.get(); }
    platform::Animation* getBlastAnimation() const { return m_blastAnimation.get(); }

private:
    // The frame of `name` on `sprite`; a missing frame keeps the one it shows.
    static void showFrame(platform::Sprite* sprite, const std::string& name);

    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_turret;
    platform::RefPtr<platform::Sprite> m_shadow;
    float m_aim = 0.f;
    platform::RefPtr<platform::Sprite> m_blast;
    platform::RefPtr<platform::Animation> m_blastAnimation;
    platform::RefPtr<platform::FiniteTimeAction> m_blastAction;
};
