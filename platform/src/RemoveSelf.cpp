#include "platform/RemoveSelf.h"

#include "platform/Node.h"

namespace platform {

RemoveSelf* RemoveSelf::create() { return createAutoreleased(new RemoveSelf(), true); }

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

void RemoveSelf::update(float t) {
    // The node may be destroyed here; nothing may touch it afterwards.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

}  // namespace platform
