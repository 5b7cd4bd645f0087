#pragma once
// Runs straight into a battle and reports on it: `--level N` starts the battle of level N over the
// main menu, `--report FILE` writes the state of the battle as one JSON object when the run ends
// ("-" for standard output). A headless battle run without a frame limit ends with the level, or
// when the battle waits for a tap that the input script cannot give (none, or all used).
// `--trace FILE` writes the same object, on one line, after every 45th frame (each second of the
// run's clock) as JSON lines: the tools that search for winning input scripts read money and
// towers from it. `--editor N` opens the level editor on level N instead, over the main menu.

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppDelegate.h"

class BattleRun : public AppDelegate {
public:
    struct Settings {
        int level = -1;        // -1: the usual start at the main menu
        std::string report;    // empty: no report
        std::string trace;     // empty: no trace
        int editor = -1;       // -1: no editor; else the level the editor opens
        bool resume = false;   // --continue: the saved battle
        std::string replay;    // --replay FILE: a battle log to watch
        std::string difficulty;   // --difficulty casual|normal|veteran; empty: the player's choice
    };

    // Takes --level N, --report FILE, --trace FILE, --difficulty D and --editor N out of `rest`. False with a message on a bad value.
    static bool takeOptions(std::vector<std::string>& rest, Settings& out, std::string& error);
    // The lines of --help for these options.
    static const char* helpText();

    explicit BattleRun(const Settings& settings) : m_settings(settings) {}

    bool applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    // The running battle as the report shows it; with no battle scene, only the frame count, the
    // clock, the counters and the state "none".
    static nlohmann::ordered_json report();
    // The report written when the run ends: the state, then what the battle added up
    // (early_bonus). The trace's lines are the state alone.
    static nlohmann::ordered_json finalReport();
    // Writes the object to the file, or to standard output for "-". False when it cannot.
    static bool writeReport(const std::string& path, const nlohmann::ordered_json& report, std::string& error);

private:
    // One line every 45th frame; `last` writes the run's final state whatever the frame.
    void writeTraceLine(bool last);

    Settings m_settings;
    std::FILE* m_trace = nullptr;
    std::string m_traceError;   // why a trace line could not be written (the first reason)
    float m_idleTime = 0.f;   // how long the battle has waited with no input left
};
