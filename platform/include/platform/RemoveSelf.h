#pragma once
// Removes the target from its parent and stops its actions and call-backs (the node is destroyed
// if nothing else holds it). Nothing after it in a sequence runs.

#include "platform/Action.h"

namespace platform {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    // A fresh, not yet started, autoreleased copy.
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
};

}  // namespace platform
