#pragma once
// Per-frame updates and named interval call-backs of any target (usually a node), with pausing per
// target and a global time scale. Everything runs on the main loop; `runOnMainThread` is the one
// entry point other threads may call.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

using SchedulerFunc = std::function<void(float)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame update; lower priority runs first, equal priorities in the order scheduled.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // A named call-back every `interval` seconds (0 = every frame), first after `delay`, repeated
    // `repeat` more times after the first call (kRepeatForever for no end). Scheduling the same key of
    // the same target again only changes its interval.
    void schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(func), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);

    // Multiplies every dt handed to updates, call-backs and actions.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Runs updates, then interval call-backs, with dt already scaled by the caller.
    void update(float dt);

    // Queues a function to run at the start of the next update (thread-safe).
    void runOnMainThread(std::function<void()> func);
    // Drops the queued functions unrun, with whatever they hold (the end of a run: nothing will
    // update again to run them).
    void dropMainThreadQueue();

private:
    struct UpdateEntry;
    struct Timer;
    struct TimerTarget;

    void runMainThreadQueue();
    void purgeDeadEntries();
    TimerTarget* findTimerTarget(void* target) const;

    float m_timeScale = 1.f;
    bool m_updating = false;

    std::vector<std::unique_ptr<UpdateEntry>> m_updates;   // sorted by priority, stable
    std::vector<std::unique_ptr<UpdateEntry>> m_updatesAdded;  // added during an update pass
    std::unordered_map<void*, UpdateEntry*> m_updateIndex;

    std::vector<std::unique_ptr<TimerTarget>> m_timerTargets;  // in order of first scheduling
    std::unordered_map<void*, TimerTarget*> m_timerIndex;
    bool m_needsPurge = false;   // an entry or timer was added or has ended since the last purge

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
};

}  // namespace platform
