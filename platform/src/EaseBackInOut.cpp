/*
 * Wraps an interval action so that its progress overshoots at both ends.
 */
#include "platform/EaseBackInOut.h"

#include <cmath>

namespace platform {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* a = new EaseBackInOut();
    return createAutoreleased(a, a->initWithAction(action));
}

EaseBackInOut* EaseBackInOut::clone() const { return EaseBackInOut::create(m_inner->clone()); }

// The halves meet at 0.5 when t = 0.5; t = 0.25 gives about -0.1.
float EaseBackInOut::ease(float t) const {
    const float s = 1.70158f * 1.525f;
    float u = t * 2.f;
    if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
    u -= 2.f;
    return 0.5f * (u * u * ((s + 1.f) * u + s)) + 1.f;
}

}  // namespace platform
