/*
 * Keeps the touch's first point fixed and shifts the last two positions along with each move, so a
 * handler can read both the whole drag and the latest step.
 */
#pragma once
// One finger (or the mouse) on the screen, in design coordinates.

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace platform {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getStartLocation() const { return m_start; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    Vec2 getDelta() const { return m_location - m_previous; }

    // The old location is saved first; in the other order getDelta would be zero.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start, m_previous, m_location;
};

}  // namespace platform
