/*
 * Keeps references to be released later and drops them together in clear(); objects added during a
 * clear wait for the next one.
 */
#include "platform/AutoreleasePool.h"

#include <algorithm>

#include "platform/Ref.h"

namespace platform {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    if (m_clearing) return;
    m_clearing = true;
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
    m_clearing = false;
}

}  // namespace platform
