#include "platform/MenuItem.h"

#include "platform/RefPtr.h"

namespace platform {

MenuItem::MenuItem() = default;

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    m_callback = std::move(callback);
    return true;
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return createAutoreleased(item, item->init() && item->initWithCallback(std::move(callback)));
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The call-back may drop the last other reference to the item (remove its menu, say), and may
    // replace the call-back itself.
    RefPtr<MenuItem> keep(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace platform
