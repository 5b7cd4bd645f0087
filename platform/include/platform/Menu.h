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

    // The topmost enabled, visible item under a point of the world, or null.
    MenuItem* getItemForTouch(const Vec2& worldLocation) const;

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

    RefPtr<EventListenerTouchOneByOne> m_listener;
    RefPtr<MenuItem> m_selectedItem;
    int m_trackedTouch = -1;   // id of the touch the menu holds, or -1
    bool m_enabled = true;
};

}  // namespace platform
