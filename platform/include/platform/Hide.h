#pragma once
// Makes the target invisible.

#include "platform/Action.h"

namespace platform {

class Hide : public ActionInstant {
public:
    static Hide* create();
    // A fresh, not yet started, autoreleased copy.
    Hide* clone() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace platform
