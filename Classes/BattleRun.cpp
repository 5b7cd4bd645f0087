/*
 * Turns command-line options into a run that opens on a battle or the level editor, and writes
 * down how the battle went. takeOptions fills a Settings, from which a BattleRun is built; its
 * launch brings up the main menu through AppDelegate, then lays the chosen screen over it. During
 * the run, two scheduler callbacks append trace lines and end a headless battle that is over or
 * stuck. Termination stops both callbacks, closes the trace and writes the report. Trace and
 * report both draw on report(), which reads the shared battle scene, counters and waves.
 */
#include "BattleRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/GameBoard.h"
#include "game/LevelCheck.h"
#include "game/WaveGenerator.h"
#include "game/mlCreep.h"
#include "game/mlTower.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "scenes/BattleRecorder.h"
#include "scenes/EditorScene.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "support/Campaign.h"
#include "support/Difficulty.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"

using nlohmann::ordered_json;
using namespace platform;

namespace {

// Both callbacks are scheduled with the same target, so each has its own key to tell them apart.
const char* const kEndCheckKey = "battle-run-end";
const char* const kTraceKey = "battle-run-trace";
// Goes with the 1/45 s animation interval set in AppDelegate: 45 frames are one second of the
// run's clock. Changing either one alone would break that second, which the help text also
// promises.
constexpr unsigned kTraceFrames = 45;
// Seconds a headless battle may wait for a tap that no input will give before the run ends.
constexpr float kIdleEnd = 10.f;

// Accepts digits alone, so a sign or a space is refused and "007" reads as 7. The limit of six
// characters keeps the result within an int for atoi. On failure `level` keeps its old value, such
// as the -1 of Settings.
bool parseLevel(const std::string& text, int& level) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    level = std::atoi(text.c_str());
    return true;
}

// Takes "NAME VALUE" out of `rest`; false when NAME is there without a value.
bool takeValue(std::vector<std::string>& rest, const std::string& name, std::string& value, bool& found) {
    // A name that is absent also ends in true, with `found` left as it was: callers learn from
    // `found` whether the option was given, and from the result whether it was well formed.
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != name) continue;
        if (i + 1 >= rest.size()) return false;
        value = rest[i + 1];
        found = true;
        // Both words go, and the return follows at once, so the loop does not go on with an index
        // the erase has shifted.
        rest.erase(rest.begin() + long(i), rest.begin() + long(i) + 2);
        return true;
    }
    return true;
}

// The finished test comes first, so a battle that is over reads "won" or "lost" and not "running".
// Health of 1 or more in the results is a win.
const char* stateOf(GameGS* battle) {
    if (!battle) return "none";
    const GameBoard* board = battle->getGameBoard();
    if (board->isGameFinished()) return board->getResults().health >= 1 ? "won" : "lost";
    return battle->isStarted() ? "running" : "waiting";
}

}  // namespace

