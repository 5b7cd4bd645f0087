/*
 * Finds the menu item that a touch belongs to and turns the touch into selection and activation.
 * Menus enter a shared list on construction, so resolve() can weigh items of different menus
 * against one another once small items get enlarged hit areas. The touch call-backs set up in
 * init() follow one finger through m_trackedTouch and m_selectedItem, and ask getItemForTouch()
 * again as it moves. An item is activated at the lift, after the tracking state has been cleared.
 */
#include "platform/Menu.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Shared by all menus, in world units; 0 leaves hit areas at the size of the picture.
float g_minimumHitSize = 0.f;

// Holds plain pointers without owning the menus: the constructor adds one and the destructor must
// take it out, or resolve() would follow a dangling pointer.
std::vector<Menu*>& registry() {
    static std::vector<Menu*> menus;
    return menus;
}

// How far a point lies outside a rectangle (0 inside or on its edge).
float distanceTo(const Rect& r, const Vec2& p) {
    // At most one of the two differences is positive. For x from 10 to 30 and a point at 35 this
    // is max(-25, 0, 5) = 5.
    const float dx = std::max({r.getMinX() - p.x, 0.f, p.x - r.getMaxX()});
    const float dy = std::max({r.getMinY() - p.y, 0.f, p.y - r.getMaxY()});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Menu::Menu() { registry().push_back(this); }

Menu::~Menu() {
    auto& menus = registry();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

void Menu::setMinimumHitSize(float worldUnits) { g_minimumHitSize = std::max(0.f, worldUnits); }

float Menu::getMinimumHitSize() { return g_minimumHitSize; }

const std::vector<Menu*>& Menu::allMenus() { return registry(); }

Rect Menu::worldRect(const MenuItem* item) {
    const Size& size = item->getContentSize();
    return item->getNodeToWorldTransform().applyRect(Rect(0.f, 0.f, size.width, size.height));
}

// Grows the short sides to the minimum about the same centre and leaves long sides alone: with a
// minimum of 44, a 30x80 item is hit in 44x80, 7 units wider on the left and on the right.
Rect Menu::hitRect(const MenuItem* item) {
    Rect r = worldRect(item);
    // An item without a size has nothing to hit, however big the minimum.
    if (r.size.width <= 0.f || r.size.height <= 0.f) return r;
    const float w = std::max(r.size.width, g_minimumHitSize);
    const float h = std::max(r.size.height, g_minimumHitSize);
    return Rect(r.getMidX() - w / 2.f, r.getMidY() - h / 2.f, w, h);
}

bool Menu::isTakingTouches() const {
    if (!m_enabled || !isRunning()) return false;
    if (m_listener && (!m_listener->isEnabled() || m_listener->isPaused())) return false;
    // A hidden ancestor hides the menu too, so the whole parent chain has to be visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Gathers the items whose hit area holds the point, then picks one. This menu is searched without
// an isTakingTouches() check, which is left to the callers; other menus must pass it.
Menu::Winner Menu::resolve(const Vec2& worldLocation, bool everyMenu) const {
    struct Candidate {
        const Menu* menu;
        MenuItem* item;
        Rect picture;
        bool onPicture;
        bool grown;   // smaller than the minimum one way or the other
    };
    std::vector<Candidate> candidates;
    auto collect = [&](const Menu* menu) {
        const auto& children = menu->getChildren();
        // Topmost first: the reverse of drawing order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* item = dynamic_cast<MenuItem*>(*it);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            if (!hitRect(item).containsPoint(worldLocation)) continue;
            const Rect picture = worldRect(item);
            const bool grown = picture.size.width < g_minimumHitSize || picture.size.height < g_minimumHitSize;
            candidates.push_back({menu, item, picture, picture.containsPoint(worldLocation), grown});
        }
    };
    collect(this);
    // With no minimum, hit areas are not enlarged and this menu's own items are enough, unless the
    // caller asks for all menus.
    if (g_minimumHitSize > 0.f || everyMenu)
        for (const Menu* other : registry())
            if (other != this && other->isTakingTouches()) collect(other);

    // A small control keeps its whole grown square, also over a bigger control's picture; where
    // grown squares meet, the nearer picture wins. Big pictures alone: the topmost.
    bool anyGrown = false;
    for (const Candidate& c : candidates) anyGrown = anyGrown || c.grown;
    Winner best;
    float bestDistance = 0.f;
    for (const Candidate& c : candidates) {
        if (anyGrown && !c.grown) continue;
        const float distance = c.onPicture ? 0.f : distanceTo(c.picture, worldLocation);
        // The strict comparison keeps the earlier candidate on a tie, so the topmost item wins,
        // and this menu's before another's. With a minimum of 44, two 30-wide pictures spanning x
        // 85 to 115 and 125 to 155 both catch a touch at 121 on their centre line; the distances
        // are 6 and 4, so the second wins.
        if (!best.item || distance < bestDistance) {
            best = {c.menu, c.item};
            bestDistance = distance;
        }
    }
    return best;
}

// The first menu taking touches only serves as the starting point, since resolve() then searches
// the others as well.
MenuItem* Menu::itemAt(const Vec2& worldLocation) {
    for (const Menu* menu : registry())
        if (menu->isTakingTouches()) return menu->resolve(worldLocation, true).item;
    return nullptr;
}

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
    int z = 0;
    // Later items get a higher z and so lie on top. A null entry is skipped without using up a z:
    // a, null, b gives 0 and 1.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) stopTracking();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Tracking ends before the child leaves, so the item is unselected and the lift finds nothing
    // to activate.
    if (child && child == m_selectedItem.get()) stopTracking();
    Layer::removeChild(child, cleanup);
}

// Clears the fields before calling unselected(); the local reference keeps the item alive until
// then.
void Menu::stopTracking() {
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem = nullptr;
    m_trackedTouch = -1;
    if (item && item->isSelected()) item->unselected();
}

MenuItem* Menu::getItemForTouch(const Vec2& worldLocation) const {
    const Winner winner = resolve(worldLocation);
    // When another menu's item wins, this menu reports none, so its onTouchBegan() declines the
    // touch.
    return winner.menu == this ? winner.item : nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // -1 means no touch is tracked; a second finger is refused while the first is down.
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
    // May become null when the finger slides off. The touch stays tracked, so sliding onto another
    // item selects that one instead.
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_trackedTouch) return;
    RefPtr<Menu> keep(this);   // the call-back may remove the menu
    // The state is reset before any item code runs, so the menu is ready for a new touch during
    // the call-back.
    RefPtr<MenuItem> item = m_selectedItem;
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
