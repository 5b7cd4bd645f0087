#pragma once
// Pulls back a little before it starts: t²·((s + 1)·t − s) with overshoot s = 1.70158.

#include "platform/ActionEase.h"

namespace platform {

class EaseBackIn : public ActionEase {
public:
    // Null for a null action.
    static EaseBackIn* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseBackIn* clone() const override;
    float ease(float t) const override;

protected:
    EaseBackIn() = default;
};

}  // namespace platform
