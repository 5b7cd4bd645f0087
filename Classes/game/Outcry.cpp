#include "game/Outcry.h"

#include <cstdlib>

#include "game/IGameScene.h"
#include "game/mlObject.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

namespace {

constexpr float kShownTime = 4.f;
constexpr float kFadeTime = 1.f;

// How much the display stretches the design width: the cloud and its text keep their size on
// the device's screen.
float displayScale() {
    platform::Director* director = platform::Director::getInstance();
    float design = director->getWinSize().width;
    float frame = director->getFrameSize().width;
    return design > 0 && frame > 0 ? frame / design : 1.f;
}

platform::Action* showThenFade() {
    return platform::Sequence::create({platform::DelayTime::create(kShownTime), platform::FadeTo::create(kFadeTime, 0)});
}

}  // namespace

Outcry* Outcry::create(mlObject* unit) { return createWith(new Outcry(unit)); }

bool Outcry::init() {
    std::string text = mlSinglton<Language>::shared()->string("outcry" + intToStr(static_cast<int>(lrand48() % 4)));
    float s = displayScale();

    platform::Sprite* cloud = ImageManager::sprite(kPathOutcryCloud);
    cloud->setAnchorPoint(platform::Vec2(0, 0));
    addChild(cloud, -1);
    cloud->setScale(1.f / (DesignScale * s));
    platform::Size size = cloud->getContentSize();

    platform::LabelBMFont* label =
        platform::LabelBMFont::create(text, kFontArialSmall, size.width / 2 / DesignScale, platform::TextAlignment::Center);
    label->setColor(platform::Color3B(0, 0, 0));
    label->setPosition(size.width / 2 / (DesignScale * s), size.height / 2 / (DesignScale * s));
    label->setScale(1.f / s);
    addChild(label);

    cloud->runAction(showThenFade());
    label->runAction(showThenFade());
    runAction(platform::Sequence::create({platform::DelayTime::create(kShownTime + kFadeTime),
                                          platform::CallFunc::create([this] { leave(); })}));
    scheduleUpdate();
    return true;
}

void Outcry::update(float) {
    if (!m_unit->getParent()) {
        leave();
        return;
    }
    setPosition(m_unit->getPosition());
}

void Outcry::leave() {
    if (!getParent()) return;
    // Kept until the end of the frame: this may run inside its own call-backs.
    retain();
    autorelease();
    if (IGameScene* scene = IGameScene::getInstance())
        scene->removeObject(this);
    else
        removeFromParent();
}
