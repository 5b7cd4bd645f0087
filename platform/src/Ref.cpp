#include "platform/Ref.h"

#include "platform/AutoreleasePool.h"
#include "platform/Check.h"

namespace platform {

Ref::~Ref() = default;

void Ref::retain() {
    PLATFORM_CHECK(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release() {
    PLATFORM_CHECK(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace platform
