/*
 * Stacks glow and rotor on the body as its children, both turning without end about the same hub,
 * so they follow the body wherever it moves or turns.
 */
#include "game/Rotorplan.h"

#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"

namespace {

constexpr int kZOrderSkin = 99998;
constexpr int kZOrderShadow = 99997;
// One turn of the rotor; the glow turns a little slower.
constexpr float kRotorTurn = 0.1111f;
// Dividing the turn time by this makes it longer: 0.1111 / 0.91 is about 0.122 seconds for one
// turn of the glow.
constexpr float kGlowRate = 0.91f;

platform::Action* spinForever(float turn) {
    return platform::RepeatForever::create(
        platform::EaseInOut::create(platform::RotateBy::create(turn, 360.f), 1.f));
}

}  // namespace

bool Rotorplan::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* body = ImageManager::sprite(framePath(directory, "body.png"));
    body->setScale(0.8f);
    // The hub lies 20 design units right of the body's centre, in the body's unscaled coordinates;
    // the scale of 0.8 shrinks that offset too.
    Point hub = Point(body->getContentSize().width / 2, body->getContentSize().height / 2) + Point(20, 0) * DesignScale;

    platform::Sprite* glow = ImageManager::sprite(framePath(directory, "airscrew_glow.png"));
    glow->setPosition(hub);
    body->addChild(glow, 0);
    platform::Sprite* rotor = ImageManager::sprite(framePath(directory, "airscrew.png"));
    rotor->setPosition(hub);
    body->addChild(rotor, 1);
    rotor->runAction(spinForever(kRotorTurn));
    glow->runAction(spinForever(kRotorTurn / kGlowRate));

    setSkin(body, kZOrderSkin);
    setShadow(ImageManager::sprite(framePath(directory, "shadow.png")), kZOrderShadow);
    setIndicatorPosition(Point(0, 0));
    setShadowPosition(Point(40, -40) * DesignScale);
    return true;
}
