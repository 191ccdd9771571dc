// How long one question takes to load, beside the bare reading of the same
// lines. A load must stay far inside one frame (16.7 ms).
//
// Runs on the demo catalogue when ZV_CATALOGUE names it (./play builds it
// into build/catalogue), else on the small fixture catalogue.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "catalogue/catalogue.h"
#include "platform/text_file.h"
#include "support/fixture_catalogue.h"
#include "support/sim.h"

namespace {

std::string catalogue() {
    if (const char* env = std::getenv("ZV_CATALOGUE"); env && *env) return env;
    return zv::test::shared_catalogue();
}

void load_b_full(benchmark::State& state) {
    zv::test::SimOptions o;
    o.catalogue = catalogue();
    zv::test::Sim sim(o);
    sim.start();
    zv::CandidateSet set;
    int song = 1;
    for (auto _ : state) {
        song = song % 101 + 1;
        set.base_num = song;
        zv::load_b(sim.world(), set, 1 + song % 7, song);
        benchmark::DoNotOptimize(set.tune_name);
    }
    zv::unload_b(sim.world(), set);
}
BENCHMARK(load_b_full)->Unit(benchmark::kMicrosecond);

// The same seven readings from the start of a title file, and nothing else.
void read_seven_lines(benchmark::State& state) {
    const std::string root = catalogue();
    int song = 1;
    std::string line;
    for (auto _ : state) {
        song = song % 101 + 1;
        const std::string path = zv::title_file_path(root, 1 + song % 7);
        for (int i = 0; i < 7; ++i) {
            zv::TextFile f(path);
            for (int n = 0; n < 1 + (song + 13 * i) % 101; ++n) f.read_line(line);
        }
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(read_seven_lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
