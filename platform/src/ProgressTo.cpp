/*
 * Moves a ProgressTimer's percentage from its value at the start of the action to a stored end
 * value, in proportion to time.
 */
#include "platform/ProgressTo.h"

#include "ActionSupport.h"
#include "platform/ProgressTimer.h"

namespace platform {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo();
    return createAutoreleased(a, a->init(duration, percentage));
}

bool ProgressTo::init(float duration, float percentage) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_to = percentage;
    return true;
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(m_duration, m_to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at the start rather than at creation, so the action goes on from what the timer shows
    // then. For another kind of node the 0 is not used.
    m_from = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(t == 1.f ? m_to : m_from + (m_to - m_from) * t);
}

}  // namespace platform
