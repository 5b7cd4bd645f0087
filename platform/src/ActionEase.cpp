#include "platform/ActionEase.h"

namespace platform {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    m_inner = action;
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end points are passed as they are, so the inner action starts and lands exactly.
    m_inner->update(t == 0.f || t == 1.f ? t : ease(t));
}

}  // namespace platform
