#pragma once
// Does nothing for its duration (a pause inside a sequence).

#include "platform/Action.h"

namespace platform {

class DelayTime : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static DelayTime* create(float duration);
    // A fresh, not yet started, autoreleased copy.
    DelayTime* clone() const override;

protected:
    DelayTime() = default;
};

}  // namespace platform
