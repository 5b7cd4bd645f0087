#pragma once
// Keeps the log of the running battle and plays logs back.
//
// Recording: from the moment the battle scene first shows, every command the board carries out
// (BattleCommand: what the player asked for, never where the finger was) goes into the log with
// the battle step it came before (steps are counted from that moment, pause screen included, so a
// replay takes the same pauses at the same steps). A moved button or a new picture leaves a log
// valid. Logs of the first format, which held touches and keys, are played by delivering those
// to the screen, which turns them into commands again. The log is written atomically to
// the data folder as saved-battle.replay when a wave starts, every 10 s of play, when the
// application goes to the background and when it quits; a battle that is won or lost keeps it as
// last-battle.replay; a battle that ends in any way removes saved-battle.replay.
//
// Playing back: a log is replayed into a new battle of its level with its seed and garage, each
// event delivered at the start of its step. Rebuilding (resume) runs the steps without drawing until
// the log's last step, checks the state there against the log's and leaves the battle paused;
// watching (a replay) runs at the usual speed and takes no input but its own pause (which holds
// the playback), fast mode (twice the steps) and the back key (leave).

#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "support/BattleLog.h"

class GameGS;

class BattleRecorder {
public:
    enum class Mode { Record, Rebuild, Watch };

    static const char* const kSavedFile;   // "saved-battle.replay"
    static const char* const kLastFile;    // "last-battle.replay"
    static const char* const kStaleSuffix; // ".stale"
    static constexpr unsigned kSaveSteps = 450;   // 10 s of play at 45 steps a second

    // The recorder of the running battle, or null.
    static BattleRecorder* current();

    // Full paths in the data folder ("" when there is none).
    static std::string savedPath();
    static std::string lastPath();
    // Reads a log file; false with a one-line message.
    static bool readLog(const std::string& path, BattleLog& out, std::string& error);
    // The saved battle, when there is one that this game can continue.
    static bool hasSavedBattle();
    // Moves the saved battle aside as .stale with the one-line reason on the log.
    static void setSavedBattleAside(const std::string& why);

    // Starts a battle from a log: the level's battle scene over the running scenes, with the log's
    // seed and garage. Rebuild fast-forwards it to the log's last step and leaves it paused (`done`
    // is called with true then, or false when the log did not replay cleanly); Watch plays it at
    // normal speed. False with a message when the log cannot be played at all.
    static bool play(const BattleLog& log, Mode mode, std::function<void(bool ok)> done, std::string& error);
    // Continues the saved battle (the main menu's "Continue", --continue). A log that cannot be
    // continued is set aside as .stale with a one-line message; false then.
    static bool continueSavedBattle(std::function<void(bool ok)> done = nullptr);

    explicit BattleRecorder(GameGS* battle);
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    // The battle scene showed (first time: the log begins).
    void battleEntered();
    // A wave started.
    void waveStarted();
    // The battle was won or lost: the log is kept as the last battle, the saved one removed.
    void battleFinished();
    // The application goes to the background or quits: the log is written, and on quitting it is
    // kept (the teardown that follows does not remove it). Only between steps: the end line must
    // be the state of the step it names.
    void saveNow();
    void keepOnQuit();

    Mode getMode() const { return m_mode; }
    unsigned getStep() const { return m_step; }
    const BattleLog& getLog() const { return m_log; }
    bool isPlayingBack() const { return m_playback < m_script.events.size() || m_mode == Mode::Rebuild; }

private:
    void beforeStep();
    void record(const BattleCommand& command);
    bool admit(const platform::EventDispatcher::Input& input);
    void deliver(const BattleLog::Event& e);
    // Delivers the script's events of the current step.
    void deliverDue();
    void fillEnd(BattleLog::End& end) const;
    void write(const std::string& path);   // the log with its end line as of now
    void finishRebuild();
    void detach();

    GameGS* m_battle;
    Mode m_mode = Mode::Record;
    bool m_started = false;     // the battle scene has shown
    bool m_active = true;       // still logging (not finished, not kept at quit)
    bool m_delivering = false;  // the recorder itself is dispatching
    bool m_viewerPaused = false;
    bool m_viewerFast = false;
    bool m_saveDue = false;     // a wave started: the log is written before the next step
    bool m_refused = false;     // the board refused a command of the log being rebuilt
    unsigned m_step = 0;
    unsigned m_lastSave = 0;
    BattleLog m_log;            // what has happened (written to disk)
    BattleLog m_script;         // what is to be played back
    size_t m_playback = 0;      // next event of m_script
    std::function<void(bool)> m_done;
};
