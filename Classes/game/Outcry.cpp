#include "game/Outcry.h"
#include "support/Random.h"

#include <algorithm>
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
// The cloud picture's body, where the text goes (the tail is its lower left corner): its centre
// and its width, in the picture's units at full size.
constexpr float kBodyCentreX = 78.f, kBodyCentreY = 46.f, kBodyWidth = 108.f;
// The body's height and the lines it holds.
constexpr float kBodyHeight = 60.f;
constexpr int kBodyLines = 2;
constexpr float kFadeTime = 1.f;

// How much the display shrinks the design width: a window smaller than the design would take
// the cloud and its text under their pictures' size, which is undone. A larger or denser screen
// shows them larger, as everything else (undone, a phone's text would go under the readable size).
float displayScale() {
    platform::Director* director = platform::Director::getInstance();
    float design = director->getWinSize().width;
    float frame = director->getFrameSize().width;
    return design > 0 && frame > 0 ? std::min(1.f, frame / design) : 1.f;
}

platform::Action* showThenFade() {
    return platform::Sequence::create({platform::DelayTime::create(kShownTime), platform::FadeTo::create(kFadeTime, 0)});
}

}  // namespace

Outcry* Outcry::create(mlObject* unit) { return createWith(new Outcry(unit)); }

bool Outcry::init() {
    std::string text = mlSinglton<Language>::shared()->string("outcry" + intToStr(static_cast<int>(Random::looks().next() % 4)));
    float s = displayScale();

    // The picture is drawn for the design size (half size on small screens), so only the
    // display's stretch is undone.
    const float ds = DesignScale;
    platform::Sprite* cloud = ImageManager::sprite(kPathOutcryCloud);
    cloud->setAnchorPoint(platform::Vec2(0, 0));
    addChild(cloud, -1);

    // The text is wrapped to the cloud's body and set smaller should a word be wider still; the
    // font carries its own colours (dark letters, light outline). Where a word would stay wider
    // than the body at the readable size (the half size), the cloud grows to hold it.
    platform::LabelBMFont* label =
        platform::LabelBMFont::create(text, kFontArialSmall, kBodyWidth * ds, platform::TextAlignment::Center);
    label->setFitWidth(kBodyWidth * ds);
    float grown = 1.f;
    auto holds = [&] {
        return label->fitsIn(kBodyLines) && label->getContentSize().height <= kBodyHeight * ds * grown + 0.01f;
    };
    for (int pass = 0; pass < 4 && !holds(); ++pass) {
        grown *= 1.25f;
        label->setWidth(kBodyWidth * ds * grown);
        label->setFitWidth(kBodyWidth * ds * grown);
    }
    cloud->setScale(grown / s);
    label->setPosition(kBodyCentreX * ds * grown / s, kBodyCentreY * ds * grown / s);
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
