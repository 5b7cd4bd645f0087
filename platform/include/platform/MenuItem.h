#pragma once
// Something a menu reacts to: a node with a call-back, an enabled state and a selected state (a
// finger is down on it). The menu calls selected() when a finger comes onto the item, unselected()
// when it leaves or lifts, and activate() when it lifts on the item. The anchor is the centre
// (0.5, 0.5) unless set, so the position is the item's middle.

#include <functional>

#include "platform/Node.h"

namespace platform {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    // An item with no picture; give it a content size to make it touchable.
    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Runs the call-back when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The content rectangle in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();
    bool init() override;
    bool initWithCallback(Callback callback);

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace platform
