#pragma once
// Headless runs of the game program for the tests of whole battles: a fresh data folder per run,
// the --report object read back. The running itself is ProgramRun's.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace headless_run {

using Result = program_test::ProgramRun;

inline std::string program() { return std::string(ISLE_BINARY_DIR) + "/isledefence"; }

// What the run printed as its --report - object (discarded when there is none).
inline nlohmann::json report(const Result& r) { return nlohmann::json::parse(r.out, nullptr, false); }

// A fresh folder under the build's test-tmp.
inline std::string freshDir(const std::string& name) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/" + name + "-" + std::to_string(::getpid());
    if (std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()) != 0) return "";
    return dir;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program headless with `args` (already quoted as needed), its stored settings in `dataDir`.
inline Result run(const std::string& args, const std::string& dataDir) {
    return program_test::runProgram("--headless --data-dir '" + dataDir + "' " + args);
}

}  // namespace headless_run
