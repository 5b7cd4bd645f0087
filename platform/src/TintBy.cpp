/*
 * Shifts a node's colour by a signed amount per channel over the duration. startWithTarget records
 * the colour, and each update computes from that record and not from the current colour, so
 * rounding does not build up. Changes beyond 255 either way are refused by init.
 */
#include "platform/TintBy.h"

#include <cstdlib>

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    auto* a = new TintBy();
    return createAutoreleased(a, a->init(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::init(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    if (!action_support::isValidDuration(duration)) return false;
    if (std::abs(deltaRed) > 255 || std::abs(deltaGreen) > 255 || std::abs(deltaBlue) > 255) return false;
    initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const { return TintBy::create(m_duration, m_deltaR, m_deltaG, m_deltaB); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    // A channel that starts at 200 with a change of -100 is at 150 when t is 0.5.
    auto channel = [t](uint8_t from, int delta) { return action_support::toChannel(from + delta * t); };
    m_target->setColor(Color3B(channel(m_start.r, m_deltaR), channel(m_start.g, m_deltaG),
                               channel(m_start.b, m_deltaB)));
}

}  // namespace platform
