#pragma once
// A column of text buttons stacked upward from the bottom of the screen, in push order, left-,
// right- or centre-aligned. A tap plays the click and runs the button's action one step of the
// action update later, never inside the touch.

#include <functional>
#include <string>
#include <vector>

#include "platform/CallFunc.h"
// Menu.h only declares its touch listener; a class derived from it needs the whole type.
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "support/support.h"

class MenuItemImageWithText;

class GameMenu : public platform::Menu {
public:
    enum Align { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    // At (0, 0), empty.
    static GameMenu* create(Align align);

    // Adds a text button with the shared button pictures and places it above the others. `flag`
    // has no effect. The action may be empty. Returns the button. The captions of a column share
    // one size (MenuItemImageWithText::shareCaptionSize); call shareCaptionSize() again after
    // changing one.
    MenuItemImageWithText* push(const std::string& text, bool flag, std::function<void()> action);
    MenuItemImageWithText* push(const std::string& text, const std::string& normalPicture,
                                const std::string& selectedPicture, bool flag, std::function<void()> action);

    void shareCaptionSize();
    // Where the button of that index sits: above the buttons before it, from the bottom border.
    Point getPositionForItem(int index) const;
    // Every button, then the menu itself.
    void setEnabled(bool enabled);
    // Runs the action of the button of that index on that button (at the next action step).
    void runCallbackForItem(int index);

    Align getAlign() const { return m_align; }

    // Spacings in design units; changing one moves no button already pushed. Space x and border y
    // take part in no layout.
    virtual float getSpaceX() const { return m_spaceX; }
    virtual void setSpaceX(float value) { m_spaceX = value; }
    virtual float getSpaceY() const { return m_spaceY; }
    virtual void setSpaceY(float value) { m_spaceY = value; }
    virtual float getBorderX() const { return m_borderX; }
    virtual void setBorderX(float value) { m_borderX = value; }
    virtual float getBorderY() const { return m_borderY; }
    virtual void setBorderY(float value) { m_borderY = value; }
    virtual float getBorderBottom() const { return m_borderBottom; }
    virtual void setBorderBottom(float value) { m_borderBottom = value; }

protected:
    explicit GameMenu(Align align);
    bool init() override;

private:
    // The height of the normal picture of the button of that index.
    float itemHeight(int index) const;

    Align m_align;
    std::vector<platform::RefPtr<platform::CallFunc>> m_itemActions;   // null for an empty action
    float m_spaceX;
    float m_spaceY;
    float m_borderX;
    float m_borderY;
    float m_borderBottom;
};
