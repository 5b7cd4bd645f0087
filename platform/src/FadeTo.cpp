/*
 * Moves a node's opacity evenly from its value at the start to a fixed end value.
 */
#include "platform/FadeTo.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return createAutoreleased(a, a->init(duration, opacity));
}

bool FadeTo::init(float duration, uint8_t opacity) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_end = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(m_duration, m_end); }

// The start value is read here, not in create, as the opacity may change before the action runs.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

// From 200 to 100, t = 0.25 gives 175.
void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(action_support::toChannel(m_start + (float(m_end) - float(m_start)) * t));
}

}  // namespace platform
