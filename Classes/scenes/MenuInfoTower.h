#pragma once
// The tower menu: a ring of buttons that pops up around a tapped tower. The top button upgrades
// the tower (dimmed while the money does not cover the next level, gone at the highest level), the
// bottom one sells it in two taps (sell, then confirm), the left one undoes the last build or
// upgrade while the board still allows it, the right one steps the tower's targeting (first, last,
// strongest, nearest; named under the button) for a tower that chooses its targets, and a tap on
// the ring's background closes the menu. While the menu is open the tower shows its range circle.

#include <vector>

#include "platform/LabelBMFont.h"
#include "platform/MenuItemSprite.h"
#include "scenes/MenuSelect.h"

class mlTower;

class MenuInfoTower : public MenuSelect {
public:
    // The buttons by index (also their tags).
    enum Button {
        kUpgrade = 0,
        kUpgradeDimmed = 1,
        kSell = 2,
        kBackground = 3,
        kFlag = 4,
        kSellConfirm = 5,
        kUndo = 6,
        kTarget = 7
    };
    static constexpr int kButtonCount = 8;
    // Distance of the ring's buttons from the menu's origin (times the design scale).
    static constexpr float kRingRadius = 92.f;
    // Tag of the price label inside its button.
    static constexpr int kTagPriceLabel = 1;

    static MenuInfoTower* create();

    // The tower the menu acts on, or null to forget it.
    void setObject(mlTower* tower);
    mlTower* getObject() const { return m_tower; }

    // Shows the menu around the position the scene gave, with the tower's prices; nothing without
    // a tower.
    void appearance() override;
    void disappearance() override;
    // Hides the sell button for the rest of the level (or shows it again).
    void disabelSellButton(bool disabled);
    bool isSellDisabled() const { return m_sellDisabled; }

    // Button actions.
    void cbUpgrade();
    void cbSellAsk();
    void cbSell();
    void cbClose();
    void cbFlag();
    void cbUndo();
    void cbTarget();
    // The tower's targeting or level changed: the buttons and labels follow.
    void refresh();

    // Plain positioning.
    void setPosition(const platform::Vec2& position) override;
    using MenuSelect::setPosition;
    // Shows the upgrade button the money allows, none at the highest level.
    void update(float dt) override;

    platform::MenuItemSprite* getButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    platform::LabelBMFont* getUpgradeLabel() const { return m_upgradeLabel; }
    platform::LabelBMFont* getUpgradeDimmedLabel() const { return m_upgradeDimmedLabel; }
    platform::LabelBMFont* getSellLabel() const { return m_sellLabel; }
    platform::LabelBMFont* getTargetLabel() const { return m_targetLabel; }

protected:
    MenuInfoTower() = default;
    bool init() override;

private:
    std::vector<platform::MenuItemSprite*> m_buttons;   // children of the menu, by index
    mlTower* m_tower = nullptr;
    platform::LabelBMFont* m_upgradeLabel = nullptr;    // children of their buttons
    platform::LabelBMFont* m_upgradeDimmedLabel = nullptr;
    platform::LabelBMFont* m_sellLabel = nullptr;
    platform::LabelBMFont* m_targetLabel = nullptr;
    bool m_sellDisabled = false;
};
