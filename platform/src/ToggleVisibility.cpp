/*
 * Each update flips the target's visibility whatever the progress, so two updates in one run
 * cancel each other out.
 */
#include "platform/ToggleVisibility.h"

#include "platform/Node.h"

namespace platform {

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased(new ToggleVisibility(), true); }

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

void ToggleVisibility::update(float t) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

}  // namespace platform
