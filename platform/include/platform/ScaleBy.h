#pragma once
// Multiplies the target's scale at the start by a factor, uniform or per axis, over the duration.

#include "platform/ScaleTo.h"

namespace platform {

class ScaleBy : public ScaleTo {
public:
    // Null for a negative or non-finite duration or factor.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    // A fresh, not yet started, autoreleased copy.
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
    bool initFactors(float duration, float factorX, float factorY);

    float m_factorX = 1.f, m_factorY = 1.f;
};

}  // namespace platform
