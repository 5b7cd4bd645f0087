#pragma once
// A menu item shown by a label (bitmap-font or system-font), its child with the anchor (0, 0) at
// (0, 0); the item's content size follows the label's. While selected the item grows a little, as
// if pressed toward the player; while disabled the label takes the disabled colour (grey).

#include <string>

#include "platform/Color.h"
#include "platform/MenuItem.h"

namespace platform {

class MenuItemLabel : public MenuItem {
public:
    // Tag of the grow / shrink action the item runs on itself.
    static constexpr int kZoomActionTag = 0x4d494c;
    // How much a selected item grows.
    static constexpr float kSelectedScale = 1.2f;

    // Null without a label.
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    // Sets the text of a LabelBMFont or LabelTTF label.
    void setString(const std::string& text);
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Called by the label when its size changed (the labels do so themselves); takes its size.
    void labelChanged(Node* label);

protected:
    MenuItemLabel();
    bool initWithLabel(Node* label, Callback callback);

private:
    Node* m_label = nullptr;   // a child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_enabledColor;    // the label's colour while the item is enabled
    float m_originalScale = 1.f;
    bool m_zoomed = false;
};

}  // namespace platform
