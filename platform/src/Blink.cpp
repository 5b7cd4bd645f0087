/*
 * Blinks a node by switching its visibility as the action progresses. The visibility found at the
 * start is put back at the end and on stop(), so a node that was hidden ends hidden.
 */
#include "platform/Blink.h"

#include <cmath>

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

Blink* Blink::create(float duration, unsigned times) {
    auto* a = new Blink();
    return createAutoreleased(a, a->init(duration, times));
}

bool Blink::init(float duration, unsigned times) {
    if (!action_support::isValidDuration(duration) || times == 0) return false;
    initWithDuration(duration);
    m_times = times;
    return true;
}

Blink* Blink::clone() const { return Blink::create(m_duration, m_times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    if (t >= 1.f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float phase = t * float(m_times);
    // Each blink hides first, then shows: with 2 times, t = 0.3 gives phase 0.6, shown, and t =
    // 0.6 gives 1.2, hidden.
    m_target->setVisible(phase - std::floor(phase) >= 0.5f);
}

}  // namespace platform
