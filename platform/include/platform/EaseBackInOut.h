#pragma once
// Pulls back before the start and overshoots the end, with overshoot s = 1.70158 × 1.525:
// the back-in curve on the first half, the back-out curve on the second, each at half scale.

#include "platform/ActionEase.h"

namespace platform {

class EaseBackInOut : public ActionEase {
public:
    // Null for a null action.
    static EaseBackInOut* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseBackInOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseBackInOut() = default;
};

}  // namespace platform
