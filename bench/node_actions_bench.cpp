// The per-frame cost of running actions: 10,000 nodes in a running scene, each looping a sequence of
// eased moves, turns and scales, stepped frame by frame without drawing. Besides the benchmark's own
// report it prints "figure node_actions_per_frame VALUE ns": nanoseconds per node per frame.

#include <benchmark/benchmark.h>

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

// The console report, plus the per-node figure of this program's benchmark.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that piped output stays plain text.
    FigureReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            if (run.run_name.function_name != kBenchmarkName) continue;
            m_nsPerNode.push_back(run.real_accumulated_time / double(run.iterations) / kNodes * 1e9);
        }
    }

    // The median over the repetitions; negative when the benchmark did not run.
    double nsPerNode() const {
        if (m_nsPerNode.empty()) return -1.0;
        std::vector<double> v = m_nsPerNode;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

private:
    std::vector<double> m_nsPerNode;
};

}  // namespace

BENCHMARK(NodeActionsStepFrame)->Name(kBenchmarkName)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ns = reporter.nsPerNode();
    if (ns >= 0.0) std::printf("figure node_actions_per_frame %.1f ns\n", ns);
    std::fflush(stdout);
    return 0;
}
