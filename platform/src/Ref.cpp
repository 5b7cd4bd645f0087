/*
 * Hands the object to the shared autorelease pool and returns it for chaining.
 */
#include "platform/Ref.h"

#include "platform/AutoreleasePool.h"
#include "platform/Check.h"

namespace platform {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace platform
