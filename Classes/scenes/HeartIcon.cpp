/*
 * Lays a cardiogram trace over a heart picture and runs an endless action sequence on each. The
 * two sequences share no state or clock, so only their equal length of 3.5 s keeps the beat and
 * the trace in step.
 */
#include "scenes/HeartIcon.h"

#include "platform/Actions.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

HeartIcon* HeartIcon::create() {
    HeartIcon* icon = createWith(new HeartIcon());
    if (icon) icon->run();
    return icon;
}

bool HeartIcon::init() {
    m_heart = ImageManager::sprite(kPathIconHeart);
    addChild(m_heart);
    const Size size = m_heart->getContentSize();
    setContentSize(size);
    m_heart->setPosition(size.width / 2, size.height / 2);

    m_cardiogram = ProgressTimer::create(ImageManager::sprite(kPathIconHeartCardiogram));
    if (!m_cardiogram) return false;
    m_cardiogram->setType(ProgressTimer::Type::Bar);
    // A midpoint at x 0 and a change rate in x only make the bar grow from the left edge at full
    // height.
    m_cardiogram->setMidpoint(Vec2(0.f, 1.f));
    m_cardiogram->setBarChangeRate(Vec2(1.f, 0.f));
    m_cardiogram->setPosition(size.width / 2, size.height / 2 - 3.f);
    addChild(m_cardiogram);
    return true;
}

void HeartIcon::run() {
    ProgressTimer* trace = m_cardiogram;
    // Wait 2 s, sweep 1 s, fade 0.5 s: 3.5 s in all. The fade ends at opacity 0, so the call-back
    // has to set 128 again or the later sweeps would be invisible.
    m_cardiogram->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.f),
        CallFunc::create([trace] { trace->setOpacity(128); }),
        ProgressFromTo::create(1.f, 0.f, 100.f),
        FadeOut::create(0.5f),
    })));
    // A double thump of 0.5 s, then rest: one beat per 3.5 s cycle of the trace.
    m_heart->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.15f, 1.2f),
        ScaleTo::create(0.15f, 1.0f),
        ScaleTo::create(0.1f, 1.1f),
        ScaleTo::create(0.1f, 1.0f),
        DelayTime::create(3.5f - 0.3f - 0.2f),
    })));
}