// Options are taken out one after another, so on failure `rest` and `out` may already be partly
// changed; a caller should use neither after false. What is left in `rest` on success are the
// words that belong to other options.
bool BattleRun::takeOptions(std::vector<std::string>& rest, Settings& out, std::string& error) {
    for (const char* name : {"--level", "--report", "--trace", "--continue", "--replay", "--editor"})
        if (!Options::takeOnce(rest, name, error)) return false;
    std::string level;
    bool hasLevel = false, hasReport = false;
    if (!takeValue(rest, "--level", level, hasLevel)) {
        error = "--level needs a level number";
        return false;
    }
    if (hasLevel && !parseLevel(level, out.level)) {
        error = "--level needs a level number, not '" + level + "'";
        return false;
    }
    // An empty file name is refused because an empty string in Settings means that no report is
    // wanted. The trace and the replay follow the same rule.
    if (!takeValue(rest, "--report", out.report, hasReport) || (hasReport && out.report.empty())) {
        error = "--report needs a file name or -";
        return false;
    }
    bool hasTrace = false;
    if (!takeValue(rest, "--trace", out.trace, hasTrace) || (hasTrace && out.trace.empty())) {
        error = "--trace needs a file name";
        return false;
    }
    bool hasDifficulty = false;
    Difficulty::Level difficulty = Difficulty::normal;
    // The level found here serves just to test the name; Settings keeps the text, and the launch
    // converts it again.
    if (!takeValue(rest, "--difficulty", out.difficulty, hasDifficulty) ||
        (hasDifficulty && !Difficulty::fromName(out.difficulty, difficulty))) {
        // With the value missing the text is still empty, so the message stops after "veteran"; a
        // value such as hard adds ", not 'hard'".
        error = "--difficulty needs casual, normal or veteran" +
                (out.difficulty.empty() ? std::string() : ", not '" + out.difficulty + "'");
        return false;
    }
    // A flag without a value, so takeValue, which removes two words, does not fit it.
    out.resume = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != "--continue") continue;
        out.resume = true;
        rest.erase(rest.begin() + long(i));
        break;
    }
    bool hasReplay = false;
    if (!takeValue(rest, "--replay", out.replay, hasReplay) || (hasReplay && out.replay.empty())) {
        error = "--replay needs a battle log file";
        return false;
    }
    // Each option names a different battle to start. With --level 3 and --replay together the sum
    // is 2, and the options are refused.
    if (int(hasLevel) + int(out.resume) + int(hasReplay) > 1) {
        error = "--level, --continue and --replay cannot be used together";
        return false;
    }
    const bool battle = hasLevel || out.resume || hasReplay;
    std::string editor;
    bool hasEditor = false;
    // The range follows kLevelCount, while the help text spells it out as 0 to 26; a change in the
    // number of levels has to reach both.
    const std::string editorRange = "--editor needs a level number from 0 to " + intToStr(kLevelCount - 1);
    if (!takeValue(rest, "--editor", editor, hasEditor)) {
        error = editorRange;
        return false;
    }
    // The upper bound is tested here for the editor alone. A number given to --level is judged at
    // launch by LevelCheck.
    if (hasEditor && (!parseLevel(editor, out.editor) || out.editor >= kLevelCount)) {
        error = editorRange + ", not '" + editor + "'";
        return false;
    }
    if (hasEditor && battle) {
        error = "--editor cannot be used with a battle";
        return false;
    }
    // A report makes sense without a battle (its state is then "none"), but a trace follows a
    // battle, so it must come with one.
    if (hasTrace && !battle) {
        error = "--trace needs --level, --continue or --replay";
        return false;
    }
    return true;
}

const char* BattleRun::helpText() {
    // The 10 s, the 45th frame and the level range are plain text here and have to be kept in step
    // with kIdleEnd, kTraceFrames and kLevelCount.
    return "  --level N            start straight into the battle of level N (ini/maps/mapN.xml); a headless\n"
           "                       run without --frames ends with the level, or when the battle has waited\n"
           "                       10 s for a tap (to start, or for a tutorial step) with no input left\n"
           "  --report FILE        when the run ends, write the battle's state to FILE (- for standard\n"
           "                       output) as one JSON object: level, difficulty, frames, time, money, health,\n"
           "                       crystals, wave, creeps, towers, state, results, early_bonus (the money\n"
           "                       paid for waves called early)\n"
           "  --trace FILE         with --level, --continue or --replay: write the same object as one line\n"
           "                       to FILE after every 45th frame (a second of the run's clock), JSON lines;\n"
           "                       each line adds field, every creep on the field: kind, x, y, health\n"
           "  --difficulty D       casual, normal or veteran: the difficulty of this run's battles instead\n"
           "                       of the one chosen on the garage screen (a continued or replayed\n"
           "                       battle keeps its own)\n"
           "  --continue           continue the battle that was left (saved-battle.replay in the data\n"
           "                       folder): it is rebuilt from its log and shown paused; --input times\n"
           "                       and --frames then count from there\n"
           "  --replay FILE        play a battle log back at normal speed (pause, fast mode and back\n"
           "                       work, nothing else); headless, the run ends with the battle\n"
           "  --editor N           open the level editor on level N (0 to 26, ini/maps/mapN.xml): routes,\n"
           "                       tower places and decorations; Save writes the level file\n";
}

