#pragma once
// Calls a function once. The function may remove the target from the scene or stop the action that
// runs it (or every action of the target); the actions around it then do nothing more.

#include <functional>

#include "platform/Action.h"

namespace platform {

class CallFunc : public ActionInstant {
public:
    // Null for an empty function.
    static CallFunc* create(std::function<void()> func);
    // A fresh, not yet started, autoreleased copy (sharing a copy of the function).
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    CallFunc() = default;

    std::function<void()> m_func;
};

}  // namespace platform
