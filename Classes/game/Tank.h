#pragma once
// A tank: a hull on running tracks with a turret that swivels now and then.

#include "game/mlCreep.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class Tank : public mlCreep {
public:
    bool init(const std::string& directory) override;

    platform::Sprite* getTurret() const { return m_turret.get(); }
    // Turns the turret to a new random angle relative to the hull.
    void swivelTurret(float dt);

private:
    platform::RefPtr<platform::Sprite> m_turret;
};
