/*
 * Runs a ProgressTimer's percentage in a straight line between two stored values over a duration
 * that init has checked.
 */
#include "platform/ProgressFromTo.h"

#include "ActionSupport.h"
#include "platform/ProgressTimer.h"

namespace platform {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo();
    return createAutoreleased(a, a->init(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_from = fromPercentage;
    m_to = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(m_duration, m_from, m_to); }

void ProgressFromTo::update(float t) {
    // Another kind of target is ignored. With 20 and 80, t of 0.5 gives 50; at 1 the end value is
    // used directly, free of rounding.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(t == 1.f ? m_to : m_from + (m_to - m_from) * t);
}

}  // namespace platform
