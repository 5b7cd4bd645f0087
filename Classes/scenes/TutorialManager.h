#pragma once
// The tutorial steps of the running level, kept by event name until the board raises the event;
// then the step is made once (Tutorial) and is the current one while it is on the screen. The board
// owns one manager and reaches it through ITutorialManager; install() makes the board's managers of
// this kind.

#include <map>
#include <memory>
#include <string>

#include "game/ITutorialManager.h"
#include "platform/RefPtr.h"
// The covariant returns need the whole type.
#include "scenes/Tutorial.h"
#include "support/support.h"

class TutorialManager : public ITutorialManager {
public:
    // One stored step.
    struct TutorialInfo {
        std::string text;   // language key of the message
        Point arrow;        // where the arrow points, already scaled
        bool closed = false;   // a tap on the bubble closes the step
    };

    // Lets every board made from now on own a manager of this kind.
    static void install();

    TutorialManager() = default;
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    virtual Tutorial* getCurrentEvent() const override;
    // Also clears the step on the screen (null).
    virtual void setCurrentEvent(Tutorial* step);

    // Each child `event` in document order: its text key, arrow (times DesignScale) and closed flag
    // stored under its `event` name, replacing an entry of the same name.
    void load(const pugi::xml_node& tutorial) override;
    // The step of the event as a new on-screen step, which becomes the current one; the stored
    // entry is erased, so each event shows its step at most once per level load.
    Tutorial* create(const std::string& eventName) override;

    const std::map<std::string, TutorialInfo>& getSteps() const { return m_steps; }

private:
    std::map<std::string, TutorialInfo> m_steps;
    // Held while on the screen, so the pointer never outlives the step.
    platform::RefPtr<Tutorial> m_current;
};
