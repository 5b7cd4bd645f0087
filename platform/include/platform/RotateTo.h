#pragma once
// Turns the target to an angle in degrees (clockwise positive) the short way round: the turn is
// never more than 180 degrees, so the final rotation equals the given angle modulo 360.

#include "platform/Action.h"

namespace platform {

class RotateTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration or angle.
    static RotateTo* create(float duration, float angle);
    // A fresh, not yet started, autoreleased copy.
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getAngle() const { return m_angle; }

protected:
    RotateTo() = default;
    bool init(float duration, float angle);

    float m_angle = 0.f;
    float m_start = 0.f;
    float m_turn = 0.f;
};

}  // namespace platform