// The base launch goes first: it sets the seed, the design scale and the main menu scene that the
// editor or battle is put over. After it one path is taken, in the order editor, saved battle,
// replay, level. Returning false fails the launch.
bool BattleRun::applicationDidFinishLaunching() {
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    // The editor path returns early, so neither the difficulty, the trace nor the headless end
    // check below is set up for it.
    if (m_settings.editor >= 0) {
        MainGS::loadSheets();
        EditorScene* editor = EditorScene::create();
        editor->selectLevel(m_settings.editor);
        Director::getInstance()->pushScene(editor);
        return true;
    }
    Difficulty::Level difficulty = Difficulty::normal;
    // This has to come before a battle is started below. A name that fromName does not accept
    // changes nothing, and the player's own choice stands.
    if (Difficulty::fromName(m_settings.difficulty, difficulty)) Difficulty::setRunChoice(difficulty);
    const Options& options = Application::getInstance()->getOptions();
    if (m_settings.resume) {
        MainGS::loadSheets();
        const bool headless = options.headless;
        // With a window the player can go on from the main menu, so the launch succeeds without a
        // trace or end check; a headless run would have nothing to do and fails.
        if (!BattleRecorder::hasSavedBattle()) {
            Log::print("isledefence: there is no saved battle to continue");
            if (headless) return false;
            return true;
        }
        if (!BattleRecorder::continueSavedBattle([headless](bool ok) {
                // Input times and the frame limit count from the step the battle was left at.
                Director::getInstance()->restartClock();
                // A failure told to this callback cannot become the launch's return value, so a
                // headless run sets its exit status and ends the loop instead.
                if (!ok && headless) {
                    Application::getInstance()->setExitStatus(1);
                    Director::getInstance()->end();
                }
            })) {
            if (headless) return false;
            return true;
        }
    } else if (!m_settings.replay.empty()) {
        BattleLog log;
        std::string error;
        MainGS::loadSheets();
        // The log is played only if it could be read, and `error` then holds the reason of
        // whichever step failed.
        if (!BattleRecorder::readLog(m_settings.replay, log, error) ||
            !BattleRecorder::play(log, BattleRecorder::Mode::Watch, nullptr, error)) {
            Log::print("isledefence: cannot replay %s: %s", m_settings.replay.c_str(), error.c_str());
            return false;
        }
    } else {
        // No battle was asked for: the main menu that the base launch put up is the whole start.
        if (m_settings.level < 0) return true;
        // Every problem is logged before the launch fails, so a level's author sees them all in
        // one run.
        const DataCheck::Problems problems = LevelCheck::checkLevel(m_settings.level);
        for (const std::string& problem : problems) Log::print("isledefence: %s", problem.c_str());
        if (!problems.empty()) return false;
        MainGS::loadSheets();
        // The battle lies over the main menu, as it does when the level map starts it.
        GameGS::startLevel(m_settings.level);
    }

    // Opened after the battle has been set up, so a launch that failed above leaves an earlier
    // trace file as it was; from here on "wb" empties it.
    if (!m_settings.trace.empty()) {
        m_trace = std::fopen(m_settings.trace.c_str(), "wb");
        if (!m_trace) {
            Log::print("isledefence: cannot write the trace to %s", m_settings.trace.c_str());
            return false;
        }
        // The callback holds a bare `this`, as does the end check below, which is why
        // applicationWillTerminate unschedules both. The interval is 0, and writeTraceLine itself
        // picks out the frames to write.
        Director::getInstance()->getScheduler()->schedule([this](float) { writeTraceLine(false); }, this, 0.f, false,
                                                          kTraceKey);
    }

    // A negative frame count means no frame limit was given; with a limit, that ends the run and
    // this check is not needed.
    if (options.headless && options.frames < 0) {
        // The run ends with the battle, or when the battle waits for a tap (to start, or for a
        // tutorial step) and no input is left to give one: nothing can happen any more.
        Director::getInstance()->getScheduler()->schedule(
            [this](float dt) {
                GameGS* battle = GameGS::getInstance();
                if (!battle) return;
                if (battle->isFinished()) {
                    Director::getInstance()->end();
                    return;
                }
                const bool waiting = !battle->isStarted() || battle->getGameBoard()->isWavesHeldByTutorial();
                // A log being played back is input still to come.
                const BattleRecorder* log = BattleRecorder::current();
                const bool inputLeft = Application::getInstance()->hasPendingInput() || (log && log->isPlayingBack());
                // Only an unbroken wait counts: after 9 s of waiting, a single frame with input
                // left or the battle moving sets the time back to 0, and the full 10 s start
                // again.
                m_idleTime = waiting && !inputLeft ? m_idleTime + dt : 0.f;
                if (m_idleTime >= kIdleEnd) {
                    Log::print("isledefence: the battle waits for a tap and the input has none left; the run ends");
                    Director::getInstance()->end();
                }
            },
            this, 0.f, false, kEndCheckKey);
    }
    return true;
}

