#pragma once
// A layer of menu items that turns touches into taps on them. A touch is taken (and kept from
// everything below) only when it begins on an enabled, visible item of an enabled, visible menu in
// the running scene whose ancestors are visible too; one touch at a time. While the finger moves
// the item under it is selected (the one it left is unselected); when it lifts on an item that item
// is unselected and activated. A cancelled touch only unselects.
//
// The menu sits at its position by its lower-left corner (the anchor is ignored) and covers the
// design area; it is at (0, 0) unless placed. Its children may also be plain nodes; only items
// react.
//
// Hit areas. With a minimum hit size set (setMinimumHitSize, in world units), an item smaller than
// that takes touches over an area of at least that size each way centred on its picture (its
// grown area), however small the picture. Every menu of the running scene that takes touches
// competes for a touch: a grown item keeps its whole grown area, also over the picture of an item
// big enough not to grow (an "i" on a card, a small button beside a big one); where grown areas
// meet, the item whose picture is nearest wins (a picture under the finger first, the topmost of a
// menu first). Items that did not grow are hit on their pictures, the topmost first.

#include <initializer_list>
#include <vector>

#include "platform/Layer.h"
#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

namespace platform {

class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
public:
    ~Menu() override;
    static Menu* create();
    // Null entries are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touch; one that is disabled while a finger is down lets it go.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The item a finger is down on, or null.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }
    EventListenerTouchOneByOne* getTouchListener() const { return m_listener.get(); }

    // The anchor stays (0, 0).
    void setAnchorPoint(const Vec2& anchor) override {}
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The item of this menu that takes a touch beginning at a point of the world, or null (also
    // when an item of another menu takes it).
    MenuItem* getItemForTouch(const Vec2& worldLocation) const;
    // Whether the menu takes touches now: enabled, running, visible with all its ancestors, its
    // listener on.
    bool isTakingTouches() const;

    // The smallest hit area of every item of every menu, in world (design) units; 0 (the start):
    // items are hit on their pictures alone.
    static void setMinimumHitSize(float worldUnits);
    static float getMinimumHitSize();
    // An item's picture (its content rectangle) in world coordinates.
    static Rect worldRect(const MenuItem* item);
    // The square it takes touches in before the competition: its picture grown to the minimum.
    static Rect hitRect(const MenuItem* item);
    // Of every menu taking touches in the running scene, the item a touch beginning at that point
    // goes to, or null.
    static MenuItem* itemAt(const Vec2& worldLocation);
    // Every menu that exists, in the order made (for measuring what can be tapped).
    static const std::vector<Menu*>& allMenus();

protected:
    Menu();
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

private:
    // Lets the tracked touch go, unselecting its item.
    void stopTracking();
    // The item that wins the point, with the menu holding it; this menu's items are looked at
    // first, the other menus' when items have a minimum size or `everyMenu` asks for them.
    struct Winner {
        const Menu* menu = nullptr;
        MenuItem* item = nullptr;
    };
    Winner resolve(const Vec2& worldLocation, bool everyMenu = false) const;

    RefPtr<EventListenerTouchOneByOne> m_listener;
    RefPtr<MenuItem> m_selectedItem;
    int m_trackedTouch = -1;   // id of the touch the menu holds, or -1
    bool m_enabled = true;
};

}  // namespace platform
