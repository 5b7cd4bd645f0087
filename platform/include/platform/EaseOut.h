#pragma once
// Starts fast and slows down: progress t^(1/rate).

#include "platform/ActionEase.h"

namespace platform {

class EaseOut : public ActionEase {
public:
    // Null for a null action or a rate that is not above 0.
    static EaseOut* create(ActionInterval* action, float rate);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseOut* clone() const override;
    float ease(float t) const override;

    float getRate() const { return m_rate; }

protected:
    EaseOut() = default;
    bool init(ActionInterval* action, float rate);

    float m_rate = 1.f;
};

}  // namespace platform
