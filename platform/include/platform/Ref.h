#pragma once
// Reference counting. An object starts with one reference owned by its creator; `autorelease` hands
// that reference to the autorelease pool, which the director drains at the end of every frame.

#include "platform/Check.h"

namespace platform {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        PLATFORM_CHECK(m_referenceCount > 0);
        ++m_referenceCount;
    }
    // Drops one reference; the object is deleted when none is left.
    void release() {
        PLATFORM_CHECK(m_referenceCount > 0);
        if (--m_referenceCount == 0) delete this;
    }
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

// Helper for the `create` idiom: returns the object autoreleased, or deletes it and returns null
// when its init failed.
template <class T>
T* createAutoreleased(T* object, bool ok) {
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace platform
