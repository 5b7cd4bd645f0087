#pragma once
// Overshoots the end a little and comes back: u²·((s + 1)·u + s) + 1 with u = t − 1,
// overshoot s = 1.70158.

#include "platform/ActionEase.h"

namespace platform {

class EaseBackOut : public ActionEase {
public:
    // Null for a null action.
    static EaseBackOut* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseBackOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

}  // namespace platform
