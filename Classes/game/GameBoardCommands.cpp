// The board's side of the player's commands: the rules each one must pass and what it does. Every
// player action of a battle comes through here, from a tap, a key, an input script or a log, so
// that the rules hold whatever the screen shows. The rest of the board is in GameBoard.cpp.

#include "game/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "game/IGameScene.h"
#include "game/WaveGenerator.h"
#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "support/AudioEngine.h"
#include "support/ScoreCounter.h"

namespace {

WaveGenerator* waves() { return mlSinglton<WaveGenerator>::shared(); }
ScoreCounter* scores() { return mlSinglton<ScoreCounter>::shared(); }

bool knownKind(const std::string& kind) {
    for (const mlTowersInfo::towerInfo& info : mlTowersInfo::shared()->getTowers())
        if (info.name == kind) return true;
    return false;
}

}  // namespace

// Null covers both an index outside the list and a free place, so the command handlers can pass a
// command's place in unchecked and need only test the result.
mlTower* GameBoard::getTowerOnPlace(int place) const {
    return place >= 0 && size_t(place) < m_placeTowers.size() ? m_placeTowers[size_t(place)] : nullptr;
}

// Compares squared lengths, so a point counts as on a place up to a distance of 1 in any
// direction. For a point offset by (0.6, 0.6) the sum is 0.72 and it matches; for (1, 1) it is 2
// and it does not. The first match in list order wins, and -1 means none.
int GameBoard::getPlaceIndex(const Point& point) const {
    for (size_t i = 0; i < m_places.size(); ++i)
        if ((m_places[i] - point).lengthSquared() <= 1.f) return int(i);
    return -1;
}

int GameBoard::getPlaceOfTower(const mlTower* tower) const {
    // Free places hold null in m_placeTowers, so without this test a null tower would be "found"
    // on the first free place.
    if (!tower) return -1;
    for (size_t i = 0; i < m_placeTowers.size(); ++i)
        if (m_placeTowers[i] == tower) return int(i);
    return -1;
}

// The list changes during a battle: excludeTower adds and removes kinds as tutorial steps open and
// close, so ask again for each build instead of keeping the answer.
bool GameBoard::isTowerExcluded(const std::string& kind) const {
    return std::find(m_excludedTowers.begin(), m_excludedTowers.end(), kind) != m_excludedTowers.end();
}

// A tutorial hold blocks the call as a pause does; otherwise the player could bring on a wave that
// an open step is holding back.
bool GameBoard::canCallWave() const {
    return m_started && !m_gameFinished && !m_paused && m_tutorialHold == TutorialHold::none && waves()->isAnnounced();
}

int GameBoard::earlyCallBonus() const {
    if (!canCallWave()) return 0;
    const float left = waves()->getTimeToNextWave();
    // Rounds up, so a started fraction counts as a whole coin: a product of 2.1 pays 3. Once the
    // countdown has reached zero the bonus is 0, though the wave may still be called.
    return left > 0.f ? int(std::ceil(left * kEarlyBonusPerSecond)) : 0;
}

// Gives the place of the last build or upgrade while it can still be taken back, else -1. The
// tower's hit count must equal the one stored with the purchase, so a single hit since then ends
// the chance. A purchase exactly kUndoSeconds old still qualifies.
int GameBoard::undoablePlace() const {
    mlTower* tower = m_lastBuild.tower;
    if (!tower || m_gameFinished || m_time - m_lastBuild.time > kUndoSeconds || tower->getHits() != m_lastBuild.hits)
        return -1;
    return getPlaceOfTower(tower);
}

Point GameBoard::nextWaveEntry(const WaveInfo& wave) const {
    std::vector<const TripleRoute*> routes;
    std::vector<std::vector<std::string>> names;
    collectWaveRoutes(wave, routes, names);
    // names runs parallel to routes, so names[i] lists what comes along routes[i]. The first route
    // that has both names and points gives the entry; failing that, the first route's start is
    // used, and a default Point if that has no points either.
    for (size_t i = 0; i < routes.size(); ++i)
        if (!names[i].empty() && !routes[i]->main.empty()) return routes[i]->main.front();
    return routes.empty() || routes.front()->main.empty() ? Point() : routes.front()->main.front();
}

// Returns false in every case, so a caller can refuse and leave in one statement or put it after
// || as the failing branch. why may be null when the caller wants no reason.
bool GameBoard::refuse(std::string* why, const std::string& reason) const {
    if (why) *why = reason;
    return false;
}

