/*
 * Turns a node by a fixed angle, counted from its rotation at the start and spread evenly over the
 * duration.
 */
#include "platform/RotateBy.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    return createAutoreleased(a, a->init(duration, deltaAngle));
}

bool RotateBy::init(float duration, float deltaAngle) {
    if (!action_support::isValidDuration(duration) || !std::isfinite(deltaAngle)) return false;
    initWithDuration(duration);
    m_delta = deltaAngle;
    return true;
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start angle, not added to the current one, so rounding does not build up:
    // 30 by 90 gives 75 halfway.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

}  // namespace platform
