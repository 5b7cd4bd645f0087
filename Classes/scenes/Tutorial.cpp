#include "scenes/Tutorial.h"

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "platform/Actions.h"
#include "platform/LabelBMFont.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"
#include "scenes/TutorialManager.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kPictureBubble = kPlistGamescene + "tutorial_cloud.png";
const std::string kPictureCommander = kPlistGamescene + "tutorial_general.png";
const std::string kPictureArrow = kPlistGamescene + "tutorial_arrow.png";

// Margin of the texts inside the bubble, and the commander's distance to the bubble.
constexpr float kTextMargin = 30.f;
constexpr float kBubbleGap = 10.f;

// Anchor of the arrow: its picture lies left of the point it marks.
const Vec2 kArrowAnchor(1.5f, 0.5f);

}  // namespace

Tutorial* Tutorial::create(const std::string& textKey, const Point& arrowPoint, bool closable) {
    auto* step = new Tutorial();
    return createAutoreleased(step, step->initStep(textKey, arrowPoint, closable));
}

bool Tutorial::initStep(const std::string& textKey, const Point& arrowPoint, bool closable) {
    const float s = DesignScale;

    Sprite* bubbleImage = ImageManager::sprite(kPictureBubble);
    m_bubble = MenuItemSprite::create(bubbleImage, nullptr);
    if (!m_bubble) return false;
    const Size bubbleSize = bubbleImage->getContentSize();

    m_message = LabelBMFont::create(Language::shared()->string(textKey), kFontArial, bubbleSize.width - kTextMargin,
                                    TextAlignment::Center);
    m_message->setPosition(bubbleSize.width / 2, bubbleSize.height / 2 + 15 * s);
    bubbleImage->addChild(m_message, 1);

    if (closable) m_bubble->setCallback([this](MenuItem* sender) { close(sender); });

    m_commander = ImageManager::sprite(kPictureCommander);
    m_commander->setAnchorPoint(Vec2(0, 0));
    m_commander->setPosition(0, 0);
    m_bubble->setAnchorPoint(Vec2(0, 0));
    m_bubble->setPosition(m_commander->getContentSize().width + kBubbleGap, 0);

    addChild(m_bubble);
    addChild(m_commander);
    bubbleImage->setOpacity(0);
    m_message->setOpacity(0);
    m_commander->setOpacity(0);
    bubbleImage->runAction(FadeIn::create(0.5f));
    m_message->runAction(FadeIn::create(0.6f));
    m_commander->runAction(FadeIn::create(0.5f));

    if (!Menu::init()) return false;
    setPosition(0, 0);

    Sprite* arrow = ImageManager::sprite(kPictureArrow);
    arrow->setPosition(arrowPoint);
    arrow->setAnchorPoint(kArrowAnchor);
    arrow->setOpacity(0);
    addChild(arrow);
    arrow->runAction(RepeatForever::create(Sequence::create({
        EaseBackOut::create(MoveBy::create(0.5f, Vec2(15 * s, 0))),
        EaseBackIn::create(MoveBy::create(0.5f, Vec2(-15 * s, 0))),
    })));
    arrow->runAction(FadeIn::create(0.5f));

    if (closable) {
        m_closeHint = LabelBMFont::create(Language::shared()->string(kTextTapForClose), kFontArial,
                                          bubbleSize.width - kTextMargin, TextAlignment::Center);
        m_closeHint->setAnchorPoint(Vec2(0.5f, 0));
        m_closeHint->setPosition(bubbleSize.width / 2, 25 * s);
        bubbleImage->addChild(m_closeHint, 1);
        m_closeHint->setOpacity(0);
        m_closeHint->runAction(FadeIn::create(0.6f));
        m_closeHint->runAction(
            RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 1.f)})));
    }
    return true;
}

void Tutorial::close(Ref* sender) {
    m_message->runAction(FadeOut::create(0.4f));
    m_bubble->runAction(FadeOut::create(0.5f));
    m_commander->runAction(FadeOut::create(0.5f));
    if (m_closeHint) m_closeHint->runAction(FadeOut::create(0.4f));

    // A step left on the screen under a newer one must not take the newer one's place.
    if (m_manager && m_manager->getCurrentEvent() == this) m_manager->setCurrentEvent(nullptr);

    runAction(Sequence::create({DelayTime::create(kCloseDelay), CallFunc::create([this] {
                                    // The board may make the next step here; this one goes after it.
                                    retain();
                                    if (IGameScene* scene = IGameScene::getInstance())
                                        scene->getGameBoard()->tutorialDidClosed(this);
                                    removeFromParent();
                                    autorelease();
                                })}));
}
