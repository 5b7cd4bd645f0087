#pragma once
// Slow at both ends along half a cosine wave: −0.5·(cos(πt) − 1).

#include "platform/ActionEase.h"

namespace platform {

class EaseSineInOut : public ActionEase {
public:
    // Null for a null action.
    static EaseSineInOut* create(ActionInterval* action);
    // A fresh, not yet started, autoreleased copy with a copy of the inner action.
    EaseSineInOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseSineInOut() = default;
};

}  // namespace platform
