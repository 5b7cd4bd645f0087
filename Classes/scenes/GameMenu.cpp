/*
 * Lays out a column of buttons and defers what their taps do. Each push stores the action, creates
 * the button, adds it as a child and only then asks for its position. One index ties this
 * together: it is the child's tag, its rank in the column and the slot of its action in
 * m_itemActions. A tap carries that index back to runCallbackForItem, which runs a copy of the
 * stored action on the button.
 */
#include "scenes/GameMenu.h"

#include "platform/Director.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/resources.h"

using namespace platform;

GameMenu::GameMenu(Align align)
    : m_align(align),
      m_spaceX(10.f * DesignScale),
      m_spaceY(15.f * DesignScale),
      m_borderX(20.f * DesignScale),
      m_borderY(10.f * DesignScale),
      m_borderBottom(10.f * DesignScale) {}

GameMenu* GameMenu::create(Align align) {
    auto* menu = new GameMenu(align);
    return createAutoreleased(menu, menu->init());
}

bool GameMenu::init() {
    if (!Menu::init()) return false;
    // Button positions are worked out against the visible screen, so they hold as screen positions
    // only while the menu stays at the origin; moving the menu shifts the whole column.
    setPosition(Vec2(0.f, 0.f));
    return true;
}

MenuItemImageWithText* GameMenu::push(const std::string& text, bool flag, std::function<void()> action) {
    return push(text, kPathButtonMenuNormal, kPathButtonMenuSelect, flag, std::move(action));
}

MenuItemImageWithText* GameMenu::push(const std::string& text, const std::string& normalPicture,
                                      const std::string& selectedPicture, bool flag,
                                      std::function<void()> action) {
    // Taken before the button is added, so the first one gets 0. Children added by other means
    // would shift the count away from the action slots.
    const int index = static_cast<int>(getChildrenCount());
    // CallFunc::create gives null for an empty action: the entry then runs nothing.
    m_itemActions.emplace_back(action ? CallFunc::create(std::move(action)) : nullptr);

    MenuItemImageWithText* button = MenuItemImageWithText::create(
        normalPicture, selectedPicture, kFontButtons, text, [this, index](MenuItem*) {
            AudioEngine::shared()->playEffect(kSoundButtonClick, false);
            runCallbackForItem(index);
        });
    if (!button) return nullptr;
    addChild(button, 0, index);
    // Must follow addChild: the position lookup asserts that the index is among the children and
    // finds the button's size by its tag.
    button->setPosition(getPositionForItem(index));
    shareCaptionSize();
    return button;
}

void GameMenu::shareCaptionSize() {
    std::vector<MenuItemImageWithText*> buttons;
    for (Node* child : getChildren())
        if (auto* button = dynamic_cast<MenuItemImageWithText*>(child)) buttons.push_back(button);
    MenuItemImageWithText::shareCaptionSize(buttons);
}

float GameMenu::itemHeight(int index) const {
    auto* button = dynamic_cast<MenuItemSprite*>(getChildByTag(index));
    if (!button) return 0.f;
    Node* picture = button->getNormalImage();
    return picture ? picture->getContentSize().height : button->getContentSize().height;
}

Point GameMenu::getPositionForItem(int item) const {
    // A negative index turns huge and fails the check too.
    const size_t index = static_cast<size_t>(item);
    ML_ASSERT(index < getChildren().size());
    // With a bottom border of 30, spacing of 25 and pictures 60 high, item 0 is centred at 30 + 30
    // = 60 and item 1 at 30 + 60 + 25 + 30 = 145.
    float y = m_borderBottom;
    for (int j = 0; j < item; ++j) y += itemHeight(j) + m_spaceY;
    y += itemHeight(item) / 2.f;

    float width = 0.f;
    if (auto* button = dynamic_cast<MenuItemSprite*>(getChildByTag(item)))
        width = button->getNormalImage() ? button->getNormalImage()->getContentSize().width
                                         : button->getContentSize().width;
    const Size visible = Director::getInstance()->getVisibleSize();
    float x;
    switch (m_align) {
        case AlignRight: x = visible.width - (width / 2.f + m_borderX); break;
        case AlignCenter: x = visible.width / 2.f; break;
        case AlignLeft:
        default: x = m_borderX + width / 2.f; break;
    }
    return Point(x, y);
}

void GameMenu::setEnabled(bool enabled) {
    // This overwrites states set on single buttons: one disabled by itself is enabled again by
    // setEnabled(true).
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) item->setEnabled(enabled);
    Menu::setEnabled(enabled);
}

void GameMenu::runCallbackForItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_itemActions.size())) return;
    CallFunc* action = m_itemActions[static_cast<size_t>(index)].get();
    Node* button = getChildByTag(index);
    if (!action || !button) return;
    // The clone leaves the stored action unused, ready for the next tap.
    button->runAction(action->clone());
}
