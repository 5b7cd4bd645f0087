/*
 * Pops the scene on entry once leaving is set; control still returns to the subclass's onEnter,
 * which checks isLeaving() itself.
 */
#include "scenes/GarageDelegate.h"

#include "platform/Director.h"
#include "platform/Scene.h"

using namespace platform;

GarageDelegate::GarageDelegate(Scene* continuation) : m_continuation(continuation) {}

void GarageDelegate::onEnter() {
    Layer::onEnter();
    if (m_leaving) Director::getInstance()->popScene();
}
