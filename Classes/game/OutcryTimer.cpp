/*
 * Each tick may let one unit speak, then draws a new wait and schedules the next tick under the
 * same key, so the chain lasts until stop() or until a tick finds no game scene. Bounds given to
 * set() count from the next start() on.
 */
#include "game/OutcryTimer.h"
#include "support/Random.h"

#include <cstdlib>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/Outcry.h"
#include "game/mlCreep.h"
#include "game/mlTower.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"

namespace {

const std::string kTickKey = "OutcryTimer::tick";
// Above every unit and health bar.
constexpr int kZOrderOutcry = 100000;

platform::Scheduler* scheduler() { return platform::Director::getInstance()->getScheduler(); }

// A random entry of a list, or null for an empty one.
template <class T>
mlObject* pick(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Random::looks().next()) % list.size()];
}

}  // namespace

OutcryTimer::~OutcryTimer() {
    // The scheduled call holds a bare this, so it must not outlive the timer. The Director may
    // already be gone by now.
    if (platform::Director* director = platform::Director::getInstanceIfAlive())
        director->getScheduler()->unschedule(kTickKey, this);
}

void OutcryTimer::set(float left, float right) {
    m_left = left;
    m_right = right;
    ML_ASSERT(m_left <= m_right);
}

void OutcryTimer::start() {
    // With bounds 20 and 40 and a fraction of 0.25 the wait is 25 seconds.
    m_interval = m_left + Random::looks().fraction() * (m_right - m_left);
    scheduler()->schedule([this](float dt) { tick(dt); }, this, m_interval, false, kTickKey);
}

void OutcryTimer::stop() { scheduler()->unschedule(kTickKey, this); }

bool OutcryTimer::isStarted() const { return scheduler()->isScheduled(kTickKey, const_cast<OutcryTimer*>(this)); }

void OutcryTimer::tick(float dt) {
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) {
        stop();
        return;
    }
    GameBoard* board = scene->getGameBoard();
    mlObject* speaker = nullptr;
    // An even draw picks among the creeps, an odd one among the towers; if that list is empty
    // nobody speaks this time.
    if (Random::looks().next() % 2 == 0)
        speaker = pick(board->getCreeps());
    else
        speaker = pick(board->getTowers());
    if (speaker) {
        Outcry* outcry = Outcry::create(speaker);
        outcry->setPosition(speaker->getPosition());
        scene->addObject(outcry, kZOrderOutcry);
    }
    stop();
    start();
}
