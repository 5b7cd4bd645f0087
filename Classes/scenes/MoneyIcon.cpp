#include "scenes/MoneyIcon.h"

#include <string>
#include <vector>

#include "platform/Actions.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

MoneyIcon* MoneyIcon::create() {
    auto* icon = new MoneyIcon();
    bool result = icon->init();
    ML_ASSERT(result);
    icon->autorelease();
    icon->runOnce();
    return icon;
}

bool MoneyIcon::init() {
    if (!Sprite::init()) return false;
    SpriteFrame* first = ImageManager::shared()->spriteFrame(kPathIconMoneyAnimationDirectory + "1.png");
    // Half a turn, face on to face on (the two faces look alike), 0.05 s a frame, coming to
    // rest on the first frame again.
    std::vector<std::string> frames;
    for (int n = 1; n <= kTurnFrames; ++n) frames.push_back(intToStr(n));
    frames.push_back("1");
    Animation* turn = ImageManager::createAnimation(kPathIconMoneyAnimationDirectory, frames, ".png",
                                                    0.05f * float(frames.size()));
    if (!first || !turn) return false;
    setSpriteFrame(first);
    m_animation = Animate::create(turn);
    return m_animation != nullptr;
}

void MoneyIcon::runOnce() {
    Animate* turn = m_animation->clone();
    runAction(RepeatForever::create(Sequence::create({turn, DelayTime::create(5.f)})));
}
