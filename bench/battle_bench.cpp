// The battle against the clock, in the off-screen window with the game's files.
// * level_sim_speed: a whole level simulated as a headless run does it (frames of 1/45 s, nothing
//   drawn), from the start tap until the level ends, with a tower on every place when the tower
//   kinds are there and health enough for every wave to come: game seconds per real second.
// * battle_frame_300_creeps: one battle frame (the board's update, the actions and the drawing)
//   with 300 creeps on the field, as a share of the 1/45 s frame budget.
// * battle_update_300_creeps: the same frame without the drawing, in microseconds: the game's own
//   share of it (the rest is the renderer's, which off screen is the software rasteriser).
// * battle_frame_300_creeps_40_towers: the same frame with 40 towers of every kind firing at them;
//   battle_frame_1000_creeps_40_towers and battle_frame_3000_creeps_100_towers the same scene
//   crowded, each as a share of the budget.
// * battle_update_300_creeps_40_towers, battle_update_1000_creeps_40_towers and
//   battle_update_3000_creeps_100_towers: those three frames without the drawing, in microseconds.
// * battle_update_3000_vs_300_creeps: how the board's update alone grows with the field: 3,000
//   creeps against 300, with 40 towers each; 10 is linear.
// Besides the benchmarks' own report it prints "ratio level_sim_speed VALUE", one "ratio NAME
// VALUE" line for each frame share and the growth, and a "figure NAME VALUE us" line for each
// frame without drawing.

#include <benchmark/benchmark.h>

#include "BattleScenes.h"
#include "MedianReporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "game/GameBoard.h"
#include "game/mlCreep.h"
#include "game/WaveGenerator.h"
#include "game/mlFactory.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "support/DesignScale.h"
#include "support/ScoreCounter.h"

using namespace platform;

namespace {

constexpr float kFrame = BattleScenes::kFrame;
const char* const kLevelBenchmark = "WholeLevelHeadless";

bool g_windowOpen = false;
double g_gameSeconds = 0, g_realSeconds = 0;

void WholeLevelHeadless(benchmark::State& state) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    director->setDrawEnabled(false);
    size_t towers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameGS* battle = BattleScenes::startBattle(true);
        towers = battle->getGameBoard()->getTowers().size();
        state.ResumeTiming();

        const auto begin = std::chrono::steady_clock::now();
        // Ten game hours at most: a level that never ends is a failure, not a hang.
        for (int frame = 0; frame < 45 * 36000 && !battle->isFinished(); ++frame) director->stepFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        g_realSeconds += std::chrono::duration<double>(end - begin).count();
        g_gameSeconds += battle->getBattleTime();
        if (!battle->isFinished()) state.SkipWithError("the level did not end");
    }
    state.counters["towers"] = double(towers);
    state.counters["game_seconds"] = g_gameSeconds / double(state.iterations());
    director->reset();
}

// Frames of the battle with `creeps` creeps and `towers` towers, drawn or not, each a whole step of
// the director.
void battleFrames(benchmark::State& state, int creeps, int towers, bool draw) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    GameGS* battle = BattleScenes::battleWithCreeps(creeps);
    GameBoard* board = battle->getGameBoard();
    BattleScenes::addTowers(battle, towers);
    director->setDrawEnabled(draw);
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["creeps"] = double(board->getCreeps().size());
    if (towers > 0) state.counters["towers"] = double(board->getTowers().size());
    if (draw) state.counters["batches"] = double(director->getRenderer()->getBatchCount());
    if (board->getCreeps().size() != size_t(creeps)) state.SkipWithError("creeps left the field");
    if (int(board->getTowers().size()) < towers) state.SkipWithError("fewer towers than asked");
    director->reset();
    director->setDrawEnabled(false);
}

// The processor time of this thread: the board runs on one thread, and on a busy machine its wall
// time would mostly measure the wait for a core.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The board's update alone: the battle's own per-frame update is taken off the scheduler and the
// board is stepped here, timed by processor time, before an untimed director step that runs the
// actions and the autorelease drain.
void boardUpdates(benchmark::State& state, int creeps, int towers) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    GameGS* battle = BattleScenes::battleWithCreeps(creeps);
    GameBoard* board = battle->getGameBoard();
    BattleScenes::addTowers(battle, towers);
    battle->unscheduleUpdate();
    for (auto _ : state) {
        const double begin = threadSeconds();
        board->update(kFrame);
        state.SetIterationTime(threadSeconds() - begin);
        director->stepFrame(kFrame);
    }
    state.counters["creeps"] = double(board->getCreeps().size());
    state.counters["towers"] = double(board->getTowers().size());
    if (board->getCreeps().size() != size_t(creeps)) state.SkipWithError("creeps left the field");
    if (int(board->getTowers().size()) < towers) state.SkipWithError("fewer towers than asked");
    director->reset();
}

