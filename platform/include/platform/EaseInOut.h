#pragma once
// Slow at both ends: 0.5·(2t)^rate for t < 0.5, 1 − 0.5·(2 − 2t)^rate from there.

#include "platform/ActionEase.h"

namespace platform {

class EaseInOut : public ActionEase {
public:
    // Null for a null action or a rate that is not above 0.
    static EaseInOut* create(ActionInterval* action, float rate);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseInOut* clone() const override;
    float ease(float t) const override;

    float getRate() const { return m_rate; }

protected:
    EaseInOut() = default;
    bool init(ActionInterval* action, float rate);

    float m_rate = 1.f;
};

}  // namespace platform
