#pragma once
// What the level editor's tools (routes, tower places, decorations) share: a layer over the field
// that takes the touches it claims, swallowing them, and the typed text, both only while it is the
// chosen tool, and shows its controls only then. Typing "e" removes what is chosen.

#include <string>

#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/TextInputDelegate.h"

namespace platform {
class Touch;
}  // namespace platform

class EditorTool : public platform::Layer, public platform::TextInputDelegate {
public:
    ~EditorTool() override;

    // Takes touches and typed text while enabled; shows the tool's controls only then.
    void setEnabled(bool enabled);
    bool getIsEnabled() const { return m_enabled; }
    int getLevelIndex() const { return m_levelIndex; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override {}

    void onEnter() override;
    void onExit() override;

protected:
    EditorTool() = default;

    // Starts listening to touches on the layer; a cancelled touch ends as a lifted one unless the
    // tool says otherwise.
    void listenToTouches();
    virtual bool onTouchBegan(platform::Touch* touch) = 0;
    virtual void onTouchMoved(platform::Touch* touch) = 0;
    virtual void onTouchEnded(platform::Touch*) {}
    virtual void onTouchCancelled(platform::Touch* touch) { onTouchEnded(touch); }
    // Shows or hides what the tool draws and offers while it is chosen.
    virtual void showControls(bool shown) = 0;
    // What typing "e" takes away.
    virtual void removeChosen() = 0;

    int m_levelIndex = 0;

private:
    void attachKeyboard(bool attach);

    bool m_enabled = false;
    platform::RefPtr<platform::EventListenerTouchOneByOne> m_listener;
};
