#include "platform/EaseInOut.h"

#include <cmath>

namespace platform {

namespace {
// t^rate, mirrored for t < 0 so that a progress pushed below 0 by an inner easing stays a number.
float power(float t, float rate) { return t < 0.f ? -std::pow(-t, rate) : std::pow(t, rate); }
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseInOut();
    return createAutoreleased(a, a->init(action, rate));
}

bool EaseInOut::init(ActionInterval* action, float rate) {
    if (!(rate > 0.f) || !std::isfinite(rate)) return false;
    m_rate = rate;
    return initWithAction(action);
}

EaseInOut* EaseInOut::clone() const { return EaseInOut::create(m_inner->clone(), m_rate); }

float EaseInOut::ease(float t) const {
    if (t < 0.5f) return 0.5f * power(2.f * t, m_rate);
    return 1.f - 0.5f * power(2.f - 2.f * t, m_rate);
}

}  // namespace platform
