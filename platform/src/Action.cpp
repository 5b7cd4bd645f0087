/*
 * Interval actions turn added-up time into a progress from 0 to 1 for update, while instant ones
 * pass 1 at each step.
 */
#include "platform/Action.h"

#include <algorithm>

namespace platform {

void Action::startWithTarget(Node* target) { m_target = target; }
void Action::stop() { m_target = nullptr; }
bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float d) {
    m_duration = d;
    m_elapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.f;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    // With a duration of 2 and 0.5 elapsed this gives 0.25; a zero duration gives 1 without
    // dividing.
    float t = m_duration > 0.f ? m_elapsed / m_duration : 1.f;
    update(std::max(0.f, std::min(1.f, t)));
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    m_done = true;
    update(1.f);
}

}  // namespace platform
