// The per-frame cost of particle systems: 20 fires of 100 particles each in a running scene, updated
// and drawn into the off-screen window every frame (the whole frame: update, drawing, present).
// Besides the benchmark's own report it prints "figure particles_20x100_per_frame VALUE us":
// microseconds per frame.

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "platform/ParticleFire.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"

using namespace platform;

namespace {

constexpr int kSystems = 20;
constexpr int kParticles = 100;
constexpr float kFrame = 1.f / 45;
const char* const kBenchmarkName = "ParticlesStepAndDrawFrame";

bool g_windowOpen = false;

void ParticlesStepAndDrawFrame(benchmark::State& state) {
    if (!g_windowOpen) {
        state.SkipWithError("no off-screen window");
        return;
    }
    Director* director = Director::getInstance();
    director->reset();
    director->setDrawEnabled(true);
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    // The game's flame picture when its sheet is there, else the systems' own soft dot.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("plist/creep.plist");
    SpriteFrame* flame = frames->getSpriteFrameByName("fire.png");

    int particles = 0;
    std::vector<ParticleFire*> fires;
    for (int i = 0; i < kSystems; ++i) {
        ParticleFire* fire = ParticleFire::createWithTotalParticles(kParticles);
        fire->setRandomSeed(uint64_t(i + 1));
        if (flame) fire->setSpriteFrame(flame);
        fire->setPosition(120.f + float(i % 5) * 280.f, 120.f + float(i / 5) * 170.f);
        scene->addChild(fire);
        fires.push_back(fire);
    }
    // Two seconds: every system is full and as many die as are born each frame.
    for (int i = 0; i < 90; ++i) director->stepFrame(kFrame);

    for (auto _ : state) director->stepFrame(kFrame);

    for (ParticleFire* fire : fires) particles += fire->getParticleCount();
    state.counters["particles"] = particles;
    state.counters["batches"] = director->getRenderer()->getBatchCount();
    state.counters["sheet_picture"] = flame ? 1 : 0;
    director->reset();
}

}  // namespace

BENCHMARK(ParticlesStepAndDrawFrame)->Name(kBenchmarkName)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Options options;
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    options.dataDir = std::string(P_tmpdir) + "/isle-particles-bench";   // never the player's settings
    Application* app = Application::getInstance();
    app->setupServices(options);
    g_windowOpen = app->openWindow();
    if (!g_windowOpen) std::fprintf(stderr, "particles_bench: cannot open the off-screen window\n");

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Director::getInstance()->reset();
    app->closeWindow();
    const double seconds = reporter.secondsPerIteration(kBenchmarkName);
    if (seconds >= 0.0) std::printf("figure particles_20x100_per_frame %.1f us\n", seconds * 1e6);
    std::fflush(stdout);
    return seconds >= 0.0 ? 0 : 1;
}
