/*
 * Shows the wave picture as a sprite and replays a short squash and stretch on demand; a missing
 * frame makes init() fail, which create() asserts against.
 */
#include "scenes/WaveIcon.h"

#include "platform/Actions.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

WaveIcon* WaveIcon::create() {
    auto* icon = new WaveIcon();
    bool result = icon->init();
    ML_ASSERT(result);
    icon->autorelease();
    return icon;
}

bool WaveIcon::init() {
    if (!Sprite::init()) return false;
    SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPathIconWave);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void WaveIcon::runOnce() {
    stopAllActions();
    // Width and height change oppositely by this factor: first 0.83 by 1.2, then 1.2 by 0.83.
    const float k = 1.2f;
    runAction(Sequence::create({
        DelayTime::create(2.f),
        ScaleTo::create(0.2f, 1.f / k, k),
        ScaleTo::create(0.2f, k, 1.f / k),
        ScaleTo::create(0.2f, 1.f / k, 1.f),
        ScaleTo::create(0.2f, 1.f, 1.f),
    }));
}
