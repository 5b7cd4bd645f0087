/*
 * Wraps an interval action so that its progress starts and ends slowly.
 */
#include "platform/EaseSineInOut.h"

#include <cmath>

namespace platform {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* a = new EaseSineInOut();
    return createAutoreleased(a, a->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const { return EaseSineInOut::create(m_inner->clone()); }

// Half a cosine wave: t = 0.25 gives about 0.146.
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(3.14159265358979f * t) - 1.f);
}

}  // namespace platform
