#pragma once
// Headless runs of the game program for the tests of whole battles: a fresh data folder per run,
// the --report object read back. The running itself is ProgramRun's.
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace headless_run {

using Result = program_test::ProgramRun;
using program_test::freshDir;
using program_test::readFile;

inline std::string program() { return std::string(ISLE_BINARY_DIR) + "/isledefence"; }

// The input script that wins `level` (tests/scenarios/mapN-win.txt).
inline std::string winScript(int level) {
    return std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/map" + std::to_string(level) + "-win.txt";
}

// What the run printed as its --report - object (discarded when there is none).
inline nlohmann::json report(const Result& r) { return nlohmann::json::parse(r.out, nullptr, false); }

// The program headless with `args` (already quoted as needed), its stored settings in `dataDir`.
inline Result run(const std::string& args, const std::string& dataDir) {
    return program_test::runProgram("--headless --data-dir '" + dataDir + "' " + args);
}

}  // namespace headless_run