void BattleRun::writeTraceLine(bool last) {
    // With `last` the frame test is skipped: a run ending at frame 100 has lines for frames 45 and
    // 90 and then one for its final state.
    if (!m_trace || (!last && Director::getInstance()->getTotalFrames() % kTraceFrames != 0)) return;
    ordered_json line = report();
    // A line holds what changes during the run; the difficulty is the report's.
    line.erase("difficulty");
    // Each creep on the field with where it is and what it has left, in the board's order.
    ordered_json creeps = ordered_json::array();
    // Without a battle the list stays empty, but "field" is still written, so every line has the
    // same keys.
    if (GameGS* battle = GameGS::getInstance())
        if (GameBoard* board = battle->getGameBoard())
            for (const mlCreep* creep : board->getCreeps())
                creeps.push_back({{"kind", creep->getName()},
                                  {"x", creep->getPosition().x},
                                  {"y", creep->getPosition().y},
                                  {"health", creep->getHealthCurrent()}});
    line["field"] = creeps;
    // dump() without an indent puts no line breaks in the text, which is what keeps one object to
    // a line.
    const std::string text = line.dump() + "\n";
    // A failed write does not stop the run; the first reason is kept and told at termination. EIO
    // fills in when errno holds no number.
    if (std::fwrite(text.data(), 1, text.size(), m_trace) != text.size() && m_traceError.empty())
        m_traceError = std::strerror(errno ? errno : EIO);
}

// The order matters: the base class first has the recorder keep the battle's log, then the
// callbacks are stopped so none can write to a closed trace, then the trace is finished, and the
// report comes last.
void BattleRun::applicationWillTerminate() {
    AppDelegate::applicationWillTerminate();
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    Application* app = Application::getInstance();
    if (m_trace) {
        // Has to come before the flush and close, so that a failure to write the final line is
        // noticed too.
        writeTraceLine(true);
        // A write the buffer took may still fail when it is flushed or closed (a full disk).
        errno = 0;
        if (std::fflush(m_trace) != 0 && m_traceError.empty()) m_traceError = std::strerror(errno ? errno : EIO);
        if (std::fclose(m_trace) != 0 && m_traceError.empty()) m_traceError = std::strerror(errno ? errno : EIO);
        // fclose gives up the file even when it reports an error, so the pointer is dropped either
        // way.
        m_trace = nullptr;
        if (!m_traceError.empty()) {
            Log::print("isledefence: cannot write the trace to %s: %s", m_settings.trace.c_str(), m_traceError.c_str());
            // A failed trace marks the run as failed but does not keep the report below from being
            // written.
            app->setExitStatus(1);
        }
    }
    std::string error;
    // The report is built only when a file was named, as the empty test comes first.
    if (!m_settings.report.empty() && !writeReport(m_settings.report, finalReport(), error)) {
        Log::print("isledefence: cannot write the report to %s: %s", m_settings.report.c_str(), error.c_str());
        app->setExitStatus(1);
    }
}

