#pragma once
// Headless runs of the game program for the tests of whole battles: a fresh data folder per run,
// the --report object read back. The running itself is ProgramRun's.
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace headless_run {

using Result = program_test::ProgramRun;
using program_test::freshDir;
using program_test::readFile;
using program_test::removeTree;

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

// The script with every touch point halved; times, keys and comments stay as they are.
inline std::string halvedScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        size_t x = 0;
        if (w.size() == 4 && w[1] == "tap") x = 2;
        if (w.size() == 5 && (w[1] == "down" || w[1] == "move" || w[1] == "up")) x = 3;
        if (x == 0 || w[0][0] == '#') {
            out << line << "\n";
            continue;
        }
        for (size_t i = x; i < x + 2; ++i) {
            std::ostringstream half;
            half << std::setprecision(17) << std::stod(w[i]) / 2;
            w[i] = half.str();
        }
        for (size_t i = 0; i < w.size(); ++i) out << (i ? " " : "") << w[i];
        out << "\n";
    }
    return out.str();
}

}  // namespace headless_run
