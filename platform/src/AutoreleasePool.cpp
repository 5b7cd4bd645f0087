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

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace platform
