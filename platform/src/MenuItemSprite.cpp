/*
 * A menu item with up to three child images, at most one of them visible after an update. The
 * setters and the state changes all end in updateImagesVisibility(), which picks the image from
 * the enabled and selected state. The item's size follows the normal image alone.
 */
#include "platform/MenuItemSprite.h"

namespace platform {

MenuItemSprite::MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    return createAutoreleased(item, item->init() && item->initWithImages(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) return false;
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// slot refers to the member itself, so the new image is stored through it. The old one is removed
// first, and a null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        image->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    if (m_normal) setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The state has to change first, as updateImagesVisibility() reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled goes before selected, and a state without its own image falls back to the normal
    // one.
    Node* shown = m_normal;
    if (!isEnabled()) {
        if (m_disabled) shown = m_disabled;
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

}  // namespace platform
