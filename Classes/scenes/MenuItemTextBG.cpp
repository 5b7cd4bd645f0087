/*
 * Builds a text button from a label and a stretched, tinted square behind it; setText() keeps the
 * two the same size, so later text changes should go through it and not through the label.
 */
#include "scenes/MenuItemTextBG.h"

#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Clamps before converting, because casting a float outside the byte range is undefined. The
// fraction is cut off: 0.5 gives 127.5 and so 127, while 1.2 gives 255.
uint8_t toByte(float unit) {
    float v = unit * 255.f;
    if (v <= 0.f) return 0;
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(v);
}

}  // namespace

MenuItemTextBG* MenuItemTextBG::create(const std::string& text, const Color4F& background,
                                       const Color3B& textColour, Callback action) {
    LabelBMFont* label = LabelBMFont::create(text, kFontInfoTable);
    label->setColor(textColour);
    auto* item = new MenuItemTextBG();
    if (!item->init() || !item->initWithLabel(label, std::move(action))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    item->m_bgColor = background;
    item->m_label = label;

    // A one-pixel white square, scaled over the label's box.
    item->m_bg = ImageManager::sprite(kPathSquare);
    item->m_bg->setAnchorPoint(Vec2(0.f, 0.f));
    item->m_bg->setColor(Color3B(toByte(background.r), toByte(background.g), toByte(background.b)));
    item->m_bg->setOpacity(toByte(background.a));
    item->addChild(item->m_bg, -1);
    // The label already has this text; the call is needed to size the background.
    item->setText(text);
    return item;
}

void MenuItemTextBG::setText(const std::string& text) {
    if (!m_label) return;
    m_label->setString(text);
    if (m_bg) {
        const Size& size = m_label->getContentSize();
        // For a one-pixel square the scale equals the size: a label of 120 by 30 needs the scale
        // (120, 30).
        m_bg->setScale(size.width, size.height);
    }
}
