#pragma once
// A menu with a name that pops its buttons in and out. While it is on the screen the battle field
// takes no taps: appearance() switches the battle scene off, and once the buttons have shrunk away
// the menu switches the scene back on and takes itself off its parent.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Menu.h only declares its touch listener; a class derived from it needs the whole type.
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

class MenuSelect : public platform::Menu {
public:
    // Seconds between the pop-ins of two buttons, and the length of one pop-in and one shrink.
    static constexpr float kButtonDelayStep = 0.01f;
    static constexpr float kButtonPopDuration = 0.15f;
    static constexpr float kButtonShrinkDuration = 0.1f;
    // The opacity of a price the player cannot pay, on the buttons of the battle's menus.
    static constexpr uint8_t kDimmedPriceOpacity = 128;

    // The buttons pop in one after the other; the menu takes taps after the last one has started.
    // The battle field takes none until the menu is gone.
    virtual void appearance();
    // Only while the menu has a parent: the buttons shrink, then afterDisappearance().
    virtual void disappearance();
    virtual void afterAppearance();
    // The battle field takes taps again and the menu leaves its parent; later calls change nothing.
    virtual void afterDisappearance();

    virtual std::string getName() const { return m_name; }
    virtual void setName(const std::string& name);

    // Plain positioning.
    void setPosition(const platform::Vec2& position) override;
    using platform::Menu::setPosition;

protected:
    MenuSelect() = default;
    bool init() override;

private:
    // A pop-in cut short (the menu leaves or pops in again) must not leave its button disabled:
    // the buttons whose pop-in still runs are listed with the enabled state they get back.
    void popInFinished(platform::MenuItem* button);
    void restoreInterruptedButtons();

    std::string m_name;
    std::vector<std::pair<platform::RefPtr<platform::MenuItem>, bool>> m_poppingButtons;
};
