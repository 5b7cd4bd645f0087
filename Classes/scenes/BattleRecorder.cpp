#include "scenes/BattleRecorder.h"

#include "game/GameBoard.h"
#include "game/WaveGenerator.h"
#include "game/mlTowersInfo.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Scene.h"
#include "scenes/GameGS.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/Difficulty.h"
#include "support/Random.h"
#include "support/ScoreCounter.h"
#include "support/UserData.h"
#include "support/resources.h"

#ifndef ISLE_VERSION
#define ISLE_VERSION "0.2.0"
#endif

using namespace platform;

const char* const BattleRecorder::kSavedFile = "saved-battle.replay";
const char* const BattleRecorder::kLastFile = "last-battle.replay";
const char* const BattleRecorder::kStaleSuffix = ".stale";

namespace {

BattleRecorder* g_current = nullptr;

// A log handed to the next battle scene that is made.
struct Pending {
    bool given = false;
    BattleLog log;
    BattleRecorder::Mode mode = BattleRecorder::Mode::Record;
    std::function<void(bool)> done;
};
Pending& pending() {
    static Pending p;
    return p;
}

// Takes exactly one character after "char", hence the length of 5. On an unknown name it returns
// false with `key` as it was and `character` set to 0.
bool keyFromName(const std::string& name, KeyCode& key, char& character) {
    character = 0;
    if (name == "back") key = KeyCode::Back;
    else if (name == "space") key = KeyCode::Space;
    else if (name.size() == 5 && name.compare(0, 4, "char") == 0) {
        key = KeyCode::Character;
        character = name[4];
    } else {
        return false;
    }
    return true;
}

EventDispatcher::TouchPhase phaseOf(BattleLog::Event::Kind k) {
    switch (k) {
        case BattleLog::Event::Kind::Moved: return EventDispatcher::TouchPhase::Moved;
        case BattleLog::Event::Kind::Ended: return EventDispatcher::TouchPhase::Ended;
        case BattleLog::Event::Kind::Cancelled: return EventDispatcher::TouchPhase::Cancelled;
        default: return EventDispatcher::TouchPhase::Began;
    }
}

// The bounding box is in the parent's coordinates, so the point is converted to the parent's
// space; an item that is hidden or has no parent cannot be hit.
bool hits(const MenuItem* item, const Vec2& world) {
    if (!item || !item->isVisible() || !item->getParent()) return false;
    return item->getBoundingBox().containsPoint(item->getParent()->convertToNodeSpace(world));
}

}  // namespace

// ---------------------------------------------------------------- files

BattleRecorder* BattleRecorder::current() { return g_current; }

// An empty result means that there is no writable folder; write() and the places that remove the
// file then do nothing.
std::string BattleRecorder::savedPath() {
    const std::string& dir = FileUtils::getInstance()->getWritablePath();
    return dir.empty() ? std::string() : dir + kSavedFile;
}

std::string BattleRecorder::lastPath() {
    const std::string& dir = FileUtils::getInstance()->getWritablePath();
    return dir.empty() ? std::string() : dir + kLastFile;
}

