#pragma once
// Helpers shared by the concrete actions (not part of the platform's interface).

#include <cmath>
#include <cstdint>

#include "platform/Action.h"
#include "platform/Node.h"

namespace platform {
namespace action_support {

// A duration an action accepts: finite and not negative.
inline bool isValidDuration(float d) { return std::isfinite(d) && d >= 0.f; }

// Rounds and clamps a channel value (opacity, colour) into 0..255; easings may overshoot.
inline uint8_t toChannel(float v) {
    if (!(v > 0.f)) return 0;
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

// Held by a composite action while it runs several children in one update. It keeps the target
// alive, and tells whether the composite may go on after a child that can run game code: a
// call-back may remove the node from the scene, stop this action, or stop every action of the node.
class TargetGuard {
public:
    explicit TargetGuard(Node* target)
        : m_target(target),
          m_wasRunning(target && target->isRunning()),
          m_hadActions(target && target->getNumberOfRunningActions() > 0) {
        if (m_target) m_target->retain();
    }
    // May destroy the node when the guard held the last reference: touch no target afterwards.
    ~TargetGuard() {
        if (m_target) m_target->release();
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

    bool goOn(const Action* owner) const {
        if (!m_target || owner->getTarget() != m_target) return false;
        if (m_wasRunning && !m_target->isRunning()) return false;
        if (m_hadActions && m_target->getNumberOfRunningActions() == 0) return false;
        return true;
    }

private:
    Node* m_target;
    bool m_wasRunning;
    bool m_hadActions;
};

}  // namespace action_support
}  // namespace platform
