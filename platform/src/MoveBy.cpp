/*
 * Moves its target by a fixed delta over a duration, adding to other movement of the node instead
 * of overriding it.
 */
#include "platform/MoveBy.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return createAutoreleased(a, a->init(duration, delta));
}

bool MoveBy::init(float duration, const Vec2& delta) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the first correction in update() zero unless the node is moved in between.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever moved the node since our last step shifts our path by as much.
    m_start += m_target->getPosition() - m_previous;
    // With a start of 0 and a delta of 100 in x, t = 0.5 puts the node at 50; if something then
    // moves it to 60, m_start becomes 10 and t = 0.6 gives 70.
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

}  // namespace platform
