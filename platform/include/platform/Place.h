#pragma once
// Puts the target at a position at once.

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace platform {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    // A fresh, not yet started, autoreleased copy.
    Place* clone() const override;
    void update(float t) override;

    const Vec2& getPosition() const { return m_position; }

protected:
    Place() = default;

    Vec2 m_position;
};

}  // namespace platform
