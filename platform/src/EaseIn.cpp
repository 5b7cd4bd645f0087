#include "platform/EaseIn.h"

#include <cmath>

namespace platform {

namespace {
// t^rate, mirrored for t < 0 so that a progress pushed below 0 by an inner easing stays a number.
float power(float t, float rate) { return t < 0.f ? -std::pow(-t, rate) : std::pow(t, rate); }
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    return createAutoreleased(a, a->init(action, rate));
}

bool EaseIn::init(ActionInterval* action, float rate) {
    if (!(rate > 0.f) || !std::isfinite(rate)) return false;
    m_rate = rate;
    return initWithAction(action);
}

EaseIn* EaseIn::clone() const { return EaseIn::create(m_inner->clone(), m_rate); }

float EaseIn::ease(float t) const {
    return power(t, m_rate);
}

}  // namespace platform
