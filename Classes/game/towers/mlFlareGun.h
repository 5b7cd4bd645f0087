#pragma once
// The flare gun ("flaregun"): a gun tower that launches homing rockets. Its launcher plays a
// cocking animation before the first volley and plays it backwards before going idle; a small
// radar dish on the carriage swings at random.
//
// Frames (tower sheet, prefix = image directory): carriage.png (required: init fails without it),
// racket.png, anim<L>_1.png .. anim<L>_8.png (cocking; frame 1 is the resting launcher),
// radar<L>.png (optional: no frame, no dish).
// Level-element children read here, besides those of SimpleTower: durationCocking and
// durationRelaxation (seconds; absent: the previous level's value, 0 at first).

#include <string>

#include "game/towers/SimpleTower.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class mlFlareGun : public SimpleTower {
public:
    static constexpr int kZCarriage = 19;
    static constexpr int kZLauncher = 24;
    static constexpr int kZDish = 9999;
    static constexpr int kZRocket = 99997;
    static constexpr int kZSmoke = 31;
    // Rocket speed (design units a second) and hit reach, both before scaling.
    static constexpr float kRocketSpeed = 150.f;
    static constexpr float kRocketReach = 5.f;
    static constexpr float kSmokeSize = 10.f;

    mlFlareGun() = default;
    ~mlFlareGun() override;

    // False when the carriage frame is missing or the level cannot be set up.
    bool init(const std::string& imageDir, const std::string& iniDir) override;
    // The launcher (made once), the level's dish, the pop-in; any animation under way is dropped.
    void load(unsigned level) override;
    void loadLevelNode(const pugi::xml_node& level) override;
    void onRotate(float angle) override;
    void onRemoveFromParent() override;
    void start() override { SimpleTower::start(); }

    // Raises the launcher, then "ready".
    void state_cocking_start() override;
    // Lowers it, then "sleep".
    void state_relaxation_start() override;
    mlBullet* createBullet(const Point& gunPosition, float angle) override;
    void on_shoot(int gunIndex) override;

    // The dish turns to a random angle within 20 degrees, pauses up to 3 s, and again.
    void radarRotate();

    platform::Sprite* getCarriage() const { return m_carriage.get(); }
    platform::Sprite* getLauncher() const { return m_launcher.get(); }
    platform::Sprite* getDish() const { return m_radar.get(); }
    const std::string& getRocketImage() const { return m_rocketImage; }
    float getDurationCocking() const { return m_durationCocking; }
    float getDurationRelaxation() const { return m_durationRelaxation; }

private:
    // The launcher's frames 1 to 8 of this level (or 8 to 1) over `duration`, then the event.
    void animateLauncher(bool raise, float duration, FiniteState::Tag event);

    platform::RefPtr<platform::Sprite> m_carriage;
    platform::RefPtr<platform::Sprite> m_launcher;
    // The radar dish on the carriage (not the range circle of every tower).
    platform::RefPtr<platform::Sprite> m_radar;
    std::string m_rocketImage;
    float m_durationCocking = 0.f;
    float m_durationRelaxation = 0.f;
};
