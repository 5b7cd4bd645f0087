#pragma once
// Bounces at the end like a dropped ball: four parabolas of 7.5625·u², ending at 0.75, 0.9375 and
// 0.984375 above the floor.

#include "platform/ActionEase.h"

namespace platform {

class EaseBounceOut : public ActionEase {
public:
    // Null for a null action.
    static EaseBounceOut* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseBounceOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseBounceOut() = default;
};

}  // namespace platform
