#pragma once
// Starts slowly and speeds up: progress t^rate.

#include "platform/ActionEase.h"

namespace platform {

class EaseIn : public ActionEase {
public:
    // Null for a null action or a rate that is not above 0.
    static EaseIn* create(ActionInterval* action, float rate);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseIn* clone() const override;
    float ease(float t) const override;

    float getRate() const { return m_rate; }

protected:
    EaseIn() = default;
    bool init(ActionInterval* action, float rate);

    float m_rate = 1.f;
};

}  // namespace platform
