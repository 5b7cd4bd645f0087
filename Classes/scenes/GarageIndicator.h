#pragma once
// One tower column of the garage: the gauge with a segment per upgrade level bought, the "add"
// button above it, the "info" button below it and the price of the next upgrade.

#include "platform/MenuItem.h"
#include "platform/Sprite.h"

namespace platform {
class LabelBMFont;
class MenuItemSprite;
}  // namespace platform

class GarageIndicator : public platform::Sprite {
public:
    static constexpr int kMaxLevel = 4;
    // Tag of the gauge segments among the column's children.
    static constexpr int kSegmentTag = 1;
    // Action tag of the add button's breathing.
    static constexpr int kAddBreathTag = 4128;
    // The widest the price may be: the dark box of the gauge picture less its rounded ends.
    static constexpr float kPriceWidth = 100.f;

    // Both buttons take the column's index as their tag; the add button starts disabled.
    static GarageIndicator* create(platform::MenuItem::Callback add, platform::MenuItem::Callback info, int index);

    // Shows `level` segments (at most four); at four the add button is disabled.
    void setValue(int level);
    // "max" for -1, else the crystals the player has, "/", the price (7/10).
    void setCost(int price);
    // Enables or disables the add button; an enabled one breathes.
    void setAddEnabled(bool enabled);

    int getValue() const { return m_level; }
    platform::MenuItemSprite* getAddButton() const { return m_add; }
    platform::MenuItemSprite* getInfoButton() const { return m_info; }
    platform::LabelBMFont* getPriceLabel() const { return m_price; }
    // The segments shown now.
    int getSegmentCount() const;

protected:
    GarageIndicator() = default;
    using platform::Sprite::init;   // the base's init() too, not hidden by this one
    bool init(platform::MenuItem::Callback add, platform::MenuItem::Callback info, int index);

private:
    platform::MenuItemSprite* m_add = nullptr;     // in the column's menu
    platform::MenuItemSprite* m_info = nullptr;
    platform::LabelBMFont* m_price = nullptr;      // child
    int m_level = 0;
};
