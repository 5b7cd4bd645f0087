/*
 * Makes the target node visible on every update, whatever the progress; without a target nothing
 * happens.
 */
#include "platform/Show.h"

#include "platform/Node.h"

namespace platform {

Show* Show::create() { return createAutoreleased(new Show(), true); }

Show* Show::clone() const { return Show::create(); }

void Show::update(float t) {
    if (m_target) m_target->setVisible(true);
}

}  // namespace platform
