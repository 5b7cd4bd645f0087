#pragma once
// Receives every touch of one input event together (those not swallowed by a one-by-one listener).

#include <functional>
#include <vector>

#include "platform/EventListener.h"

namespace platform {

class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();

    using Callback = std::function<void(const std::vector<Touch*>&)>;
    Callback onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace platform
