/*
 * Puts the plane together from a body sprite with the propeller as its child, so the propeller
 * moves, turns and scales with the body.
 */
#include "game/PlaneCreep.h"

#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"

namespace {

// Far above the 10 that tanks and foot soldiers use, so planes are drawn over them.
constexpr int kZOrderSkin = 99998;
constexpr int kZOrderShadow = 99997;

}  // namespace

bool PlaneCreep::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* body = ImageManager::sprite(framePath(directory, "airplain.png"));
    body->setScale(0.7f);
    platform::Sprite* propeller = ImageManager::sprite(framePath(directory, "vint.png"));
    // Set in the body's own coordinates: 50 design units right of its centre, which the body's
    // scale of 0.7 turns into 35.
    propeller->setPosition(Point(body->getContentSize().width / 2, body->getContentSize().height / 2) +
                           Point(50, 0) * DesignScale);
    body->addChild(propeller, 2);
    // The spinning blades flicker.
    propeller->runAction(platform::RepeatForever::create(platform::Blink::create(0.1f, 2)));

    setSkin(body, kZOrderSkin);
    setShadow(ImageManager::sprite(framePath(directory, "shadow.png")), kZOrderShadow);
    setIndicatorPosition(Point(0, 0));
    setShadowPosition(Point(50, -50) * DesignScale);
    return true;
}
