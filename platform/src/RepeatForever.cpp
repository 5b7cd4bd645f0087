#include "platform/RepeatForever.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever();
    a->m_inner = action;
    return createAutoreleased(a, action != nullptr);
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(m_inner->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    if (m_inner->getElapsed() + dt < m_inner->getDuration()) {
        m_inner->step(dt);   // the round goes on
        return;
    }
    // The round ends in this step. It may run game code that removes the node or stops this
    // action; then no new round starts.
    action_support::TargetGuard guard(m_target);
    m_inner->step(dt);
    for (int rounds = 1; m_inner->isDone(); ++rounds) {
        if (!guard.goOn(this)) return;
        const float left = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A zero-length round runs once a step.
        if (m_inner->getDuration() <= 0.f || rounds >= kMaxRoundsPerStep) return;
        m_inner->step(left);
    }
}

}  // namespace platform
