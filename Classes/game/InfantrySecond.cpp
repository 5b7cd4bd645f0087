#include "game/InfantrySecond.h"

#include <vector>

#include "game/IndicatorNode.h"
#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

// The walk: standing, a stride with each leg, with pauses on the standing frame.
const std::vector<std::string> kWalkFrames = {"1", "1", "1", "2", "3", "2", "1", "1", "1", "5", "6", "5"};
constexpr int kZOrderSkin = 10;
constexpr int kZOrderShadow = 9;

}  // namespace

bool InfantrySecond::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* skin = platform::Sprite::create();
    platform::Animation* walk =
        ImageManager::createAnimation(kPlistCreep + directory + "move", kWalkFrames, ".png", randomTime(1.1f, 1.3f));
    if (walk) skin->runAction(platform::RepeatForever::create(platform::Animate::create(walk)));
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
