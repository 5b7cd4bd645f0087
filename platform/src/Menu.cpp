/*
 * Lets a finger pick one of the menu's items. init() registers a touch listener that forwards to
 * the onTouch methods: onTouchBegan() claims one touch, onTouchMoved() moves the selection to the
 * item under it, and onTouchEnded() activates the item it lifts from. m_trackedTouch and
 * m_selectedItem hold this state, and -1 means that no touch is followed. A touch stays tracked
 * while it is off the items, so it can slide back on.
 */
#include "platform/Menu.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Touch.h"

namespace platform {

Menu::Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return createAutoreleased(menu, menu->init() && menu->initWithArray(items));
}

bool Menu::init() {
    if (!Layer::init()) return false;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    m_listener = listener;
    // The dispatcher drops the listener when the menu is destroyed.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    // Later items get a higher z value; null entries are skipped and use none up.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    // A press in progress is dropped, so lifting the finger later activates nothing.
    if (!enabled) stopTracking();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The selection is dropped before the item leaves, so that no later touch event acts on a
    // removed item.
    if (child && child == m_selectedItem.get()) stopTracking();
    Layer::removeChild(child, cleanup);
}

void Menu::stopTracking() {
    // The local reference keeps the item alive once the member is cleared, and the state is
    // already reset when unselected() runs.
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
    if (item && item->isSelected()) item->unselected();
}

MenuItem* Menu::getItemForTouch(const Vec2& worldLocation) const {
    const Vec2 local = convertToNodeSpace(worldLocation);
    const auto& children = getChildren();
    // Topmost first: the reverse of drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over, so one that lies beneath them can take the
        // touch.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second one is refused.
    if (m_trackedTouch != -1 || !m_enabled || !isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (!item) return false;
    m_trackedTouch = touch->getId();
    m_selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (item == m_selectedItem.get()) {
        // Back on the item after leaving it.
        if (item && !item->isSelected()) item->selected();
        return;
    }
    RefPtr<Menu> keep(this);
    if (m_selectedItem && m_selectedItem->isSelected()) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    RefPtr<Menu> keep(this);   // the call-back may remove the menu
    RefPtr<MenuItem> item = m_selectedItem;
    // The state is cleared before activate(), so a call-back that disables or removes the menu
    // finds no press to cancel.
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
    if (!item) return;
    if (item->isSelected()) item->unselected();
    // The finger lifted on the item only if it is still under it.
    if (item->getParent() == this && getItemForTouch(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    RefPtr<Menu> keep(this);
    stopTracking();
}

}  // namespace platform
