/*
 * Times copying a RefVector of 16 and of 256 objects, each copy's destruction included.
 */
#include <benchmark/benchmark.h>

#include "frost/base/Object.h"
#include "frost/base/RefVector.h"

namespace {
struct Thing : frost::Object {};

void BM_RefVectorSnapshot(benchmark::State& state) {
    frost::RefVector<Thing*> list;
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = new Thing;
        list.push(t);
        // Gives up the reference from new, leaving the list to keep the object alive.
        t->release();
    }
    for (auto _ : state) {
        frost::RefVector<Thing*> copy = list;
        benchmark::DoNotOptimize(copy.size());
    }
}
BENCHMARK(BM_RefVectorSnapshot)->Arg(16)->Arg(256);
}  // namespace

BENCHMARK_MAIN();
