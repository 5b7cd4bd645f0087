#pragma once
// The device's back key (Escape on a desktop) for one screen: while it listens, a release of the key
// runs the screen's action. A screen listens when it comes on stage and stops when it leaves, so the
// screen below it never answers the key in its place.

#include <functional>

#include "platform/EventListenerKeyboard.h"
#include "platform/RefPtr.h"

namespace platform {
class Node;
}  // namespace platform

class BackKey {
public:
    // Starts listening at `node`'s place in the scene graph, unless it listens already.
    void listen(platform::Node* node, std::function<void()> action);
    // Stops listening; nothing when it does not listen.
    void stop();
    // The listener while it listens, else null.
    platform::EventListenerKeyboard* listener() const { return m_listener; }

private:
    platform::RefPtr<platform::EventListenerKeyboard> m_listener;
};
