// Start-up and memory.
// * startup_to_menu_ms: from starting the game's program (headless, with fresh settings of its own)
//   to the main menu's first drawn frame, which the program reports in its verbose log as it is
//   drawn; the median of several starts.
// * rss_all_sheets_mb: the resident memory of a process that has opened the off-screen window and
//   loaded every sprite sheet of the game and the map's large pictures at full size, as the
//   loading screen leaves them.
// Prints "figure startup_to_menu_ms VALUE ms" and "figure rss_all_sheets_mb VALUE MB".

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "platform/TextureCache.h"
#include "scenes/MainGS.h"
#include "support/DesignScale.h"

extern char** environ;

namespace {

constexpr int kStarts = 7;
// What the program writes to its log once the first frame is drawn.
const char* const kDrawnLine = "The frame for the screenshot is drawn";

// Milliseconds from starting the program to its report of the drawn menu; negative on failure.
double startToMenu(const std::string& dataDir) {
    const std::string shot = dataDir + "/menu.png";
    std::vector<std::string> args = {ISLE_GAME_PROGRAM, "--headless", "--frames", "1", "--verbose",
                                     "--screenshot", shot, "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int log[2];
    if (pipe(log) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, log[0]);

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(log[1]);
    if (spawned != 0) {
        close(log[0]);
        return -1;
    }

    double ms = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; ms < 0 && (n = read(log[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, size_t(n));
        if (text.find(kDrawnLine) != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    // The rest of the log, so that the program never waits on a full pipe.
    while (read(log[0], buffer, sizeof buffer) > 0) {}
    close(log[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: the game failed:\n%s\n", text.c_str());
        return -1;
    }
    return ms;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

}  // namespace

int main() {
    bool ok = true;
    const std::string dataDir = std::string(P_tmpdir) + "/isle-startup-bench-" + std::to_string(getpid());
    std::vector<double> starts;
    for (int i = 0; i < kStarts; ++i) {
        // A first start every time: no stored settings.
        std::system(("rm -rf '" + dataDir + "' && mkdir -p '" + dataDir + "'").c_str());
        const double ms = startToMenu(dataDir);
        if (ms < 0) {
            ok = false;
            break;
        }
        starts.push_back(ms);
        std::printf("start %d: %.1f ms\n", i + 1, ms);
    }
    std::system(("rm -rf '" + dataDir + "'").c_str());
    if (ok) {
        std::sort(starts.begin(), starts.end());
        std::printf("figure startup_to_menu_ms %.0f ms\n", starts[starts.size() / 2]);
    }

    platform::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    platform::Application* app = platform::Application::getInstance();
    app->setupServices(options);
    if (!app->openWindow()) {
        std::fprintf(stderr, "startup_bench: cannot open the off-screen window\n");
        return 1;
    }
    DesignScale = 1.f;
    MainGS::loadSheets();
    for (const std::string& picture : MainGS::resourceTextures())
        if (!platform::TextureCache::getInstance()->addImage(picture)) ok = false;
    const double rss = residentMegabytes();
    if (rss > 0) std::printf("figure rss_all_sheets_mb %.0f MB\n", rss);
    else ok = false;
    std::fflush(stdout);
    platform::Director::getInstance()->reset();
    app->closeWindow();
    std::system(("rm -rf '" + dataDir + "'").c_str());
    return ok ? 0 : 1;
}
