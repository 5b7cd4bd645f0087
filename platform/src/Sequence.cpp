/*
 * Runs a list of actions one after another on a single time line. init gives each child the
 * cumulative time at which it ends, and setCurrent caches the window of the child in progress, so
 * that update can map the sequence's own progress onto that child's. A step inside the window goes
 * straight to the child; a step past one or more ends finishes each crossed child in order before
 * the next one starts. startWithTarget must come before update, as it selects the first child.
 */
#include "platform/Sequence.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence();
    return createAutoreleased(a, a->init(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    // At least one child is needed: setCurrent(0) indexes the first and update computes size() -
    // 1.
    if (actions.empty()) return false;
    float end = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        end += action->getDuration();
        // Durations 1, 0 and 2 give ends 1, 1 and 3, so a zero-length child shares the end of the
        // child before it.
        m_children.push_back(Child{RefPtr<FiniteTimeAction>(action), end});
    }
    initWithDuration(end);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_children.size());
    for (const Child& child : m_children) copies.push_back(child.action->clone());
    return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    setCurrent(0);
}

void Sequence::setCurrent(size_t index) {
    m_current = index;
    m_currentAction = m_children[index].action.get();
    m_currentStart = index > 0 ? m_children[index - 1].end : 0.f;
    m_currentEnd = m_children[index].end;
    m_currentStarted = false;
    m_currentFinished = false;
}

void Sequence::stop() {
    // A child that was selected but not yet started is left alone; clearing the flag afterwards
    // keeps a second stop from reaching the child again.
    if (m_currentStarted && m_currentAction) m_currentAction->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!m_target) return;
    const float time = t * m_duration;
    const size_t last = m_children.size() - 1;
    // The last child is never ended here, so progress beyond 1 reaches it as overshoot: with
    // durations 1 and 2, t = 1.1 gives time 3.3 and child progress 1.15.
    if (m_current == last || time < m_currentEnd) {
        // Most steps: the running child goes on.
        const float length = m_currentAction->getDuration();
        if (m_currentStarted && length > 0.f) m_currentAction->update((time - m_currentStart) / length);
        else updateCurrent(time);
        return;
    }
    // The step crosses the end of one child or more. A child may run game code that removes the
    // node or stops this sequence; then nothing further runs.
    action_support::TargetGuard guard(m_target);
    while (m_current < last && time >= m_currentEnd) {
        FiniteTimeAction* action = m_currentAction;
        // A child that the step jumps over whole is still started, brought to its end state and
        // stopped.
        if (!m_currentStarted) action->startWithTarget(m_target);
        if (!m_currentFinished) action->update(1.f);
        action->stop();
        setCurrent(m_current + 1);
        if (!guard.goOn(this)) return;
    }
    updateCurrent(time);
}

void Sequence::updateCurrent(float time) {
    FiniteTimeAction* action = m_currentAction;
    const float start = m_currentStart;
    const float length = action->getDuration();
    if (length <= 0.f) {
        // Only the last child, or a first one before time 0, can be a zero-length current child.
        if (m_currentFinished || time < start) return;
        if (!m_currentStarted) action->startWithTarget(m_target);
        // Set before the update, so that stop() called from the child's game code finds a started
        // child to stop.
        m_currentStarted = true;
        // Keeps later steps from applying a zero-length child a second time.
        m_currentFinished = true;
        action->update(1.f);
        return;
    }
    if (!m_currentStarted) {
        action->startWithTarget(m_target);
        m_currentStarted = true;
    }
    action->update((time - start) / length);
}

}  // namespace platform
