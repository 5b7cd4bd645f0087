#include "scenes/MoneyIcon.h"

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
    Animation* turn = ImageManager::createAnimation(kPathIconMoneyAnimationDirectory, {"1", "2", "3", "4", "3", "2", "1"},
                                                    ".png", 0.35f);
    if (!first || !turn) return false;
    setSpriteFrame(first);
    m_animation = Animate::create(turn);
    return m_animation != nullptr;
}

void MoneyIcon::runOnce() {
    Animate* turn = m_animation->clone();
    runAction(RepeatForever::create(Sequence::create({turn, DelayTime::create(5.f)})));
}