void BattleFrame300Creeps(benchmark::State& state) { battleFrames(state, 300, 0, true); }
void BattleUpdate300Creeps(benchmark::State& state) { battleFrames(state, 300, 0, false); }
void BattleFrame300Creeps40Towers(benchmark::State& state) { battleFrames(state, 300, 40, true); }
void BattleFrame1000Creeps40Towers(benchmark::State& state) { battleFrames(state, 1000, 40, true); }
void BattleFrame3000Creeps100Towers(benchmark::State& state) { battleFrames(state, 3000, 100, true); }
void BattleUpdate300Creeps40Towers(benchmark::State& state) { battleFrames(state, 300, 40, false); }
void BattleUpdate1000Creeps40Towers(benchmark::State& state) { battleFrames(state, 1000, 40, false); }
void BattleUpdate3000Creeps100Towers(benchmark::State& state) { battleFrames(state, 3000, 100, false); }
void BoardUpdate300Creeps40Towers(benchmark::State& state) { boardUpdates(state, 300, 40); }
void BoardUpdate3000Creeps40Towers(benchmark::State& state) { boardUpdates(state, 3000, 40); }

}  // namespace

BENCHMARK(WholeLevelHeadless)->Name(kLevelBenchmark)->Unit(benchmark::kMillisecond)->Iterations(3);
#define FRAME_BENCHMARK(name, iterations) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Iterations(iterations)->Repetitions(3)
FRAME_BENCHMARK(BattleFrame300Creeps, 150);
FRAME_BENCHMARK(BattleFrame300Creeps40Towers, 150);
FRAME_BENCHMARK(BattleUpdate300Creeps, 150);
FRAME_BENCHMARK(BattleFrame1000Creeps40Towers, 150);
FRAME_BENCHMARK(BattleFrame3000Creeps100Towers, 100);
FRAME_BENCHMARK(BattleUpdate300Creeps40Towers, 150);
FRAME_BENCHMARK(BattleUpdate1000Creeps40Towers, 150);
FRAME_BENCHMARK(BattleUpdate3000Creeps100Towers, 100);
FRAME_BENCHMARK(BoardUpdate300Creeps40Towers, 150)->UseManualTime();
FRAME_BENCHMARK(BoardUpdate3000Creeps40Towers, 150)->UseManualTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Options options;
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    options.dataDir = std::string(P_tmpdir) + "/isle-battle-bench";   // never the player's settings
    Application* app = Application::getInstance();
    app->setupServices(options);
    g_windowOpen = app->openWindow();
    if (!g_windowOpen) std::fprintf(stderr, "battle_bench: cannot open the off-screen window\n");
    // As in a headless run: sounds are played, silently.
    Audio::getInstance()->open();
    DesignScale = 1.f;
    MainGS::loadSheets();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Director::getInstance()->reset();
    Audio::getInstance()->close();
    app->closeWindow();

    bool ok = true;
    if (g_realSeconds > 0) std::printf("ratio level_sim_speed %.1f\n", g_gameSeconds / g_realSeconds);
    else ok = false;
    // A share of the frame budget, a figure or a growth; a benchmark that did not run fails the
    // program.
    auto seconds = [&](const char* name) {
        const double s = reporter.secondsPerIteration(name);
        if (s < 0) ok = false;
        return s;
    };
    // Frames with drawing as shares of the budget, frames without it in microseconds.
    const struct { const char* benchmark; const char* line; bool share; } frames[] = {
        {"BattleFrame300Creeps", "battle_frame_300_creeps", true},
        {"BattleFrame300Creeps40Towers", "battle_frame_300_creeps_40_towers", true},
        {"BattleFrame1000Creeps40Towers", "battle_frame_1000_creeps_40_towers", true},
        {"BattleFrame3000Creeps100Towers", "battle_frame_3000_creeps_100_towers", true},
        {"BattleUpdate300Creeps", "battle_update_300_creeps", false},
        {"BattleUpdate300Creeps40Towers", "battle_update_300_creeps_40_towers", false},
        {"BattleUpdate1000Creeps40Towers", "battle_update_1000_creeps_40_towers", false},
        {"BattleUpdate3000Creeps100Towers", "battle_update_3000_creeps_100_towers", false},
    };
    for (const auto& frame : frames) {
        const double s = seconds(frame.benchmark);
        if (s < 0) continue;
        if (frame.share) std::printf("ratio %s %.3f\n", frame.line, s / kFrame);
        else std::printf("figure %s %.1f us\n", frame.line, s * 1e6);
    }
    const double small = seconds("BoardUpdate300Creeps40Towers");
    const double large = seconds("BoardUpdate3000Creeps40Towers");
    if (small > 0 && large >= 0) std::printf("ratio battle_update_3000_vs_300_creeps %.1f\n", large / small);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