// Every key is written whether or not a battle exists, with values such as level -1 and no towers
// in its absence, so a reader need not test for missing keys. ordered_json keeps them in the order
// they are set here.
ordered_json BattleRun::report() {
    Director* director = Director::getInstance();
    GameGS* battle = GameGS::getInstance();
    GameBoard* board = battle ? battle->getGameBoard() : nullptr;
    const ScoreCounter* counters = ScoreCounter::shared();
    const WaveGenerator* waves = WaveGenerator::shared();

    ordered_json out;
    out["level"] = board ? board->getCurrentLevelIndex() : -1;
    // The board's own difficulty comes first because a continued or replayed battle keeps the one
    // it was begun with, which may differ from the current choice.
    out["difficulty"] = Difficulty::name(board ? board->getDifficulty() : Difficulty::chosen());
    out["frames"] = director->getTotalFrames();
    out["time"] = director->getTotalTime();
    out["battle_time"] = battle ? battle->getBattleTime() : 0.0;
    out["money"] = counters->getMoney(kScoreMoney);
    out["health"] = counters->getMoney(kScoreHealth);
    out["crystals"] = counters->getMoney(kScoreCrystals);
    // A pair: the wave index, then the number of waves.
    out["wave"] = ordered_json::array({waves->getWaveIndex(), waves->getWavesCount()});

    int killed = 0, arrived = 0;
    ordered_json towers = ordered_json::array();
    if (board) {
        // A creep that leaves play with health left has walked its whole route.
        for (const mlObject* unit : board->getRemovedObjects()) {
            // The removed objects are not all creeps; the others must not count as killed or
            // arrived.
            if (!GameBoard::isCreep(unit)) continue;
            if (unit->getHealthCurrent() > 0) ++arrived;
            else ++killed;
        }
        for (const mlTower* tower : board->getTowers()) {
            ordered_json t;
            t["kind"] = tower->getName();
            t["level"] = tower->getLevel();
            t["x"] = tower->getPosition().x;
            t["y"] = tower->getPosition().y;
            towers.push_back(t);
        }
    }
    out["creeps_alive"] = board ? board->getCreeps().size() : 0;
    out["creeps_killed"] = killed;
    out["creeps_arrived"] = arrived;
    out["towers"] = towers;
    out["state"] = stateOf(battle);

    // Default results take the place of the board's when there is no battle, so the fields below
    // can be read without further tests.
    StatisticsInitParams none;
    const StatisticsInitParams& r = board ? board->getResults() : none;
    ordered_json results;
    results["crystals"] = r.crystals;
    results["scored"] = r.scored;
    results["spent"] = r.spent;
    results["health"] = r.health;
    results["healthMax"] = r.healthMax;
    results["stars"] = r.stars;
    results["towerName"] = r.towerName;
    // Written as x, y, width, height.
    results["snapshotRect"] = ordered_json::array(
        {r.snapshotRect.origin.x, r.snapshotRect.origin.y, r.snapshotRect.size.width, r.snapshotRect.size.height});
    out["results"] = results;
    return out;
}

ordered_json BattleRun::finalReport() {
    ordered_json out = report();
    GameGS* battle = GameGS::getInstance();
    // Added here and not in report(), which keeps it out of the trace lines.
    out["early_bonus"] = battle ? battle->getGameBoard()->getEarlyBonus() : 0;
    return out;
}

bool BattleRun::writeReport(const std::string& path, const ordered_json& report, std::string& error) {
    // The indent of 2 spreads the object over several lines for reading, unlike the trace; the
    // line break ends the last one.
    return FileUtils::writeNamedFile(path, report.dump(2) + "\n", error);
}
