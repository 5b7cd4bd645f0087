/*
 * Factories for the three kinds of listener: each returns an autoreleased object, so one that
 * nobody retains, as registering it does, goes when the pool is drained.
 */
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchAllAtOnce.h"
#include "platform/EventListenerTouchOneByOne.h"

namespace platform {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace platform
