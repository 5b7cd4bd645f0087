#pragma once
// Makes the target visible.

#include "platform/Action.h"

namespace platform {

class Show : public ActionInstant {
public:
    static Show* create();
    // A fresh, not yet started, autoreleased copy.
    Show* clone() const override;
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace platform
