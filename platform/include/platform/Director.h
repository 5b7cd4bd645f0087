#pragma once
// The director runs the frame loop's work: a stack of scenes, the scheduler, the action manager,
// input dispatch and drawing. One frame (`stepFrame`) = scheduler (updates, call-backs) and actions
// with dt × time scale, then pending scene changes, then drawing, then the autorelease drain.

#include <functional>
#include <memory>
#include <vector>

#include "platform/DesignSize.h"
#include "platform/Geometry.h"
#include "platform/RefPtr.h"

namespace platform {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    // Null once the director has been destroyed at exit (for destructors that run late).
    static Director* getInstanceIfAlive();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    // The renderer is owned by the application; null when nothing is drawn (pure model tests).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    // Design resolution: the coordinate space of every scene. The whole of it is always visible.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return m_designSize; }
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // Window size in pixels (set by the application).
    void setFrameSize(const Size& size) { m_frameSize = size; }
    Size getFrameSize() const { return m_frameSize; }

    // Scene stack. The first scene runs at once; later changes are applied between frames, in the
    // order asked. A popped scene exits before the one below enters again.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return m_scenes.size(); }
    bool hasPendingSceneChanges() const { return !m_pending.empty(); }

    // One frame of dt seconds (unscaled). Without `draw` the frame only steps: the application runs
    // several such steps when more than one is due and draws only the last.
    void stepFrame(float dt, bool draw = true);
    // Runs at the start of every step, before anything of the step (a replay delivers its input
    // there, exactly where the live input came).
    void setBeforeStep(std::function<void()> hook) { m_beforeStep = std::move(hook); }
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    // Sum of unscaled frame times since start.
    double getTotalTime() const { return m_totalTime; }
    // Starts the frame count and the clock from zero again (a battle rebuilt from its log counts
    // its input and its frame limit from where it was left).
    void restartClock() {
        m_totalFrames = 0;
        m_totalTime = 0.0;
    }
    void setTimeScale(float scale);
    float getTimeScale() const;

    // Drawing can be switched off (headless runs draw only the frames they keep).
    void setDrawEnabled(bool on) { m_drawEnabled = on; }
    bool isDrawEnabled() const { return m_drawEnabled; }
    // Draws the running scene now (also used for screenshots).
    void drawScene();

    // Background / foreground: a paused loop does not step frames.
    void pauseLoop() { m_loopPaused = true; }
    void resumeLoop() { m_loopPaused = false; }
    bool isLoopPaused() const { return m_loopPaused; }

    // Asks the application to stop after the current frame.
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // Removes every scene and pending change, restarts the frame clock and drains the pool (tests,
    // shutdown).
    void reset();

    ~Director();

private:
    Director();
    struct PendingChange {
        enum Kind { Push, Pop, Replace, PopToRoot } kind;
        RefPtr<Scene> scene;
    };
    void applyPendingSceneChanges();
    void enterTop();
    void exitTop(bool cleanup);

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_beforeStep;
    Size m_designSize = kDesignSize;
    Size m_frameSize = kDesignSize;
    std::vector<RefPtr<Scene>> m_scenes;
    std::vector<PendingChange> m_pending;
    float m_animationInterval = 1.f / 45.f;
    unsigned m_totalFrames = 0;
    double m_totalTime = 0.0;
    bool m_drawEnabled = true;
    bool m_loopPaused = false;
    bool m_ending = false;
};

}  // namespace platform
