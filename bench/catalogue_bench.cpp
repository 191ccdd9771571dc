// How long one question takes to load, beside the bare reading of the same
// lines of the same file. A load must stay far inside one frame (16.7 ms).
//
// Runs on the demo catalogue when ZV_CATALOGUE names it (bench/run passes
// build/catalogue when it has been built), else on the small fixture
// catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "support/fixture_catalogue.h"
#include "support/sim.h"

namespace {

std::string catalogue() {
    if (const char* env = std::getenv("ZV_CATALOGUE"); env && *env) return env;
    return zv::test::shared_catalogue();
}

// The lines a load reads, drawn from a copy of the world's random source
// the way the load draws them: the right slot, six distractors apart from the
// melody and from each other, then the melody's own line.
std::array<int, 7> lines_of_load(zv::Random rnd, int song, bool duel) {
    rnd.irandom_range(0, duel ? 3 : 5);
    std::array<int, 7> t{};
    for (int i = 0; i < 6; ++i) t[std::size_t(i)] = rnd.irandom_range(1, zv::kSongsPerTheme);
    for (std::size_t i = 0; i < 6; ++i)
        for (;;) {
            bool taken = t[i] == song;
            for (std::size_t j = 0; j < i; ++j) taken |= t[j] == t[i];
            if (!taken) break;
            t[i] = rnd.irandom_range(1, zv::kSongsPerTheme);
        }
    t[6] = song;
    return t;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double p99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// Each load is timed, and beside it the reading of its seven lines from the
// start of the same title file with nothing else: no upper-casing, no cut,
// no stream. Both are reported per load, mean and p99, in microseconds.
void load_b_beside_bare_reading(benchmark::State& state) {
    zv::test::SimOptions o;
    o.catalogue = catalogue();
    zv::test::Sim sim(o);
    sim.start();
    zv::CandidateSet set;
    const std::string root = catalogue();
    std::vector<double> load_us, bare_us;
    std::string line;
    int song = 1;
    for (auto _ : state) {
        song = song % zv::kSongsPerTheme + 1;
        const int theme = 1 + song % zv::kThemes;
        const std::array<int, 7> lines = lines_of_load(sim.world().random(), song, false);
        set.base_num = song;
        auto t0 = std::chrono::steady_clock::now();
        zv::load_b(sim.world(), set, theme, song);
        const double load = seconds_since(t0);
        benchmark::DoNotOptimize(set.tune_name);

        const std::string path = zv::title_file_path(root, theme);
        t0 = std::chrono::steady_clock::now();
        for (int n : lines) {
            zv::TextFile f(path);
            for (int i = 0; i < n; ++i) f.read_line(line);
        }
        const double bare = seconds_since(t0);
        benchmark::DoNotOptimize(line);

        state.SetIterationTime(load);
        load_us.push_back(load * 1e6);
        bare_us.push_back(bare * 1e6);
    }
    zv::unload_b(sim.world(), set);
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / double(v.size());
    };
    state.counters["load_mean_us"] = mean(load_us);
    state.counters["load_p99_us"] = p99(load_us);
    state.counters["bare_mean_us"] = mean(bare_us);
    state.counters["bare_p99_us"] = p99(bare_us);
}
BENCHMARK(load_b_beside_bare_reading)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
