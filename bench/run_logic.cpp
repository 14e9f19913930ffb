// "Logic only": frames per second of a busy run with no drawing at all. The
// whole game is booted on a backend without GL, played into a run held at
// speed level 4 with the player jumping and double-jumping every second;
// each measured frame is the scheduler's pass at the fixed 1/60 s (the game
// layer's run update with its streaming, collisions and world objects, every
// node's update and action) and the autorelease pool. Deaths lead into the
// next run off the clock.
//
//   taskset -c 3 build/<folder>/bench/bench_run_logic
#include "RunBenchSupport.h"

#include <memory>

#include "frost/core/HeadlessBackend.h"

namespace {

using runbench::BusyRun;

struct Game {
    frost::HeadlessBackend backend;
    BusyRun run;
    bool ok = false;
    std::string why;
    Game() { ok = run.boot(backend, why); }
};

Game& game() {
    static Game* booted = new Game();  // lives to the end of the process
    return *booted;
}

void BM_LogicOnly(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError(g.why.c_str());
        return;
    }
    long frame = 0;
    long restarts = 0;
    double objects = 0;
    for (auto _ : state) {
        g.run.tap(frame++);
        BusyRun::logicFrame();
        if (g.run.running()) continue;
        state.PauseTiming();
        ++restarts;
        if (!g.run.restart()) state.SkipWithError("the next run never got under way");
        state.ResumeTiming();
    }
    if (GameLogic* logic = g.run.logic())
        objects = static_cast<double>(logic->groundTiles.size() + logic->skyTiles.size() + logic->objectTiles.size() +
                                      logic->enemies.size() + logic->items.size() + logic->effects.size());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["objects_at_end"] = objects;
}
BENCHMARK(BM_LogicOnly)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
