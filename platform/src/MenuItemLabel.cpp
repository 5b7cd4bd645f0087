/*
 * A menu item that shows a label, takes its size from it and grows while selected. The label
 * reports a new layout through labelChanged(), which keeps the item's size in step. selected() and
 * unselected() animate the scale with actions under one tag, so that either replaces the other's
 * running action, and m_originalScale holds the scale to return to.
 */
#include "platform/MenuItemLabel.h"

#include "platform/LabelBMFont.h"
#include "platform/LabelTTF.h"
#include "platform/ScaleTo.h"

namespace platform {

namespace {
constexpr float kZoomSeconds = 0.1f;
}

MenuItemLabel::MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    return createAutoreleased(item, item->init() && item->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label) return false;
    initWithCallback(std::move(callback));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (!label) return;
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(0.f, 0.f);
    addChild(label);
    // The label's own colour is stored before the disabled colour can overwrite it, for
    // setEnabled() to restore.
    m_enabledColor = label->getColor();
    if (!isEnabled()) label->setColor(m_disabledColor);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* bm = dynamic_cast<LabelBMFont*>(m_label)) bm->setString(text);
    else if (auto* ttf = dynamic_cast<LabelTTF*>(m_label)) ttf->setString(text);
}

void MenuItemLabel::labelChanged(Node* label) {
    if (label && label == m_label) setContentSize(label->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change counts: disabling twice would otherwise store the disabled colour as the
    // enabled one.
    if (enabled != isEnabled() && m_label) {
        if (enabled) {
            m_label->setColor(m_enabledColor);
        } else {
            m_enabledColor = m_label->getColor();
            m_label->setColor(m_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // A repeated call before unselected() keeps the scale first stored, as the current one may
    // already be enlarged.
    if (!m_zoomed) {
        m_originalScale = getScale();
        m_zoomed = true;
    }
    stopActionByTag(kZoomActionTag);
    if (Action* grow = ScaleTo::create(kZoomSeconds, m_originalScale * kSelectedScale)) {
        grow->setTag(kZoomActionTag);
        runAction(grow);
    }
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (!m_zoomed) return;
    m_zoomed = false;
    stopActionByTag(kZoomActionTag);
    if (Action* shrink = ScaleTo::create(kZoomSeconds, m_originalScale)) {
        shrink->setTag(kZoomActionTag);
        runAction(shrink);
    }
}

void MenuItemLabel::activate() {
    // Menu::onTouchEnded() calls unselected() on a selected item first, so after a tap the
    // shrinking action may still be running here.
    if (isEnabled() && getActionByTag(kZoomActionTag)) {
        // A tap ends with the item at its own size at once.
        stopActionByTag(kZoomActionTag);
        setScale(m_originalScale);
    }
    MenuItem::activate();
}

}  // namespace platform
