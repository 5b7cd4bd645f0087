// The battle against the clock, in the off-screen window with the game's files.
// * level_sim_speed: a whole level simulated as a headless run does it (frames of 1/45 s, nothing
//   drawn), from the start tap until the level ends, with a tower on every place when the tower
//   kinds are there and health enough for every wave to come: game seconds per real second.
// * battle_frame_300_creeps: one battle frame (the board's update, the actions and the drawing)
//   with 300 creeps on the field, as a share of the 1/45 s frame budget.
// * battle_update_300_creeps: the same frame without the drawing, in microseconds: the game's own
//   share of it (the rest is the renderer's, which off screen is the software rasteriser).
// * battle_frame_300_creeps_40_towers: the same frame with 40 towers of every kind firing at them.
// Besides the benchmarks' own report it prints "ratio level_sim_speed VALUE",
// "ratio battle_frame_300_creeps VALUE", "ratio battle_frame_300_creeps_40_towers VALUE" and
// "figure battle_update_300_creeps VALUE us".

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "BattleRun.h"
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
#include "support/DesignScale.h"
#include "support/ScoreCounter.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.f / 45;
// A level without a tutorial, with ground and air routes.
constexpr int kLevel = 3;
constexpr int kCreeps = 300;
const char* const kLevelBenchmark = "WholeLevelHeadless";
const char* const kFrameBenchmark = "BattleFrame300Creeps";
const char* const kUpdateBenchmark = "BattleUpdate300Creeps";
const char* const kTowersBenchmark = "BattleFrame300Creeps40Towers";
constexpr int kTowers = 40;

bool g_windowOpen = false;
double g_gameSeconds = 0, g_realSeconds = 0;

// A new battle of the level over an empty scene, started by a tap, with plenty of health.
GameGS* startBattle(bool towers) {
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(Scene::create());
    GameGS* battle = GameGS::startLevel(kLevel);
    director->stepFrame(kFrame);
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, 1, Vec2(5, 5));
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, Vec2(5, 5));
    ScoreCounter::shared()->setMoney(kScoreHealth, 100000, false);
    if (!towers) return battle;

    ScoreCounter::shared()->setMoney(kScoreMoney, 100000, false);
    const std::vector<std::string> kinds = {kTowerAckAck, kTowerFlaregun};
    std::vector<Point> places;
    for (Towerplace* place : battle->getTowerPlaces()) places.push_back(place->getPosition());
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string& kind = kinds[i % kinds.size()];
        if (!mlFactory::shared()->isRegistered(kind)) continue;
        battle->markTowerPlaceOnLocation(places[i]);
        battle->getGameBoard()->createTower(kind);
    }
    return battle;
}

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
        GameGS* battle = startBattle(true);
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

// The level's battle with 300 creeps of both layers spread along its routes (one released a frame),
// none of which can die. The fastest of them (90 units a second) is still on the field when the
// measured frames end.
GameGS* battleWith300Creeps() {
    Director* director = Director::getInstance();
    director->setDrawEnabled(false);
    GameGS* battle = startBattle(false);
    GameBoard* board = battle->getGameBoard();
    // Only these creeps: the level's own waves wait.
    WaveGenerator::shared()->pause();
    const std::vector<std::string> kinds = {kCreepInfantrySecond, kCreepCar0,  kCreepTank0,       kCreepRotorplane0,
                                            kCreepMarine,         kCreepBeret, kCreepTank,        kCreepRotorplane1,
                                            kCreepInfantrySecond, kCreepTank2, kCreepRotorplane2, kCreepTank1};
    while (board->getCreeps().size() < size_t(kCreeps)) {
        mlCreep* creep = board->createCreep(kinds[board->getCreeps().size() % kinds.size()], RouteSubType::random, -1);
        creep->setHealthTotal(1e9f);
        creep->setHealthCurrent(1e9f);
        director->stepFrame(kFrame);
    }
    return battle;
}

void battleFrames(benchmark::State& state, bool draw) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    GameBoard* board = battleWith300Creeps()->getGameBoard();
    director->setDrawEnabled(draw);
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["creeps"] = double(board->getCreeps().size());
    if (draw) state.counters["batches"] = double(director->getRenderer()->getBatchCount());
    if (board->getCreeps().size() != size_t(kCreeps)) state.SkipWithError("creeps left the field");
    director->reset();
    director->setDrawEnabled(false);
}

void BattleFrame300Creeps(benchmark::State& state) { battleFrames(state, true); }

// The 300 creeps with 40 towers of the six kinds on a grid of extra places across the field.
void BattleFrame300Creeps40Towers(benchmark::State& state) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    GameGS* battle = battleWith300Creeps();
    GameBoard* board = battle->getGameBoard();
    ScoreCounter::shared()->setMoney(kScoreMoney, 1000000, false);
    const std::vector<std::string> kinds = {kTowerAckAck, kTowerFlaregun, kTowerFiregun,
                                            kTowerTesla,  kTowerLaser,    kTowerNitrogen};
    for (int i = 0; int(board->getTowers().size()) < kTowers && i < 80; ++i) {
        const Point at(60.f + float(i % 10) * 100.f, 60.f + float(i / 10) * 90.f);
        if (!battle->addTowerPlace(at)) continue;
        battle->markTowerPlaceOnLocation(at);
        board->createTower(kinds[size_t(i) % kinds.size()]);
    }
    director->setDrawEnabled(true);
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["creeps"] = double(board->getCreeps().size());
    state.counters["towers"] = double(board->getTowers().size());
    if (int(board->getTowers().size()) < kTowers) state.SkipWithError("fewer towers than asked");
    director->reset();
    director->setDrawEnabled(false);
}
void BattleUpdate300Creeps(benchmark::State& state) { battleFrames(state, false); }

}  // namespace

BENCHMARK(WholeLevelHeadless)->Name(kLevelBenchmark)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BattleFrame300Creeps)->Name(kFrameBenchmark)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(3);
BENCHMARK(BattleFrame300Creeps40Towers)->Name(kTowersBenchmark)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(3);
BENCHMARK(BattleUpdate300Creeps)->Name(kUpdateBenchmark)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(3);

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
    BattleRun::loadSheets();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Director::getInstance()->reset();
    Audio::getInstance()->close();
    app->closeWindow();

    bool ok = true;
    if (g_realSeconds > 0) std::printf("ratio level_sim_speed %.1f\n", g_gameSeconds / g_realSeconds);
    else ok = false;
    const double frame = reporter.secondsPerIteration(kFrameBenchmark);
    if (frame >= 0) std::printf("ratio battle_frame_300_creeps %.3f\n", frame / kFrame);
    else ok = false;
    const double towers = reporter.secondsPerIteration(kTowersBenchmark);
    if (towers >= 0) std::printf("ratio battle_frame_300_creeps_40_towers %.3f\n", towers / kFrame);
    else ok = false;
    const double update = reporter.secondsPerIteration(kUpdateBenchmark);
    if (update >= 0) std::printf("figure battle_update_300_creeps %.1f us\n", update * 1e6);
    else ok = false;
    std::fflush(stdout);
    return ok ? 0 : 1;
}
