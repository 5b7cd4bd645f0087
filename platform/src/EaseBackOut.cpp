/*
 * Wraps an interval action so that its progress passes 1 and then settles back.
 */
#include "platform/EaseBackOut.h"

#include <cmath>

namespace platform {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* a = new EaseBackOut();
    return createAutoreleased(a, a->initWithAction(action));
}

EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(m_inner->clone()); }

// t = 0.5 gives about 1.088; t = 1 ends at 1.
float EaseBackOut::ease(float t) const {
    const float s = 1.70158f;
    const float u = t - 1.f;
    return u * u * ((s + 1.f) * u + s) + 1.f;
}

}  // namespace platform
