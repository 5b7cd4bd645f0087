#pragma once
// Receives touches one at a time: a touch belongs to the listener whose began call-back returned
// true; a swallowing listener keeps it from every listener below.

#include <functional>

#include "platform/EventListener.h"

namespace platform {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool on) { m_swallow = on; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallow = false;
};

}  // namespace platform
