/*
 * A node that init() sizes to the window size the Director reports at that moment.
 */
#include "platform/Layer.h"

#include "platform/Director.h"

namespace platform {

Layer::Layer() = default;

Layer* Layer::create() { return createWith(new Layer()); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace platform
