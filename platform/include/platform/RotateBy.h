#pragma once
// Turns the target by an angle in degrees (clockwise positive) over the duration.

#include "platform/Action.h"

namespace platform {

class RotateBy : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static RotateBy* create(float duration, float deltaAngle);
    // A fresh, not yet started, autoreleased copy.
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getDeltaAngle() const { return m_delta; }

protected:
    RotateBy() = default;
    bool init(float duration, float deltaAngle);

    float m_delta = 0.f;
    float m_start = 0.f;
};

}  // namespace platform
