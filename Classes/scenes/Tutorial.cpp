#include "scenes/Tutorial.h"

#include <algorithm>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "platform/Actions.h"
#include "platform/BitmapFont.h"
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
// The bubble picture's body, at full size, y up: the lower edge of its light top band and the
// top of its bottom rim.
constexpr float kBandBottom = 178.f;
constexpr float kBodyBottom = 30.f;

// Anchor of the arrow: its picture lies left of the point it marks.
const Vec2 kArrowAnchor(1.5f, 0.5f);

// How far a bubble may grow to keep a long message readable (a small screen), at full size: its
// right edge this far inside the field's, its top no higher than this.
constexpr float kGrownRightMargin = 14.f;
constexpr float kGrownHighest = 384.f;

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
    bubbleImage->addChild(m_message, 1);

    // The player's tap on the open step is a command of the battle (so that a replay closes it at
    // the same moment); without a battle the step simply closes.
    if (closable)
        m_bubble->setCallback([this](MenuItem* sender) {
            IGameScene* scene = IGameScene::getInstance();
            GameBoard* board = scene ? scene->getGameBoard() : nullptr;
            ITutorialManager* tutorial = board ? board->getTutorialManager() : nullptr;
            if (!(tutorial && tutorial->getCurrentEvent() == this && board->execute(BattleCommand::dismiss())))
                close(sender);
        });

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
        // It pulses to 1.05: even then it stays inside the bubble's rim.
        m_closeHint->setFitWidth((bubbleSize.width - kTextMargin) / 1.05f);
        bubbleImage->addChild(m_closeHint, 1);
        m_closeHint->setOpacity(0);
        m_closeHint->runAction(FadeIn::create(0.6f));
    }

    // The message stands in the middle of the bubble's body, under its top band and above the
    // close hint (or the bottom rim).
    const float top = kBandBottom * s;
    const float bottom =
        m_closeHint ? m_closeHint->getPositionY() + m_closeHint->getContentSize().height : kBodyBottom * s;
    m_message->setPosition(bubbleSize.width / 2, (top + bottom) / 2);
    // A message of more lines than the body holds is set smaller as a whole, its lines wrapped
    // wider by as much so that it still fills the bubble's width.
    const float room = top - bottom - 6.f * s, lineWidth = bubbleSize.width - kTextMargin;
    float scale = 1.f;
    for (int pass = 0; pass < 4 && room > 0.f; ++pass) {
        const float height = m_message->getContentSize().height * scale;
        if (height <= room) break;
        scale *= room / height;
        m_message->setWidth(lineWidth / scale);
    }
    m_message->setScale(scale);
    grow(room, lineWidth, scale);

    if (m_closeHint) {
        // The hint keeps its own proportions in a grown bubble.
        const float x = 1.f / m_bubble->getScaleX(), y = 1.f / m_bubble->getScaleY();
        m_closeHint->setScale(x, y);
        m_closeHint->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.5f, 1.05f * x, 1.05f * y), ScaleTo::create(0.5f, x, y)})));
    }
    return true;
}

void Tutorial::grow(float room, float lineWidth, float scale) {
    // Set that small, the message would go under the readable height (a small screen): the bubble
    // grows instead, as wide as the field leaves room for and as high as the message then needs,
    // and the message keeps its own proportions in it.
    const float floor = LabelBMFont::getMinimumCapHeight();
    const BitmapFont* font = m_message->getFont();
    const float cap = font ? font->getCapHeight() : 0.f;
    if (!(floor > 0.f && cap > 0.f && cap * scale < floor && room > 0.f)) return;
    const float s = DesignScale;
    const Size size = m_bubble->getContentSize();
    const float wide = std::max(1.f, ((kFieldWidth - kGrownRightMargin) * s - m_bubble->getPositionX()) / size.width);
    const float highest = std::max(1.f, kGrownHighest * s / size.height);
    // The message's scale on the screen: the readable one, unless even the highest bubble cannot
    // hold it at that size.
    float shown = std::min(1.f, floor / cap), high = 1.f;
    for (int pass = 0; pass < 4; ++pass) {
        m_message->setWidth(lineWidth * wide / shown);
        high = std::max(1.f, m_message->getContentSize().height * shown / room);
        if (high <= highest) break;
        shown *= highest / high;
    }
    high = std::min(high, highest);
    m_bubble->setScale(wide, high);
    m_message->setScale(shown / wide, shown / high);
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