// Runs one command and tells whether it was carried out. Rules common to all kinds are tested
// first, then each case tests its own before it changes anything, so a refused pause, speed or
// targeting command leaves the state as it was.
bool GameBoard::execute(const BattleCommand& c, std::string* why) {
    using Kind = BattleCommand::Kind;
    if (m_levelIndex < 0) return refuse(why, "no battle is loaded");
    // The tutorial's last words may still be closed once the battle is over; nothing else.
    if (m_gameFinished && c.kind != Kind::Dismiss) return refuse(why, "the battle is over");
    IGameScene* scene = IGameScene::getInstance();
    bool done = false;
    switch (c.kind) {
        case Kind::Start:
            if (m_started) return refuse(why, "the battle has started already");
            startGame();
            done = true;
            break;
        case Kind::Build: done = build(c, why); break;
        case Kind::Upgrade: done = upgrade(c, why); break;
        case Kind::Sell: done = sell(c, why); break;
        case Kind::Select: done = select(c, why); break;
        case Kind::Dismiss: {
            ITutorialManager::IStep* step = m_tutorial ? m_tutorial->getCurrentEvent() : nullptr;
            if (!step || !step->closesOnTap()) return refuse(why, "no message of the tutorial can be closed");
            step->close(nullptr);
            done = true;
            break;
        }
        case Kind::Speed:
            if (c.speed < 1 || c.speed > BattleCommand::kMaxSpeed) return refuse(why, "speeds are 1, 2 and 3");
            if (c.speed == m_speed) return refuse(why, "the battle runs at that speed already");
            m_speed = c.speed;
            if (scene) scene->speedChanged(m_speed);
            done = true;
            break;
        case Kind::Pause:
            if (m_paused) return refuse(why, "the battle is paused already");
            m_paused = true;
            // A card takes precedence: when the command names one, c.settings is not looked at.
            if (scene && !c.card.empty()) scene->showCreepCard(c.card);
            else if (scene) scene->showPause(c.settings);
            done = true;
            break;
        case Kind::Resume:
            if (!m_paused) return refuse(why, "the battle is not paused");
            m_paused = false;
            if (scene) scene->leavePause();
            done = true;
            break;
        case Kind::Wave: done = callWave(why); break;
        case Kind::Target: {
            mlTower* tower = getTowerOnPlace(c.place);
            if (!tower) return refuse(why, "no tower stands on place " + std::to_string(c.place));
            if (!tower->picksTargets()) return refuse(why, "a " + tower->getName() + " strikes everything in range");
            if (tower->getTargetMode() == c.target) return refuse(why, "the tower aims so already");
            tower->setTargetMode(c.target);
            if (scene) scene->towerChanged(tower);
            done = true;
            break;
        }
        case Kind::Undo: done = undo(why); break;
    }
    // Reached with done false when a handler refused, hence the test. The observer thus gets only
    // commands that took effect, and gets them after their effect.
    if (done && m_commandObserver) m_commandObserver(c);
    return done;
}

// The place is checked before it is used as an index, and the kind before its price is looked up.
// Only the refusals for an excluded kind and for lack of money play the cancel sound; the earlier
// ones are silent.
bool GameBoard::build(const BattleCommand& c, std::string* why) {
    if (!m_started) return refuse(why, "the battle has not started");
    if (c.place < 0 || size_t(c.place) >= m_places.size())
        return refuse(why, "the level has no tower place " + std::to_string(c.place));
    if (m_placeTowers[size_t(c.place)]) return refuse(why, "a tower stands on place " + std::to_string(c.place));
    if (!knownKind(c.tower)) return refuse(why, "there is no tower kind '" + c.tower + "'");
    AudioEngine* audio = mlSinglton<AudioEngine>::shared();
    if (isTowerExcluded(c.tower)) {
        audio->playEffect(kSoundGameTowerBuyCancel);
        return refuse(why, "a " + c.tower + " cannot be built here now");
    }
    if (!mlTowersInfo::pays(scores()->getMoney(kScoreMoney), mlTowersInfo::shared()->getCost(c.tower, 1))) {
        audio->playEffect(kSoundGameTowerBuyCancel);
        return refuse(why, "the money does not pay for a " + c.tower);
    }
    return createTowerOnPlace(c.tower, c.place) != nullptr || refuse(why, "the tower could not be built");
}