bool BattleRecorder::readLog(const std::string& path, BattleLog& out, std::string& error) {
    std::string text;
    bool tooLarge = false;
    if (!FileUtils::readNamedFile(path, text, BattleLog::kMaxBytes, &tooLarge)) {
        error = path + (tooLarge ? ": too large for a battle log" : ": cannot be read");
        return false;
    }
    if (!out.parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool BattleRecorder::hasSavedBattle() {
    const std::string path = savedPath();
    return !path.empty() && FileUtils::fileExistsAtPath(path);
}

void BattleRecorder::setSavedBattleAside(const std::string& why) {
    const std::string path = savedPath();
    if (path.empty()) return;
    Log::print("The saved battle cannot be continued (%s); it is kept as %s%s", why.c_str(), kSavedFile, kStaleSuffix);
    // An older stale file is removed first, so that its name is free for the rename.
    FileUtils::removeFile(path + kStaleSuffix);
    FileUtils::renameFile(path, path + kStaleSuffix);
}

// ---------------------------------------------------------------- playing a log

bool BattleRecorder::play(const BattleLog& log, Mode mode, std::function<void(bool)> done, std::string& error) {
    if (GameGS::instanceIsCreate()) {
        error = "a battle is already running";
        return false;
    }
    if (log.version != ISLE_VERSION) {
        // Another version may play the same log into another battle.
        error = "it was recorded by version " + log.version + ", this is " + ISLE_VERSION +
                ", whose battles go differently";
        return false;
    }
    const std::string file = kPathLevelPrefix + intToStr(log.level) + ".xml";
    if (!FileUtils::getInstance()->isFileExist(file)) {
        error = "its level file " + file + " is missing";
        return false;
    }
    Pending& p = pending();
    p.given = true;
    p.log = log;
    p.mode = mode;
    p.done = std::move(done);
    Random::setNextBattleSeed(log.seed);
    Difficulty::setNextBattle(log.difficulty);
    UserData::setGarageOverride(log.garage);
    UserData::setStoring(false);
    if (mode == Mode::Rebuild) AudioEngine::shared()->setQuiet(true);
    GameGS::startLevel(log.level);
    if (pending().given) {
        // The battle scene did not take the log (it could not be made): nothing is played.
        pending() = Pending();
        Difficulty::clearNextBattle();
        UserData::setStoring(true);
        UserData::clearGarageOverride();
        AudioEngine::shared()->setQuiet(false);
        error = "the battle could not be made";
        return false;
    }
    return true;
}

bool BattleRecorder::continueSavedBattle(std::function<void(bool)> done) {
    BattleLog log;
    std::string error;
    // `error` comes from whichever of the two steps failed. When this returns false `done` is not
    // called; on true the outcome comes through `done`.
    if (!readLog(savedPath(), log, error) || !play(log, Mode::Rebuild, std::move(done), error)) {
        setSavedBattleAside(error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the recorder of one battle

BattleRecorder::BattleRecorder(GameGS* battle) : m_battle(battle) {
    g_current = this;
    Pending& p = pending();
    if (p.given) {
        m_mode = p.mode;
        m_script = std::move(p.log);
        m_done = std::move(p.done);
        p = Pending();
        if (m_mode == Mode::Rebuild) {
            // The resumed battle goes on logging where its log left off: the commands carried out
            // while it is rebuilt make its log again (also from a log of touches).
            m_log = m_script;
            m_log.format = BattleLog::kFormat;
            m_log.events.clear();
            m_log.end = BattleLog::End();
        }
    }
}

BattleRecorder::~BattleRecorder() {
    // A battle that goes without being won, lost or kept at quitting was left or restarted.
    if (m_started && m_active && m_mode != Mode::Watch) {
        const std::string path = savedPath();
        if (!path.empty()) FileUtils::removeFile(path);
    }
    // The hooks hold `this`, so they must be gone before the object is.
    detach();
    if (m_mode != Mode::Record) {
        UserData::setStoring(true);
        UserData::clearGarageOverride();
        AudioEngine::shared()->setQuiet(false);
        Application::getInstance()->setPlaybackSpeed(1.0);
    }
    if (g_current == this) g_current = nullptr;
}

void BattleRecorder::detach() {
    if (!m_started) return;
    if (GameBoard* board = m_battle->getGameBoard()) board->setCommandObserver(nullptr);
    Director* director = Director::getInstance();
    director->setBeforeStep(nullptr);
    director->getEventDispatcher()->setInputObserver(nullptr);
    director->getEventDispatcher()->setInputFilter(nullptr);
}

void BattleRecorder::battleEntered() {
    if (m_started) return;
    m_started = true;
    if (m_mode == Mode::Record) {
        const GameBoard* board = m_battle->getGameBoard();
        m_log.version = ISLE_VERSION;
        m_log.level = board->getCurrentLevelIndex();
        m_log.seed = board->getSeed();
        m_log.difficulty = board->getDifficulty();
        for (const mlTowersInfo::towerInfo& kind : mlTowersInfo::shared()->getTowers())
            m_log.garage[kind.name] = UserData::tower_upgradeLevel(kind.name);
    }
    Director* director = Director::getInstance();
    director->setBeforeStep([this] { beforeStep(); });
    m_battle->getGameBoard()->setCommandObserver([this](const BattleCommand& command) { record(command); });
    EventDispatcher* events = director->getEventDispatcher();
    if (m_mode == Mode::Watch)
        events->setInputFilter([this](const EventDispatcher::Input& input) { return admit(input); });

    if (m_mode == Mode::Rebuild) {
        const unsigned target = m_script.lastStep();
        Application::getInstance()->fastForward([this, target] {
            if (m_step < target && m_battle->getGameBoard() && !m_battle->isFinished()) return true;
            finishRebuild();
            return false;
        });
    }
}

void BattleRecorder::deliverDue() {
    // Relies on events being in step order: with m_step 5 and events at 5, 5 and 8, two go out and
    // the third waits. An event of an earlier step would hold up those behind it.
    while (m_playback < m_script.events.size() && m_script.events[m_playback].step == m_step)
        deliver(m_script.events[m_playback++]);
}

void BattleRecorder::beforeStep() {
    if (!m_active) return;
    // Between two steps the battle stands exactly where m_step says, which is what a rebuild
    // checks the end line against: saves are written here, never in the middle of a step.
    if (m_mode == Mode::Record && (m_saveDue || m_step - m_lastSave >= kSaveSteps)) saveNow();
    deliverDue();
    // What the screen asked for during the last step (a press held on the wave icons) is carried
    // out here, between steps, where a replay delivers it.
    m_battle->runQueuedCommands();
    ++m_step;
}

void BattleRecorder::deliver(const BattleLog::Event& e) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    m_delivering = true;
    if (e.kind == BattleLog::Event::Kind::Command) {
        std::string why;
        if (!m_battle->getGameBoard()->execute(e.command, &why)) {
            // A command the battle refuses now did not happen this way when it was logged.
            Log::verbose("The log's '%s' at step %u is refused: %s", e.command.toText().c_str(), e.step, why.c_str());
            m_refused = true;
        }
    } else if (e.isTouch()) {
        std::vector<EventDispatcher::TouchPoint> points;
        for (const BattleLog::Event::Finger& f : e.fingers)
            points.push_back({f.id, Vec2(f.x * DesignScale, f.y * DesignScale)});
        events->dispatchTouches(phaseOf(e.kind), points);
    } else {
        KeyCode key = KeyCode::Unknown;
        char character = 0;
        if (keyFromName(e.key, key, character))
            events->dispatchKey(key, character, e.kind == BattleLog::Event::Kind::KeyDown);
    }
    m_delivering = false;
}

void BattleRecorder::record(const BattleCommand& command) {
    // Every command the board carried out, whoever asked: the player, a script, or a log being
    // rebuilt (a replay only watches).
    if (!m_started || !m_active || m_mode == Mode::Watch) return;
    BattleLog::Event e;
    e.step = m_step;
    e.kind = BattleLog::Event::Kind::Command;
    e.command = command;
    if (m_log.events.size() < BattleLog::kMaxEvents) m_log.events.push_back(e);
}

bool BattleRecorder::admit(const EventDispatcher::Input& input) {
    if (m_delivering) return true;
    // Once the replay has played everything and the battle has ended, the results window is the
    // viewer's.
    if (m_playback >= m_script.events.size() && m_battle->isFinished()) return true;
    Application* app = Application::getInstance();
    auto togglePause = [&] {
        m_viewerPaused = !m_viewerPaused;
        app->setPlaybackSpeed(m_viewerPaused ? 0.0 : (m_viewerFast ? 2.0 : 1.0));
    };
    auto toggleFast = [&] {
        m_viewerFast = !m_viewerFast;
        if (!m_viewerPaused) app->setPlaybackSpeed(m_viewerFast ? 2.0 : 1.0);
    };
    if (input.isKey) {
        if (!input.pressed) return false;
        if (input.key == KeyCode::Back) Director::getInstance()->end();
        else if (input.key == KeyCode::Space) togglePause();
        else if (input.key == KeyCode::Character && (input.character == 'f' || input.character == 'F')) toggleFast();
        return false;
    }
    if (input.phase == EventDispatcher::TouchPhase::Began && !input.points.empty()) {
        const Vec2& at = input.points.front().location;
        if (hits(m_battle->getPauseButton(), at)) togglePause();
        else if (hits(m_battle->getRateFastButton(), at) || hits(m_battle->getRateFast3Button(), at) ||
                 hits(m_battle->getRateNormalButton(), at))
            toggleFast();
    }
    return false;
}

void BattleRecorder::fillEnd(BattleLog::End& end) const {
    const ScoreCounter* counters = ScoreCounter::shared();
    end.present = true;
    end.step = m_step;
    end.money = counters->getMoney(kScoreMoney);
    end.health = counters->getMoney(kScoreHealth);
    end.wave = int(WaveGenerator::shared()->getWaveIndex());
    end.creeps = m_battle->getGameBoard() ? int(m_battle->getGameBoard()->getCreeps().size()) : 0;
}

void BattleRecorder::finishRebuild() {
    if (m_mode != Mode::Rebuild) return;
    // Events that came after the last step the log reached.
    deliverDue();
    BattleLog::End now;
    fillEnd(now);
    const BattleLog::End then = m_script.end;
    bool ok = m_playback == m_script.events.size() && m_step == m_script.lastStep() && !m_refused;
    if (ok && then.present)
        ok = now.money == then.money && now.health == then.health && now.wave == then.wave && now.creeps == then.creeps;
    m_mode = Mode::Record;
    m_lastSave = m_step;
    m_script = BattleLog();
    m_playback = 0;
    UserData::setStoring(true);
    AudioEngine::shared()->setQuiet(false);
    // The crystals on the counter are the stored ones: those the battle found before it was left
    // were stored then.
    ScoreCounter::shared()->setMoney(kScoreCrystals, ScoreCounter::stored(kScoreCrystals), false);
    std::function<void(bool)> done = std::move(m_done);
    m_done = nullptr;
    if (!ok) {
        Log::print("The saved battle did not replay cleanly (at step %u: money %d health %d wave %d creeps %d, "
                   "logged money %d health %d wave %d creeps %d)",
                   now.step, now.money, now.health, now.wave, now.creeps, then.money, then.health, then.wave,
                   then.creeps);
        m_active = false;
        setSavedBattleAside("it did not replay cleanly");
        if (done) done(false);
        return;
    }
    // In a window the battle waits for the player on the pause screen (unless the log left it
    // paused already); headless runs go straight on, for the scripts that finish a battle. The
    // recorder logs again by now, so the pause is in the log and a later continue takes it here too.
    Director* director = Director::getInstance();
    if (!Application::getInstance()->getOptions().headless && !director->hasPendingSceneChanges() &&
        director->getRunningScene() == m_battle->getParent())
        m_battle->menuPause(false);
    if (done) done(true);
}

// ---------------------------------------------------------------- saving

void BattleRecorder::write(const std::string& path) {
    if (path.empty()) return;
    // The end line says where the battle stood at this write.
    fillEnd(m_log.end);
    if (!FileUtils::writeStringToFile(m_log.toText(), path)) Log::print("The battle log could not be written to %s", path.c_str());
}

void BattleRecorder::waveStarted() {
    // The wave starts during a step: the log is written once that step is over.
    if (m_started && m_active && m_mode == Mode::Record) m_saveDue = true;
}

void BattleRecorder::saveNow() {
    if (!m_started || !m_active || m_mode != Mode::Record) return;
    m_lastSave = m_step;
    m_saveDue = false;
    write(savedPath());
}

void BattleRecorder::keepOnQuit() {
    saveNow();
    // The destructor deletes the saved file of a battle that is still active, so this one is made
    // inactive to keep it.
    if (m_mode == Mode::Record) m_active = false;
}

void BattleRecorder::battleFinished() {
    if (!m_started || !m_active) return;
    if (m_mode == Mode::Record) {
        write(lastPath());
        // A battle that is over cannot be continued, so its log goes to the last-battle file and
        // the saved one is removed.
        const std::string path = savedPath();
        if (!path.empty()) FileUtils::removeFile(path);
    }
    m_active = m_mode == Mode::Watch;   // a replay goes on delivering until its log is played
}
