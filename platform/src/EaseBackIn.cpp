/*
 * Wraps an interval action so that its progress backs up before going forward.
 */
#include "platform/EaseBackIn.h"

#include <cmath>

namespace platform {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* a = new EaseBackIn();
    return createAutoreleased(a, a->initWithAction(action));
}

EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(m_inner->clone()); }

// t = 0.5 gives about -0.088.
float EaseBackIn::ease(float t) const {
    const float s = 1.70158f;
    return t * t * ((s + 1.f) * t - s);
}

}  // namespace platform
