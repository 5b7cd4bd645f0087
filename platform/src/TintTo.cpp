/*
 * Moves a node's colour in a straight line from what it is at the start to a fixed end colour.
 */
#include "platform/TintTo.h"

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return createAutoreleased(a, a->init(duration, color));
}

bool TintTo::init(float duration, const Color3B& color) {
    if (!action_support::isValidDuration(duration)) return false;
    initWithDuration(duration);
    m_end = color;
    return true;
}

TintTo* TintTo::clone() const { return TintTo::create(m_duration, m_end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so colour changes made in between count.
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    auto channel = [t](uint8_t from, uint8_t to) {
        // From 200 to 100, t = 0.25 gives 175.
        return action_support::toChannel(from + (float(to) - float(from)) * t);
    };
    m_target->setColor(Color3B(channel(m_start.r, m_end.r), channel(m_start.g, m_end.g),
                               channel(m_start.b, m_end.b)));
}

}  // namespace platform
