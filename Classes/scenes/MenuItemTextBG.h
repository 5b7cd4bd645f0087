#pragma once
// A plain text button on a coloured rectangle, for the level editors: the label's box is filled
// with the background colour.

#include <string>

#include "platform/Color.h"
#include "platform/LabelBMFont.h"
#include "platform/MenuItemLabel.h"
#include "platform/Sprite.h"
#include "support/support.h"

class MenuItemTextBG : public platform::MenuItemLabel {
public:
    // background: r, g, b, a in [0, 1]; textColour: bytes. Null when the item cannot be made.
    static MenuItemTextBG* create(const std::string& text, const platform::Color4F& background,
                                  const platform::Color3B& textColour, Callback action = nullptr);

    // The text, with the background resized to the label's box.
    void setText(const std::string& text);
    // Kept for the editors; the background follows the label's box alone.
    void setBorders(float x, float y) { m_borders = Point(x, y); }
    const Point& getBorders() const { return m_borders; }
    const platform::Color4F& getBackgroundColor() const { return m_bgColor; }

    virtual platform::LabelBMFont* getLabel() const { return m_label; }
    virtual platform::Sprite* getBG() const { return m_bg; }

protected:
    MenuItemTextBG() = default;

private:
    platform::Color4F m_bgColor;
    platform::LabelBMFont* m_label = nullptr;   // children of the item
    Point m_borders;
    platform::Sprite* m_bg = nullptr;
};
