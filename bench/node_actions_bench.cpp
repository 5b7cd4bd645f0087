// The per-frame cost of running actions: 10,000 nodes in a running scene, each looping a sequence of
// eased moves, turns and scales, stepped frame by frame without drawing. Besides the benchmark's own
// report it prints "figure node_actions_per_frame VALUE ns": nanoseconds per node per frame.

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.f / 45;
const char* const kBenchmarkName = "NodeActionsStepFrame";

// A loop of about two seconds; the lengths differ a little from node to node so that the ends of
// the children fall on different frames, as with units that started at different times.
Action* makeLoop(int i) {
    const float k = 1.f + 0.03f * float(i % 11);
    return RepeatForever::create(Sequence::create({
        EaseInOut::create(MoveBy::create(0.5f * k, Vec2(40, 10)), 2.f),
        EaseSineInOut::create(RotateBy::create(0.4f * k, 90.f)),
        ScaleTo::create(0.3f * k, 1.4f),
        ScaleTo::create(0.3f * k, 1.f),
        EaseInOut::create(MoveBy::create(0.5f * k, Vec2(-40, -10)), 2.f),
    }));
}

void NodeActionsStepFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(float(i % 100) * 13.f, float(i / 100) * 7.f);
        scene->addChild(node);
        node->runAction(makeLoop(i));
    }
    director->stepFrame(kFrame);   // the first step of every action, and the pool drained

    for (auto _ : state) director->stepFrame(kFrame);

    state.counters["nodes"] = kNodes;
    director->reset();
}

}  // namespace

BENCHMARK(NodeActionsStepFrame)->Name(kBenchmarkName)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double seconds = reporter.secondsPerIteration(kBenchmarkName);
    const double ns = seconds / kNodes * 1e9;
    if (seconds >= 0.0) std::printf("figure node_actions_per_frame %.1f ns\n", ns);
    std::fflush(stdout);
    return 0;
}
