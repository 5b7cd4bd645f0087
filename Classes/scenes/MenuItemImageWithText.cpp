/*
 * Lays a caption on each of a button's three pictures and fits it to their width. create() sets
 * the pictures through initWithSprites() before the labels, since each label is placed on the
 * picture it finds. Caption size is steered by the label's fit width: shareCaptionSize() asks each
 * button for the scale it needs and gives them all the smallest. Press scaling runs on the
 * pictures and breathing on the item itself, so the two do not disturb each other.
 */
#include "scenes/MenuItemImageWithText.h"

#include <algorithm>
#include <utility>

#include "platform/EaseIn.h"
#include "platform/ScaleTo.h"
#include "platform/Sprite.h"
#include "scenes/actionMenuItemEnabled.h"
#include "support/ImageManager.h"

using namespace platform;

MenuItemImageWithText::MenuItemImageWithText() = default;

MenuItemImageWithText* MenuItemImageWithText::create(const std::string& normalPicture,
                                                     const std::string& selectedPicture, const std::string& font,
                                                     const std::string& text, Callback action) {
    Sprite* normal = ImageManager::sprite(normalPicture);
    Sprite* selected = ImageManager::sprite(selectedPicture);
    Sprite* disabled = ImageManager::sprite(selectedPicture);
    auto* item = new MenuItemImageWithText();
    if (!item->init() || !item->initWithSprites(normal, selected, disabled, std::move(action))) {
        delete item;
        return nullptr;
    }
    item->autorelease();

    item->setLabelNormal(LabelBMFont::create(text, font));
    item->setLabelSelected(LabelBMFont::create(text, font));
    item->setLabelDisabled(LabelBMFont::create(text, font));
    item->m_labelSelected->setColor(Color3B(200, 200, 200));
    item->m_labelSelected->setScale(0.95f);

    // The disabled caption shows at its own opacity, not dimmed again by its picture's.
    Node* disabledPicture = item->getDisabledImage();
    disabledPicture->setOpacity(128);
    // With the cascade left on, the caption's 64 would be multiplied by the picture's 128 of 255
    // and show at about 32.
    disabledPicture->setCascadeOpacityEnabled(false);
    item->m_labelDisabled->setOpacity(64);
    return item;
}

bool MenuItemImageWithText::initWithSprites(Node* normal, Node* selected, Node* disabled, Callback action) {
    if (!normal || !selected || !disabled) return false;
    if (!initWithImages(normal, selected, disabled, std::move(action))) return false;
    // The pictures are centred on the item so that pressing shrinks them about their middle.
    const Size& size = normal->getContentSize();
    // All three share the normal picture's middle: for 200 by 80 that is (100, 40), even when the
    // selected picture has another size.
    const Vec2 middle(size.width / 2.f, size.height / 2.f);
    for (Node* picture : {normal, selected, disabled}) {
        picture->setAnchorPoint(Vec2(0.5f, 0.5f));
        picture->setPosition(middle);
    }
    return true;
}

void MenuItemImageWithText::placeLabel(LabelBMFont*& slot, LabelBMFont* label, Node* picture) {
    if (label == slot) return;
    if (slot) slot->removeFromParent();
    slot = label;
    if (!label || !picture) return;
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    label->setAlignment(TextAlignment::Left);
    const Size& size = picture->getContentSize();
    label->setPosition(size.width / 2.f, size.height / 2.f);
    // A long caption is set smaller rather than run over the button's rivets.
    label->setFitWidth(size.width * kCaptionWidth);
    picture->addChild(label);
}

void MenuItemImageWithText::setLabelNormal(LabelBMFont* label) { placeLabel(m_labelNormal, label, getNormalImage()); }

void MenuItemImageWithText::setLabelSelected(LabelBMFont* label) {
    placeLabel(m_labelSelected, label, getSelectedImage());
}

