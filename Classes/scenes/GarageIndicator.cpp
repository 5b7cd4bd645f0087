/*
 * Builds one column as a gauge sprite whose children are a two-button menu, a price label and a
 * stack of segment sprites. The button callbacks are handed straight to the menu items, and the
 * column itself decides nothing about buying. Its level, price and button state are set by
 * separate calls and do not update one another, except that reaching the top level also disables
 * the add button.
 */
#include "scenes/GarageIndicator.h"

#include "platform/Action.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "scenes/actionMenuItemEnabled.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/resources.h"

using namespace platform;

namespace {

const Color3B kPressedTint(200, 200, 200);

Sprite* garagePicture(const std::string& frame) { return ImageManager::sprite(kPlistGarage + frame); }

Sprite* pressedPicture(const std::string& frame) {
    Sprite* sprite = garagePicture(frame);
    sprite->setColor(kPressedTint);
    return sprite;
}

}  // namespace

GarageIndicator* GarageIndicator::create(MenuItem::Callback add, MenuItem::Callback info, int index) {
    auto* column = new GarageIndicator();
    return createAutoreleased(column, column->init(std::move(add), std::move(info), index));
}

bool GarageIndicator::init(MenuItem::Callback add, MenuItem::Callback info, int index) {
    if (!Sprite::init()) return false;
    const float s = DesignScale;
    // The gauge.
    if (SpriteFrame* gauge = ImageManager::shared()->spriteFrame(kPlistGarage + "9.png")) setSpriteFrame(gauge);

    // The pictures are for the normal, pressed and disabled states; only the add button has its
    // own disabled picture.
    m_add = MenuItemSprite::create(garagePicture("11.png"), pressedPicture("11.png"), garagePicture("12.png"),
                                   std::move(add));
    m_info = MenuItemSprite::create(garagePicture("13.png"), pressedPicture("13.png"), garagePicture("13.png"),
                                    std::move(info));
    if (!m_add || !m_info) return false;
    m_add->setName("+");
    m_info->setName("i");
    m_add->setPosition(72.f * s, 441.f * s);
    m_add->setTag(index);
    // Starting disabled makes the first setAddEnabled(true) count as a change, which is what
    // starts the breathing.
    m_add->setEnabled(false);
    m_info->setPosition(72.f * s, 55.f * s);
    m_info->setTag(index);
    m_info->runAction(actionMenuItemEnabled(2));

    Menu* menu = Menu::create({m_add, m_info});
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1);

    // The price sits in the middle of the gauge's dark box and never runs past its ends.
    m_price = LabelBMFont::create("0", kFontButtons);
    m_price->setPosition(72.f * s, 366.f * s);
    m_price->setFitWidth(kPriceWidth * s);
    addChild(m_price, 2);
    setCost(0);
    return true;
}

// An unchanged level returns early; otherwise all segments are rebuilt. A level of 6 is cut to 4,
// and a negative one draws no segments.
void GarageIndicator::setValue(int level) {
    if (level == m_level) return;
    m_level = level < kMaxLevel ? level : kMaxLevel;
    while (Node* segment = getChildByTag(kSegmentTag)) removeChild(segment);
    float y = 102.f * DesignScale;
    for (int i = 0; i < m_level; ++i) {
        Sprite* segment = garagePicture("10.png");
        // Anchored at the bottom edge, so adding each segment's height to y stacks the next one
        // right on top of it.
        segment->setAnchorPoint(Vec2(0.5f, 0.f));
        segment->setPosition(72.f * DesignScale, y);
        addChild(segment, 1, kSegmentTag);
        y += segment->getContentSize().height;
    }
    if (m_level == kMaxLevel) m_add->setEnabled(false);
}

void GarageIndicator::setCost(int price) {
    if (price == -1) {
        m_price->setString("max");
        return;
    }
    // The crystal count is read only now, so the label needs another call after the crystals
    // change.
    m_price->setString(intToStr(ScoreCounter::shared()->getMoney(kScoreCrystals)) + "/" + intToStr(price));
}

void GarageIndicator::setAddEnabled(bool enabled) {
    // Acting only on a change keeps repeated calls from restarting the breath.
    if (enabled != m_add->isEnabled()) {
        // Only a button the player can use breathes.
        m_add->stopActionByTag(kAddBreathTag);
        // A stopped action leaves the button at the scale it had reached, so full size is restored
        // here.
        m_add->setScale(1.f);
        if (enabled) {
            Action* breath = actionMenuItemEnabled(2);
            breath->setTag(kAddBreathTag);
            m_add->runAction(breath);
        }
    }
    m_add->setEnabled(enabled);
}

int GarageIndicator::getSegmentCount() const {
    int count = 0;
    for (Node* child : getChildren())
        if (child->getTag() == kSegmentTag) ++count;
    return count;
}
