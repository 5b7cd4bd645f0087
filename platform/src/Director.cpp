/*
 * Steps the frame and keeps the stack of scenes, whose last element is the running one. Push,
 * replace and pop only queue a change; the step applies the queue after the scheduler and the
 * actions have run, so that a scene is not torn down beneath code still working in it. Drawing
 * follows, and the autorelease pool is drained last.
 */
#include "platform/Director.h"

#include "platform/ActionManager.h"
#include "platform/AutoreleasePool.h"
#include "platform/EventDispatcher.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace platform {

namespace {
bool g_directorDestroyed = false;
}

Director* Director::getInstance() {
    static Director director;
    return &director;
}

// Before first use this still constructs the director; null comes back only once the destructor
// has finished its work.
Director* Director::getInstanceIfAlive() { return g_directorDestroyed ? nullptr : getInstance(); }

Director::Director()
    : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()), m_eventDispatcher(new EventDispatcher()) {
    // Made first, so that the pool outlives the director: the director drains it when it goes.
    AutoreleasePool::getInstance();
}

// Scenes leave first, before the dispatcher, action manager and scheduler are emptied. The flag is
// raised last, so getInstanceIfAlive still answers during the teardown.
Director::~Director() {
    reset();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    AutoreleasePool::getInstance()->clear();
    g_directorDestroyed = true;
}

void Director::setDesignResolutionSize(float width, float height) { m_designSize = Size(width, height); }

void Director::setTimeScale(float scale) { m_scheduler->setTimeScale(scale); }
float Director::getTimeScale() const { return m_scheduler->getTimeScale(); }

Scene* Director::getRunningScene() const { return m_scenes.empty() ? nullptr : m_scenes.back().get(); }

// Enters the scene at once only when nothing is running or queued; otherwise it acts as a push and
// the current scene stays below.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_scenes.empty() && m_pending.empty()) {
        m_scenes.emplace_back(scene);
        enterTop();
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene) m_pending.push_back({PendingChange::Replace, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
    if (scene) m_pending.push_back({PendingChange::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() { m_pending.push_back({PendingChange::Pop, nullptr}); }

void Director::popToRootScene() { m_pending.push_back({PendingChange::PopToRoot, nullptr}); }

// The isRunning test keeps onEnter from being called twice, as when PopToRoot finds the root
// already on top.
void Director::enterTop() {
    if (Scene* s = getRunningScene())
        if (!s->isRunning()) s->onEnter();
}

void Director::exitTop(bool cleanup) {
    Scene* s = getRunningScene();
    if (!s) return;
    if (s->isRunning()) s->onExit();
    if (cleanup) s->cleanup();
}

void Director::applyPendingSceneChanges() {
    while (!m_pending.empty()) {
        // Copied and taken off the queue before any callback runs: onEnter and onExit may queue
        // further changes, which this same loop then applies.
        PendingChange change = m_pending.front();
        m_pending.erase(m_pending.begin());
        switch (change.kind) {
            case PendingChange::Push:
                // No cleanup here, because the covered scene is entered again when the one above
                // it is popped.
                exitTop(false);
                m_scenes.push_back(change.scene);
                enterTop();
                break;
            case PendingChange::Replace:
                exitTop(true);
                if (!m_scenes.empty()) m_scenes.pop_back();
                m_scenes.push_back(change.scene);
                enterTop();
                break;
            case PendingChange::Pop:
                if (m_scenes.empty()) break;
                exitTop(true);
                m_scenes.pop_back();
                if (m_scenes.empty()) end();
                else enterTop();
                break;
            case PendingChange::PopToRoot:
                while (m_scenes.size() > 1) {
                    exitTop(true);
                    m_scenes.pop_back();
                }
                enterTop();
                break;
        }
    }
}

void Director::stepFrame(float dt, bool draw) {
    if (m_beforeStep) m_beforeStep();
    ++m_totalFrames;
    m_totalTime += dt;
    // Worked out once per step, so a time scale changed by a callback counts from the next frame.
    // The total time above takes the unscaled dt.
    float scaled = dt * m_scheduler->getTimeScale();
    // Actions started during this pass begin on the next frame.
    m_actionManager->beginPass();
    m_scheduler->update(scaled);
    m_actionManager->update(scaled);
    applyPendingSceneChanges();
    if (draw && m_drawEnabled) {
        drawScene();
    }
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    if (!m_renderer) return;
    m_renderer->beginFrame();
    if (Scene* scene = getRunningScene()) scene->visit(*m_renderer, AffineTransform::identity(), 255, Color3B::white());
    m_renderer->endFrame();
}

// Touches are cancelled while the scenes still stand, so that listeners on their nodes hear the
// end. The queue is cleared after that, which also drops changes those callbacks asked for.
void Director::reset() {
    m_beforeStep = nullptr;
    m_eventDispatcher->cancelAllTouches();
    m_pending.clear();
    while (!m_scenes.empty()) {
        exitTop(true);
        m_scenes.pop_back();
    }
    m_scheduler->setTimeScale(1.f);
    m_totalFrames = 0;
    m_totalTime = 0.0;
    m_ending = false;
    m_loopPaused = false;
    AutoreleasePool::getInstance()->clear();
}

}  // namespace platform
