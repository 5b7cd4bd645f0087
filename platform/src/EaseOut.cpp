#include "platform/EaseOut.h"

#include <cmath>

namespace platform {

namespace {
// t^rate, mirrored for t < 0 so that a progress pushed below 0 by an inner easing stays a number.
float power(float t, float rate) { return t < 0.f ? -std::pow(-t, rate) : std::pow(t, rate); }
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    return createAutoreleased(a, a->init(action, rate));
}

bool EaseOut::init(ActionInterval* action, float rate) {
    if (!(rate > 0.f) || !std::isfinite(rate)) return false;
    m_rate = rate;
    return initWithAction(action);
}

EaseOut* EaseOut::clone() const { return EaseOut::create(m_inner->clone(), m_rate); }

float EaseOut::ease(float t) const {
    return power(t, 1.f / m_rate);
}

}  // namespace platform
