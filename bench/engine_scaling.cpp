// How the engine's per-frame structures scale with the number of nodes:
//   BM_AddActions/N            N nodes each get one action (the adds alone)
//   BM_DestroyNodesWithUpdate/N N running nodes with a per-frame update, the
//                               children of one layer, are destroyed with it
//                               when it leaves the scene
//   BM_FrameNodesUpdateAction/N one frame (scheduler pass and tree visit,
//                               no renderer) of N nodes each with an update
//                               and a repeating action
// Each prints ns_per_node (seconds per node, shown with an SI suffix: 136n): a flat figure across
// N = 1k, 4k, 16k means linear scaling.
//
//   taskset -c 5 build/<folder>/bench/bench_engine_scaling --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/action/ActionManager.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/core/action/RotateBy.h"

namespace {

using frost::Node;

constexpr float FRAME = 1.0f / 60;

class Ticking : public Node {
public:
    static Ticking* create() { return frost::autoreleased(new Ticking()); }
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0;
};

// A fresh running scene whose one child holds N nodes (each ticking when
// asked); returns that child.
Node* freshScene(long count, bool withUpdate, bool withAction) {
    frost::SceneRunner* runner = frost::SceneRunner::instance();
    runner->purge();
    frost::Scene* root = frost::Scene::create();
    runner->runFirstScene(root);
    runner->runFrame(FRAME);
    Node* scene = Node::create();
    root->addChild(scene);
    for (long i = 0; i < count; ++i) {
        Ticking* node = Ticking::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 360));
        scene->addChild(node);
        if (withUpdate) node->enableUpdate();
        if (withAction) node->runAction(frost::RepeatForever::create(frost::RotateBy::create(1.0f, 360.0f)));
    }
    frost::AutoreleasePool::current().drain();
    return scene;
}

void BM_AddActions(benchmark::State& state) {
    const long count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Node* scene = freshScene(count, false, false);
        std::vector<frost::Action*> actions;
        actions.reserve(static_cast<size_t>(count));
        for (long i = 0; i < count; ++i) {
            frost::Action* action = frost::RepeatForever::create(frost::RotateBy::create(1.0f, 360.0f));
            action->retain();
            actions.push_back(action);
        }
        state.ResumeTiming();
        size_t i = 0;
        for (Node* child : scene->children()) child->runAction(actions[i++]);
        state.PauseTiming();
        for (frost::Action* action : actions) action->release();
        frost::SceneRunner::instance()->purge();
        state.ResumeTiming();
    }
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_DestroyNodesWithUpdate(benchmark::State& state) {
    const long count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Node* layer = freshScene(count, true, false);
        state.ResumeTiming();
        layer->removeFromParent();
        state.PauseTiming();
        frost::SceneRunner::instance()->purge();
        state.ResumeTiming();
    }
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_FrameNodesUpdateAction(benchmark::State& state) {
    const long count = state.range(0);
    freshScene(count, true, true);
    frost::SceneRunner* runner = frost::SceneRunner::instance();
    for (int warm = 0; warm < 3; ++warm) runner->runFrame(FRAME);
    for (auto _ : state) runner->runFrame(FRAME);
    runner->purge();
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_AddActions)->RangeMultiplier(4)->Range(1024, 16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyNodesWithUpdate)->RangeMultiplier(4)->Range(1024, 16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameNodesUpdateAction)->RangeMultiplier(4)->Range(1024, 16384)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
