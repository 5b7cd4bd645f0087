/*
 * Gives a scene the window size that the director reports when init runs.
 */
#include "platform/Scene.h"

#include "platform/Director.h"

namespace platform {

Scene::Scene() = default;

Scene* Scene::create() { return createWith(new Scene()); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace platform