void MenuItemImageWithText::setLabelDisabled(LabelBMFont* label) {
    placeLabel(m_labelDisabled, label, getDisabledImage());
}

void MenuItemImageWithText::setText(const std::string& text) {
    for (LabelBMFont* label : {m_labelNormal, m_labelSelected, m_labelDisabled})
        if (label) label->setString(text);
}

namespace {

// The width a label's text takes at its own size.
float naturalWidth(const LabelBMFont* label) {
    // The content width includes the fit, so the fit is divided out: 148 wide at a fit scale of
    // 0.74 is 200 at full size. A scale of 0 gives 0 instead of a division by zero.
    return label->getFitScale() > 0.f ? label->getContentSize().width / label->getFitScale() : 0.f;
}

}  // namespace

float MenuItemImageWithText::getCaptionFitScale() const {
    const Node* picture = getNormalImage();
    if (!m_labelNormal || !picture) return 1.f;
    const float area = picture->getContentSize().width * kCaptionWidth;
    const float natural = naturalWidth(m_labelNormal);
    // A picture 200 wide has an area of 148: a caption of 185 needs 148 / 185 = 0.8, while one of
    // 100 fits as it is and gives 1.
    return natural > area && natural > 0.f ? area / natural : 1.f;
}

void MenuItemImageWithText::setCaptionScale(float scale) {
    const std::pair<LabelBMFont*, Node*> captions[] = {
        {m_labelNormal, getNormalImage()}, {m_labelSelected, getSelectedImage()}, {m_labelDisabled, getDisabledImage()}};
    for (const auto& [label, picture] : captions) {
        if (!label || !picture) continue;
        const float area = picture->getContentSize().width * kCaptionWidth;
        const float natural = naturalWidth(label);
        // The fit width is where the text is set smaller: below its own width, by exactly that much.
        const float width = natural * scale;
        // At scale 0.8 in an area of 148, a caption of 100 gets a fit width of 80 and shrinks; one
        // of 200 would get 160 and is held at 148. At scale 1 the whole area is the limit.
        label->setFitWidth(scale < 1.f && width < area ? width : area);
    }
}

void MenuItemImageWithText::shareCaptionSize(const std::vector<MenuItemImageWithText*>& buttons) {
    // Two passes, since the smallest scale must be known before a button is set: needs of 1, 0.8
    // and 0.9 put all three at 0.8. Null entries are skipped.
    float smallest = 1.f;
    for (MenuItemImageWithText* button : buttons)
        if (button) smallest = std::min(smallest, button->getCaptionFitScale());
    for (MenuItemImageWithText* button : buttons)
        if (button) button->setCaptionScale(smallest);
}

void MenuItemImageWithText::scalePictures(float duration, float scale) {
    for (Node* picture : {getNormalImage(), getSelectedImage()}) {
        if (!picture) continue;
        // Stops a press or release still running, so that two scalings do not pull at one picture;
        // the new one starts from the scale reached.
        picture->stopActionByTag(kPressActionTag);
        Action* press = EaseIn::create(ScaleTo::create(duration, scale), 2.f);
        press->setTag(kPressActionTag);
        picture->runAction(press);
    }
}

void MenuItemImageWithText::selected() {
    MenuItemImage::selected();
    scalePictures(0.3f, 0.8f);
}

void MenuItemImageWithText::unselected() {
    MenuItemImage::unselected();
    scalePictures(0.2f, 1.f);
}

void MenuItemImageWithText::setEnabled(bool enabled) {
    MenuItemImage::setEnabled(enabled);
    stopActionByTag(kBreathActionTag);
    // The breathing may have stopped at any point of its swing, so the scale is reset before a new
    // one starts. Without the stop, repeated enabling would pile up actions.
    setScale(1.f);
    if (enabled) {
        Action* breath = actionMenuItemEnabled(1.f);
        breath->setTag(kBreathActionTag);
        runAction(breath);
    }
}
