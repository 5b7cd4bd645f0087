/*
 * Runs all its children side by side and lasts as long as the longest. startWithTarget starts
 * every child, and update turns its progress into elapsed time and hands that to each child in
 * list order. A child shorter than the spawn gets a final update at 1 and is stopped as soon as
 * its time is up, while the longest ones run until stop().
 */
#include "platform/Spawn.h"

#include <algorithm>

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn();
    return createAutoreleased(a, a->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        longest = std::max(longest, action->getDuration());
        m_children.push_back(Child{RefPtr<FiniteTimeAction>(action), false});
    }
    initWithDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_children.size());
    for (const Child& child : m_children) copies.push_back(child.action->clone());
    return Spawn::create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Child& child : m_children) {
        // Cleared on each start so that a second run drives the child again.
        child.finished = false;
        child.action->startWithTarget(target);
    }
    m_started = true;
}

void Spawn::stop() {
    if (m_started) {
        // Children that ended early were already stopped in updateChild and must not be stopped
        // twice.
        for (Child& child : m_children)
            if (!child.finished) child.action->stop();
    }
    m_started = false;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!m_target) return;
    const float time = t * m_duration;
    // A child may run game code that removes the node or stops this spawn; then the rest is skipped.
    action_support::TargetGuard guard(m_target);
    for (Child& child : m_children) {
        updateChild(child, time);
        if (!guard.goOn(this)) return;
    }
}

void Spawn::updateChild(Child& child, float time) {
    if (child.finished) return;
    FiniteTimeAction* action = child.action.get();
    const float length = action->getDuration();
    if (length <= 0.f) {
        if (time < 0.f) return;   // an easing before the start
        // Marked before the update: if the child's game code stops this spawn, stop() skips this
        // child and leaves it to the call below.
        child.finished = true;
        action->update(1.f);
        action->stop();
        return;
    }
    const float progress = time / length;
    // With durations 1 and 2, t = 0.6 gives time 1.2: the first child is at 1.2 and is finished
    // here, the second goes on at 0.6.
    if (length < m_duration && progress >= 1.f) {
        child.finished = true;
        action->update(1.f);
        action->stop();
        return;
    }
    // The longest children take the progress as it is, overshoot included.
    action->update(progress);
}

}  // namespace platform
