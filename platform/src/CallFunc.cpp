#include "platform/CallFunc.h"

namespace platform {

CallFunc* CallFunc::create(std::function<void()> func) {
    auto* a = new CallFunc();
    bool ok = static_cast<bool>(func);
    a->m_func = std::move(func);
    return createAutoreleased(a, ok);
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_func); }

void CallFunc::update(float t) {
    // Nothing of this action or its target may be touched after the call: the call may have
    // destroyed the target.
    if (m_func) m_func();
}

}  // namespace platform
