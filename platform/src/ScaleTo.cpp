/*
 * Changes a node's two scales in a straight line from their values at the start of the action to
 * stored, finite end values.
 */
#include "platform/ScaleTo.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return createAutoreleased(a, a->init(duration, scaleX, scaleY));
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    if (!action_support::isValidDuration(duration) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return false;
    initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at each start, so a reused or cloned action begins from the scale the node has then.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    // Sets the exact end values, which the sum below could miss by a rounding error.
    if (t == 1.f) {
        m_target->setScale(m_endX, m_endY);
        return;
    }
    m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

}  // namespace platform
