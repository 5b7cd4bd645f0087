#pragma once
// Runs the game program headless, as the tools and a player's command line do, and reads what it
// printed: its exit status, standard output (a --report - object) and standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace headless_run {

struct Result {
    int status = -1;        // the exit status, or -1 when the program did not exit by itself
    std::string out, err;
    nlohmann::json report() const { return nlohmann::json::parse(out, nullptr, false); }
};

inline std::string program() { return std::string(ISLE_BINARY_DIR) + "/isledefence"; }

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

// The program with `args` (already quoted as needed), its stored settings in `dataDir`.
inline Result run(const std::string& args, const std::string& dataDir) {
    Result r;
    const std::string errFile = dataDir + "/stderr.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + program() +
                                "' --headless --data-dir '" + dataDir + "' " + args + " 2>'" + errFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(errFile);
    return r;
}

}  // namespace headless_run
