#pragma once
// The text button: a picture button with its caption drawn on each of its three pictures (normal,
// selected, disabled), set smaller when it would be wider than the picture's caption area. The
// disabled look is the selected picture at half opacity with the caption at quarter opacity.
// Pressing shrinks the pictures a little; an enabled button breathes gently.

#include <string>
#include <vector>

#include "platform/LabelBMFont.h"
#include "platform/MenuItemImage.h"

class MenuItemImageWithText : public platform::MenuItemImage {
public:
    // Tag of the press and release scaling of the pictures.
    static constexpr int kPressActionTag = 291;
    // Tag of the breathing of an enabled button.
    static constexpr int kBreathActionTag = 4112;
    // The share of the picture's width a caption may take: the button pictures keep their rivets
    // and rounded ends outside it.
    static constexpr float kCaptionWidth = 0.74f;

    // Pictures by name (ImageManager::sprite: a loaded sheet frame, else an image file); the
    // disabled picture is another copy of the selected one. Null when the item cannot be made.
    static MenuItemImageWithText* create(const std::string& normalPicture, const std::string& selectedPicture,
                                         const std::string& font, const std::string& text,
                                         Callback action = nullptr);

    // The caption on all three pictures.
    void setText(const std::string& text);
    // How much the caption must be set smaller to fit its picture's caption area (1: not at all).
    float getCaptionFitScale() const;
    // The caption at most `scale` of its own size, and never wider than its caption area.
    void setCaptionScale(float scale);
    // The buttons of one row (or column) at one caption size: the smallest that one of them
    // needs to fit, so that a long caption is not the only small one. Again after a caption changes.
    static void shareCaptionSize(const std::vector<MenuItemImageWithText*>& buttons);

    virtual platform::LabelBMFont* getLabelNormal() const { return m_labelNormal; }
    virtual void setLabelNormal(platform::LabelBMFont* label);
    virtual platform::LabelBMFont* getLabelSelected() const { return m_labelSelected; }
    virtual void setLabelSelected(platform::LabelBMFont* label);
    virtual platform::LabelBMFont* getLabelDisabled() const { return m_labelDisabled; }
    virtual void setLabelDisabled(platform::LabelBMFont* label);

    void selected() override;
    void unselected() override;
    // Enabling starts the breathing, disabling stops it; either way the scale goes back to 1.
    void setEnabled(bool enabled) override;

protected:
    MenuItemImageWithText();
    bool initWithSprites(platform::Node* normal, platform::Node* selected, platform::Node* disabled,
                         Callback action);

private:
    // Puts the label in the middle of the picture in place of `slot`'s old one.
    void placeLabel(platform::LabelBMFont*& slot, platform::LabelBMFont* label, platform::Node* picture);
    void scalePictures(float duration, float scale);

    platform::LabelBMFont* m_labelNormal = nullptr;     // children of the pictures
    platform::LabelBMFont* m_labelSelected = nullptr;
    platform::LabelBMFont* m_labelDisabled = nullptr;
};
