#pragma once
// Objects handed over with `Ref::autorelease` lose that reference when the pool is drained; the
// director drains it at the end of every frame.

#include <cstddef>
#include <vector>

namespace platform {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void clear();
    size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
    bool m_clearing = false;
};

}  // namespace platform
