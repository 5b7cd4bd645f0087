/*
 * Calls functions every frame, at intervals or once from a queue, all of them from update. Two
 * lists own the entries, and m_updateIndex and m_timerIndex find them by target pointer, which
 * serves as a key and is not dereferenced here. Ending an entry only marks it dead;
 * purgeDeadEntries frees it at the start or end of update, so a call-back may unschedule itself or
 * others while the lists are being walked. Only the main-thread queue has a lock, so other threads
 * may add to it, while the rest belongs to the thread that runs update.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace platform {

struct Scheduler::UpdateEntry {
    void* target;
    int priority;
    bool paused;
    // A flag rather than an erase, since the function may be running at that moment and must not
    // be destroyed under its own feet.
    bool dead = false;
    SchedulerFunc func;
};

struct Scheduler::Timer {
    std::string key;
    SchedulerFunc func;
    float interval;
    unsigned repeat;      // calls left after the first; kRepeatForever = endless
    float delay;
    float elapsed = 0.f;
    // Starts out true when no delay was asked for; the first call then waits for a full interval.
    bool delayDone;
    bool dead = false;
};

struct Scheduler::TimerTarget {
    void* target;
    bool paused;
    bool dead = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

// Defaulted here, where the nested types are complete, as destroying a unique_ptr to them needs.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    auto it = m_updateIndex.find(target);
    if (it != m_updateIndex.end()) {
        if (!it->second->dead) {
            // Already scheduled: keep the entry, take the new priority and function.
            it->second->func = std::move(func);
            if (it->second->priority == priority) return;
        }
        it->second->dead = true;
        m_updateIndex.erase(it);
        m_needsPurge = true;
    }
    auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, paused, false, std::move(func)});
    // Indexed before it joins m_updates, so that pausing or unscheduling in the same frame already
    // finds it.
    m_updateIndex[target] = entry.get();
    // New entries join the sorted list at the start of the next update pass.
    m_updatesAdded.push_back(std::move(entry));
    m_needsPurge = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = m_updateIndex.find(target);
    if (it == m_updateIndex.end()) return;
    it->second->dead = true;
    m_updateIndex.erase(it);
    m_needsPurge = true;
}

bool Scheduler::isUpdateScheduled(void* target) const { return m_updateIndex.count(target) != 0; }

// A target leaves the index when it is marked dead, so a result is a live one, though its timers
// may all be dead until the next purge.
Scheduler::TimerTarget* Scheduler::findTimerTarget(void* target) const {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    TimerTarget* tt = findTimerTarget(target);
    // The paused argument counts only for a target without an entry; an existing one keeps its
    // state.
    if (!tt) {
        auto owned = std::make_unique<TimerTarget>();
        owned->target = target;
        owned->paused = paused;
        tt = owned.get();
        m_timerIndex[target] = tt;
        m_timerTargets.push_back(std::move(owned));
    }
    for (auto& t : tt->timers) {
        if (!t->dead && t->key == key) {
            // Only the interval changes: function, calls left, delay and elapsed time stay as they
            // were.
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->func = std::move(func);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->delayDone = delay <= 0.f;
    tt->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return;
    for (auto& t : tt->timers) {
        // The loop goes on after a match, because a dead timer with the same key may stand before
        // the live one.
        if (t->key != key) continue;
        t->dead = true;
        m_needsPurge = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return false;
    for (auto& t : tt->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    auto it = m_timerIndex.find(target);
    if (it != m_timerIndex.end()) {
        it->second->dead = true;
        for (auto& t : it->second->timers) t->dead = true;
        // Out of the index at once, so scheduling the same pointer again before the purge builds a
        // fresh entry beside the dead one.
        m_timerIndex.erase(it);
        m_needsPurge = true;
    }
}

// Leaves the main-thread queue alone; dropMainThreadQueue empties that.
void Scheduler::unscheduleAll() {
    for (auto& e : m_updates) e->dead = true;
    for (auto& e : m_updatesAdded) e->dead = true;
    m_updateIndex.clear();
    for (auto& tt : m_timerTargets) {
        tt->dead = true;
        for (auto& t : tt->timers) t->dead = true;
    }
    m_timerIndex.clear();
    m_needsPurge = true;
}

// Paused timers gather no time and go on from where they stood. If nothing is scheduled for the
// target, the pause leaves no trace.
void Scheduler::pauseTarget(void* target) {
    auto it = m_updateIndex.find(target);
    if (it != m_updateIndex.end()) it->second->paused = true;
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = m_updateIndex.find(target);
    if (it != m_updateIndex.end()) it->second->paused = false;
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = false;
}

void Scheduler::runOnMainThread(std::function<void()> func) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(func));
}

void Scheduler::dropMainThreadQueue() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        queue.swap(m_queue);
    }
    // Destroyed here, outside the lock: what they hold may queue more on its way out.
}

void Scheduler::runMainThreadQueue() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // The functions run without the lock, so one of them may queue another without a deadlock;
        // that one waits for the next run of the queue.
        queue.swap(m_queue);
    }
    for (auto& f : queue) f();
}

void Scheduler::update(float dt) {
    // The queue comes before the purge, so updates scheduled by its functions already take part in
    // this frame.
    runMainThreadQueue();
    purgeDeadEntries();
    m_updating = true;

    // Per-frame updates. Entries added meanwhile wait for the next frame; removed ones are skipped.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* e = m_updates[i].get();
        if (!e->dead && !e->paused) e->func(dt);
    }

    // Interval call-backs. A target's timer list may grow while it runs; new timers start next frame.
    const size_t targetCount = m_timerTargets.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TimerTarget* tt = m_timerTargets[i].get();
        if (tt->dead || tt->paused) continue;
        const size_t timerCount = tt->timers.size();
        // Both target flags are read again before each timer, since the call before may have
        // paused or unscheduled the target.
        for (size_t j = 0; j < timerCount && !tt->dead && !tt->paused; ++j) {
            Timer* t = tt->timers[j].get();
            if (t->dead) continue;
            t->elapsed += dt;
            if (!t->delayDone) {
                if (t->elapsed < t->delay) continue;
                // With a delay of 1 and frames of 0.4, the third frame reaches 1.2: the call gets
                // 1.2 and the interval then counts from zero.
                t->elapsed -= t->delay;
                t->delayDone = true;
                // The first call comes right after the delay.
                float elapsed = t->elapsed;
                t->elapsed = 0.f;
                if (t->repeat == 0) t->dead = m_needsPurge = true;
                else if (t->repeat != kRepeatForever) --t->repeat;
                t->func(t->delay + elapsed);
                continue;
            }
            if (t->elapsed < t->interval) continue;
            float elapsed = t->elapsed;
            // Keep the remainder so that the cadence does not drift with the frame length.
            t->elapsed = t->interval > 0.f ? t->elapsed - t->interval : 0.f;
            // With an interval of 0.5, a frame of 0.7 from zero leaves 0.2 for the next round; one
            // of 1.2 would leave 0.7, so it is cleared.
            if (t->elapsed > t->interval) t->elapsed = 0.f;   // far behind: do not catch up in bursts
            bool last = t->repeat == 0;
            // Marked before the call, so that the function can schedule the same key again and get
            // a new timer. A repeat of 2 gives three calls: two count it down to 0, the third
            // finds it there.
            if (last) t->dead = m_needsPurge = true;
            else if (t->repeat != kRepeatForever) --t->repeat;
            t->func(t->interval > 0.f ? t->interval : elapsed);
        }
    }

    m_updating = false;
    purgeDeadEntries();
}

void Scheduler::purgeDeadEntries() {
    // Nothing was added or has ended since the last purge: the lists are as they should be.
    if (!m_needsPurge) return;
    m_needsPurge = false;
    // remove_if keeps the order of the survivors, so the list stays sorted for the binary search
    // below.
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; }),
                    m_updates.end());
    for (auto& e : m_updatesAdded) {
        if (e->dead) continue;
        int priority = e->priority;
        // Lower priorities run first, and upper_bound puts a new entry behind its equals: adding a
        // 0 to 0, 5 places it between them.
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                    [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
        m_updates.insert(pos, std::move(e));
    }
    m_updatesAdded.clear();

    for (auto& tt : m_timerTargets) {
        tt->timers.erase(std::remove_if(tt->timers.begin(), tt->timers.end(),
                                        [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                         tt->timers.end());
        // Targets that are already dead are passed over: the index may hold a newer entry for the
        // same pointer, which this erase would take out.
        if (tt->timers.empty() && !tt->dead) {
            m_timerIndex.erase(tt->target);
            tt->dead = true;
        }
    }
    m_timerTargets.erase(std::remove_if(m_timerTargets.begin(), m_timerTargets.end(),
                                        [](const std::unique_ptr<TimerTarget>& t) { return t->dead; }),
                         m_timerTargets.end());
}

}  // namespace platform
