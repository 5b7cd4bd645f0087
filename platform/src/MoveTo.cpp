#include "platform/MoveTo.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return createAutoreleased(a, a->init(duration, position));
}

bool MoveTo::init(float duration, const Vec2& position) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_end = position;
    return true;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_end); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // The end is set as given, not as start + (end − start), so the node lands exactly on it.
    m_target->setPosition(t == 1.f ? m_end : m_start + (m_end - m_start) * t);
}

}  // namespace platform
