// "A busy run frame": one whole frame of a busy run (speed level 4, the
// player jumping and double-jumping every second) in a real GLES context on
// the headless software renderer, and how its time splits:
//   update_us   the scheduler pass (run update, node updates, actions) and
//               the autorelease pool: the frame minus the renderer's part
//   visit_us    walking the tree and queueing quads
//   batch_us    grouping the queue into draw calls
//   game_us     the game's own CPU: update + visit + batching
//   submit_us   uploading vertices and issuing the draws (driver)
//   flush_us    the present: glFlush and the swap, where the software
//               rasteriser does the frame's pixels (driver)
//   draw_calls  per frame
// Deaths lead into the next run off the clock.
//
//   taskset -c 3 build/<folder>/bench/bench_run_frame
#include "RunBenchSupport.h"

#include <chrono>

#include "frost/render/GlRenderer.h"
#include "frost/render/SdlBackend.h"

namespace {

using runbench::BusyRun;
using Clock = std::chrono::steady_clock;

struct Game {
    frost::SdlBackend backend{frost::SdlBackend::Mode::HEADLESS};
    BusyRun run;
    bool ok = false;
    std::string why;
    Game() { ok = run.boot(backend, why); }
};

Game& game() {
    static Game* booted = new Game();  // lives to the end of the process
    return *booted;
}

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_BusyRunFrame(benchmark::State& state) {
    Game& g = game();
    if (!g.ok || !g.backend.renderer()) {
        state.SkipWithError(g.ok ? "no GL renderer" : g.why.c_str());
        return;
    }
    const frost::GlRenderer& renderer = *g.backend.renderer();
    long frame = 0;
    long restarts = 0;
    double update = 0, visit = 0, batch = 0, submit = 0, flush = 0, draws = 0, quads = 0;
    long measured = 0;
    for (auto _ : state) {
        g.run.tap(frame++);
        const Clock::time_point start = Clock::now();
        BusyRun::fullFrame();
        const double whole = microsecondsSince(start);
        const Clock::time_point presentStart = Clock::now();
        g.backend.present();
        flush += microsecondsSince(presentStart);
        const frost::FrameStats& stats = renderer.lastFrameStats();
        const double rendererPart = (stats.visitMs + stats.batchingMs + stats.glMs) * 1000.0;
        update += whole - rendererPart;
        visit += stats.visitMs * 1000.0;
        batch += stats.batchingMs * 1000.0;
        submit += stats.glMs * 1000.0;
        draws += static_cast<double>(stats.drawCalls);
        quads += static_cast<double>(stats.quads);
        ++measured;
        if (g.run.running()) continue;
        state.PauseTiming();
        ++restarts;
        if (!g.run.restart()) state.SkipWithError("the next run never got under way");
        state.ResumeTiming();
    }
    if (measured == 0) return;
    const double n = static_cast<double>(measured);
    state.counters["update_us"] = update / n;
    state.counters["visit_us"] = visit / n;
    state.counters["batch_us"] = batch / n;
    state.counters["game_us"] = (update + visit + batch) / n;
    state.counters["submit_us"] = submit / n;
    state.counters["flush_us"] = flush / n;
    state.counters["draw_calls"] = draws / n;
    state.counters["quads"] = quads / n;
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_BusyRunFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
