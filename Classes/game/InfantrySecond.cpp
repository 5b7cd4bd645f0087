/*
 * Builds the soldier from an empty sprite whose picture comes from the looping walk frames, with a
 * second endless action that makes it swell and shrink a little.
 */
#include "game/InfantrySecond.h"

#include <vector>

#include "game/IndicatorNode.h"
#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

// The walk: one full stride, move1.png .. move8.png (legs and the free arm swinging).
constexpr int kWalkFrames = 8;
constexpr int kZOrderSkin = 10;
constexpr int kZOrderShadow = 9;

}  // namespace

bool InfantrySecond::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* skin = platform::Sprite::create();
    // The stride time is drawn once for each soldier, so a group does not march in step.
    platform::Animation* walk =
        ImageManager::createAnimation(kPlistCreep + directory + "move", 1, kWalkFrames, ".png", randomTime(1.1f, 1.3f));
    if (walk) skin->runAction(platform::RepeatForever::create(platform::Animate::create(walk)));
    // Scales between 1.05 and 0.95; it runs beside the walk, since one changes the scale and the
    // other the frame.
    skin->runAction(platform::RepeatForever::create(platform::Sequence::create({
        platform::ScaleTo::create(randomTime(0.1f, 0.2f), 1.05f),
        platform::ScaleTo::create(0.2f, 0.95f),
    })));
    setSkin(skin, kZOrderSkin);
    setShadow(ImageManager::sprite(framePath(directory, "shadow.png")), kZOrderShadow);

    setIndicatorPosition(Point(0, 15) * DesignScale);
    setShadowPosition(Point(3, -3) * DesignScale);
    getIndicator()->setScale(1.f);
    return true;
}
