#pragma once
// Shows the target if it is hidden, hides it if it is shown.

#include "platform/Action.h"

namespace platform {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    // A fresh, not yet started, autoreleased copy.
    ToggleVisibility* clone() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

}  // namespace platform
