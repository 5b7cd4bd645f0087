/*
 * Moves the target to a stored point on each update, whatever the time value, so repeated updates
 * change nothing.
 */
#include "platform/Place.h"

#include "platform/Node.h"

namespace platform {

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    return createAutoreleased(a, true);
}

Place* Place::clone() const { return Place::create(m_position); }

void Place::update(float t) {
    if (m_target) m_target->setPosition(m_position);
}

}  // namespace platform
