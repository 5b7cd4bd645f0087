#include "platform/Repeat.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* a = new Repeat();
    return createAutoreleased(a, a->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) return false;
    m_inner = action;
    m_times = times;
    initWithDuration(action->getDuration() * float(times));
    return true;
}

Repeat* Repeat::clone() const { return Repeat::create(m_inner->clone(), m_times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_innerStarted = false;
    m_innerFinished = false;
}

void Repeat::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!m_target) return;
    // A zero-length action repeated is zero-length: its one update is the end, every round.
    const float rounds = m_inner->getDuration() > 0.f ? t * float(m_times) : float(m_times);
    const unsigned last = m_times - 1;
    if (m_done == last || rounds < float(m_done + 1)) {
        updateCurrent(rounds);
        return;
    }
    // The step crosses the end of one round or more; a round may run game code that removes the
    // node or stops this action, and then nothing further runs.
    action_support::TargetGuard guard(m_target);
    while (m_done < last && rounds >= float(m_done + 1)) {
        if (!m_innerStarted) m_inner->startWithTarget(m_target);
        m_inner->update(1.f);
        m_inner->stop();
        m_innerStarted = false;
        ++m_done;
        if (!guard.goOn(this)) return;
    }
    updateCurrent(rounds);
}

void Repeat::updateCurrent(float rounds) {
    if (m_inner->getDuration() <= 0.f) {
        if (m_innerFinished) return;
        m_innerFinished = true;
    }
    if (!m_innerStarted) {
        m_inner->startWithTarget(m_target);
        m_innerStarted = true;
    }
    m_inner->update(m_inner->getDuration() > 0.f ? rounds - float(m_done) : 1.f);
}

}  // namespace platform
