#pragma once
// One tutorial step on the screen: the commander in the lower left corner, a speech bubble right of
// him with the message, and an arrow bobbing beside what the step is about. A step that may be
// closed by a tap says so in its bubble; any tap on the bubble is taken by the step, closable or
// not. The board adds the step to the battle scene's interface and closes it itself once the player
// has done what it asks.

#include <string>

#include "game/ITutorialManager.h"
// Menu.h only declares its touch listener; a class derived from it needs the whole type.
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"
#include "support/support.h"

namespace platform {
class LabelBMFont;
class MenuItemSprite;
class Sprite;
}  // namespace platform

class TutorialManager;

class Tutorial : public platform::Menu, public ITutorialManager::IStep {
public:
    // Seconds from close() to tutorialDidClosed and the removal: the fade-outs are over by then.
    static constexpr float kCloseDelay = 0.51f;

    // A new step with the message of `textKey` and the arrow at `arrowPoint` (already scaled);
    // `closable`: a tap on the bubble closes it.
    static Tutorial* create(const std::string& textKey, const Point& arrowPoint, bool closable);

    std::string getEventName() const override { return m_eventName; }
    virtual void setEventName(const std::string& name) { m_eventName = name; }
    virtual TutorialManager* getManager() const { return m_manager; }
    virtual void setManager(TutorialManager* manager) { m_manager = manager; }

    // Fades the step out (the arrow stays) and stops being the manager's current step; 0.51 s later
    // the board hears tutorialDidClosed and the step leaves its parent. Removal cancels a second
    // close's pending report.
    void close(platform::Ref* sender) override;
    bool closesOnTap() const override { return m_closeHint != nullptr; }
    platform::Node* getNode() override { return this; }

    platform::LabelBMFont* getMessage() const { return m_message; }
    // Null when the step cannot be closed by a tap.
    platform::LabelBMFont* getCloseHint() const { return m_closeHint; }
    platform::MenuItemSprite* getBubble() const { return m_bubble; }
    platform::Sprite* getCommander() const { return m_commander; }

protected:
    Tutorial() = default;
    bool initStep(const std::string& textKey, const Point& arrowPoint, bool closable);
    // Grows the bubble where the message, set `scale` times its size to fit the body's `room`
    // in lines `lineWidth` wide, would stand under the readable height.
    void grow(float room, float lineWidth, float scale);

private:
    std::string m_eventName;
    TutorialManager* m_manager = nullptr;
    platform::LabelBMFont* m_message = nullptr;     // in the bubble's picture
    platform::LabelBMFont* m_closeHint = nullptr;   // in the bubble's picture
    platform::MenuItemSprite* m_bubble = nullptr;   // children of the step
    platform::Sprite* m_commander = nullptr;
};
