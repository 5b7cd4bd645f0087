/*
 * Wraps an interval action so that its progress bounces at the end.
 */
#include "platform/EaseBounceOut.h"

#include <cmath>

namespace platform {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* a = new EaseBounceOut();
    return createAutoreleased(a, a->initWithAction(action));
}

EaseBounceOut* EaseBounceOut::clone() const { return EaseBounceOut::create(m_inner->clone()); }

// The parabolas meet at 1: for t = 1 / 2.75, k * t * t is 7.5625 / 7.5625. Later dips reach 0.75,
// 0.9375 and 0.984375.
float EaseBounceOut::ease(float t) const {
    const float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}

}  // namespace platform
