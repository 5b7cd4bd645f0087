/*
 * An action that makes its target invisible on update, whatever the value of t.
 */
#include "platform/Hide.h"

#include "platform/Node.h"

namespace platform {

Hide* Hide::create() { return createAutoreleased(new Hide(), true); }

Hide* Hide::clone() const { return Hide::create(); }

void Hide::update(float t) {
    if (m_target) m_target->setVisible(false);
}

}  // namespace platform
