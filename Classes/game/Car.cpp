/*
 * Sets up a creep whose single picture is animated in code instead of by frames.
 */
#include "game/Car.h"

#include "platform/Actions.h"
#include "support/ImageManager.h"

namespace {

constexpr int kZOrderSkin = 10;

}  // namespace

bool Car::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* body = ImageManager::sprite(framePath(directory, "car.png"));
    // One bob takes 0.7 s: wider and flatter for 0.4 s, then back to an even 0.8.
    body->runAction(platform::RepeatForever::create(platform::Sequence::create({
        platform::ScaleTo::create(0.4f, 0.83f, 0.77f),
        platform::ScaleTo::create(0.3f, 0.8f, 0.8f),
    })));
    setSkin(body, kZOrderSkin);
    setIndicatorPosition(Point(0, 0));
    setShadowPosition(Point(0, 0));
    return true;
}