bool GameBoard::upgrade(const BattleCommand& c, std::string* why) {
    mlTower* tower = getTowerOnPlace(c.place);
    if (!tower) return refuse(why, "no tower stands on place " + std::to_string(c.place));
    if (tower->getLevel() >= tower->getMaxLevel()) return refuse(why, "the tower is at its top level");
    // upgradeTower's outcome is read from the tower itself: if the level has not risen above this
    // one, the upgrade was refused.
    const int level = tower->getLevel();
    upgradeTower(tower);   // refuses a price the money does not pay, with its sound
    return tower->getLevel() > level || refuse(why, "the money does not pay for the upgrade");
}

bool GameBoard::sell(const BattleCommand& c, std::string* why) {
    mlTower* tower = getTowerOnPlace(c.place);
    if (!tower) return refuse(why, "no tower stands on place " + std::to_string(c.place));
    if (!isSellAllowed()) return refuse(why, "towers cannot be sold in this level");
    mlSinglton<AudioEngine>::shared()->playEffect(kSoundGameTowerSelling);
    removeTower(tower);
    return true;
}

// Selecting only informs the tutorial, which may close its open step; any existing place succeeds,
// occupied or free. With no scene the place node is null, which tut_onSelectTowerPlace accepts
// because it looks only at the open step.
bool GameBoard::select(const BattleCommand& c, std::string* why) {
    if (c.place < 0 || size_t(c.place) >= m_places.size())
        return refuse(why, "the level has no tower place " + std::to_string(c.place));
    if (mlTower* tower = m_placeTowers[size_t(c.place)]) {
        tut_onSelectTower(tower);
    } else {
        IGameScene* scene = IGameScene::getInstance();
        tut_onSelectTowerPlace(scene ? scene->getTowerPlaceAt(m_places[size_t(c.place)]) : nullptr);
    }
    return true;
}

bool GameBoard::callWave(std::string* why) {
    if (!canCallWave()) return refuse(why, "no wave is announced that could come now");
    // The bonus and the entry point are taken before startAnnouncedWave, since earlyCallBonus pays
    // nothing unless a wave is still announced and the entry is that of the wave at the front of
    // the list.
    const int bonus = earlyCallBonus();
    const Point where = waves()->getWaves().empty() ? Point() : nextWaveEntry(waves()->getWaves().front());
    if (bonus > 0) {
        scores()->addMoney(kScoreMoney, bonus, false);
        m_earlyBonus = saturatedAdd(m_earlyBonus, bonus);
    }
    if (IGameScene* scene = IGameScene::getInstance()) {
        scene->waveCalled(bonus, where);
        scene->updateScoresCounter();
    }
    waves()->startAnnouncedWave();
    return true;
}

bool GameBoard::undo(std::string* why) {
    const int place = undoablePlace();
    mlTower* tower = m_lastBuild.tower;
    // undoablePlace gives only -1 and no cause, so the tests are repeated here to choose the
    // reason for the player.
    if (place < 0 || !tower) {
        if (!tower) return refuse(why, "nothing to undo");
        if (m_time - m_lastBuild.time > kUndoSeconds) return refuse(why, "more than 5 s have passed");
        return refuse(why, "a shot of that tower has hit");
    }
    // The record is copied and then cleared before the refund, so a second undo finds no tower and
    // cannot pay the same purchase back again.
    const LastBuild last = m_lastBuild;
    m_lastBuild = LastBuild();
    scores()->addMoney(kScoreMoney, static_cast<int>(last.cost), false);
    // The cast comes before the minus so that the negation is done in signed arithmetic; the
    // refund then lowers the spent total.
    m_results.spent = saturatedAdd(m_results.spent, -static_cast<long long>(last.cost));
    IGameScene* scene = IGameScene::getInstance();
    if (scene) {
        // The tower's position is read while it still stands, before freePlace below takes it off
        // its place.
        scene->createAddMoneyNode(last.cost, tower->getPosition());
        scene->updateScoresCounter();
    }
    if (last.built) {
        freePlace(tower);
    } else {
        // An undone upgrade keeps the tower and loads the level below: one raised from 2 to 3 goes
        // back to 2.
        tower->load(static_cast<unsigned>(tower->getLevel() - 1));
        if (scene) scene->towerChanged(tower);
    }
    mlSinglton<AudioEngine>::shared()->playEffect(kSoundGameTowerUpgradeCancel);
    return true;
}
