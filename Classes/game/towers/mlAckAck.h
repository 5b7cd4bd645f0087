#pragma once
// The anti-aircraft gun ("ackack"): a gun tower with straight-flying bullets, a turning turret that
// recoils, a muzzle flash and a light. It aims at the softest creep in range (lowest armour, then
// lowest health) and never at one whose armour its bullets cannot get through.
//
// Frames (tower sheet, prefix = image directory): carriage.png, bullet.png, shoot.png (flash),
// light123.png (levels 1-3), light45.png (levels 4 and up), turret<L>.png.

#include <string>

#include "game/towers/SimpleTower.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class mlAckAck : public SimpleTower {
public:
    static constexpr int kZCarriage = 19;
    static constexpr int kZTurret = 25;
    static constexpr int kZTurretParts = 999;
    static constexpr int kZBullet = 30;
    // Hit reach of a bullet, design units before scaling.
    static constexpr float kBulletReach = 20.f;

    mlAckAck() = default;
    ~mlAckAck() override;

    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The level's turret, flash and light, popped in with the carriage.
    void load(unsigned level) override;
    void onRotate(float angle) override;
    void onRemoveFromParent() override;
    void updateTarget() override;
    void start() override { SimpleTower::start(); }

    void state_cocking_start() override;
    void state_relaxation_start() override;
    mlBullet* createBullet(const Point& gunPosition, float angle) override;
    void on_shoot(int gunIndex) override;

    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getTurret() const { return m_turret.get(); }
    platform::Sprite* getFlash() const { return m_flash.get(); }
    platform::Sprite* getLight() const { return m_light.get(); }
    const std::string& getBulletImage() const { return m_bulletImage; }

private:
    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_turret;
    platform::RefPtr<platform::Sprite> m_flash;
    platform::RefPtr<platform::Sprite> m_light;
    std::string m_bulletImage;
};
