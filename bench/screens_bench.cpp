// What one frame (every update and all drawing) of the busiest screens costs,
// headless and through the SDL software renderer at 1280 x 720 on a hidden
// window, beside the floor of each: an empty world's frame, and an SDL frame
// that only clears and presents.
//
// Each scene is played from its start for a stretch of frames, then made
// afresh; only the frames are timed, one by one, so the p99 counter is the
// 99th percentile of single frames. SDL_VIDEODRIVER is set to dummy unless
// the caller chose a driver.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/ttf_fonts.h"
#include "question/controller.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "support/game.h"
#include "support/sim.h"

namespace {

using zv::test::Sim;

// A hidden 1280 x 720 window with the software renderer, as the game draws
// when it has no accelerated driver.
struct SdlTarget {
    SdlTarget() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        // As the game's window sets it before it makes its renderer.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (!window) throw std::runtime_error(SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(SDL_GetError());
        SDL_RenderSetLogicalSize(renderer, 1280, 720);
        std::string error;
        if (!assets.load(zv::test::asset_dir(), &error)) throw std::runtime_error(error);
        fonts = std::make_unique<zv::TtfFonts>(assets);
        canvas = std::make_unique<zv::SdlCanvas>(renderer, assets, *fonts, display);
    }
    static SdlTarget& get() {
        static SdlTarget target;
        return target;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    zv::Assets assets;
    std::unique_ptr<zv::TtfFonts> fonts;
    zv::HeadlessDisplay display;
    std::unique_ptr<zv::SdlCanvas> canvas;
};

// A scene: how to bring a fresh world to it, and how many frames to play on.
struct Scene {
    std::function<void(Sim&)> enter;
    int frames;
};

void pick_first_note(Sim& sim) {
    sim.state().dif = 3;  // the quickest contestants: most buzz-ins and speech
    zv::test::enter_game(sim, 1);
    if (!zv::test::start_next_stage(sim)) throw std::runtime_error("the board never came");
    zv::_cat* board = sim.find<zv::_cat>();
    sim.step_until([&] { return board->x == 0; }, 100);
    sim.press(100, 70);
    sim.step(1);
    sim.press(544 + 90, 70);
    sim.step(1);
}

// The menu with its searchlights, once its controls have slid in.
const Scene kMenu{[](Sim& sim) {
                      sim.start();
                      sim.step(60);
                  },
                  600};
// The studio table from the pick of a note: the board, the flying note with
// its price, the scenery, the melody, the contestants buzzing in and speaking.
const Scene kStudio{pick_first_note, 400};
// The answer panel: the player buzzes in as the melody starts.
const Scene kPanel{[](Sim& sim) {
                       pick_first_note(sim);
                       sim.step_until([&] { return sim.find<zv::_controller>()->ready == 1; }, 300);
                       sim.press(1000, 700);
                       sim.step_until([&] {
                           auto* panel = sim.find<zv::_sp>();
                           return panel && panel->yy >= 0;
                       }, 200);
                   },
                   200};
// The duel board with its eight buttons, from the melody's start.
const Scene kDuel{[](Sim& sim) {
                      sim.start();
                      sim.step(1);
                      sim.state().mp = 1;
                      sim.world().goto_screen(zv::Screen::game);
                      sim.step(1);
                      sim.step_until([&] { return sim.find<zv::_controller>()->ready == 1; }, 300);
                  },
                  600};
// Nothing at all on the screen: what the runtime costs by itself.
const Scene kEmpty{[](Sim& sim) { sim.start(); }, 600};

void record_percentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void play(benchmark::State& state, const Scene& scene, bool sdl, bool game_screens = true) {
    zv::test::SimOptions options;
    options.game_screens = game_screens;
    if (sdl) options.draw_through = SdlTarget::get().canvas.get();
    std::unique_ptr<Sim> sim;
    int left = 0;
    std::vector<double> us;
    double draws = 0;
    for (auto _ : state) {
        if (left == 0) {
            sim.reset();
            sim = std::make_unique<Sim>(options);
            scene.enter(*sim);
            left = scene.frames;
        }
        const auto t0 = std::chrono::steady_clock::now();
        sim->step(1);
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
        draws += double(sim->sprites().size() + sim->texts().size() + sim->shapes().size());
        --left;
    }
    record_percentiles(state, us);
    // How busy the scene is: the drawing calls of an average frame.
    state.counters["draws"] = us.empty() ? 0 : draws / double(us.size());
    if (sdl && !SdlTarget::get().canvas->failures().empty()) {
        const auto& [name, why] = *SdlTarget::get().canvas->failures().begin();
        state.SkipWithError(("the sprite " + name + " cannot be drawn: " + why +
                             " (is ZV_ASSET_DIR the built assets?)").c_str());
    }
}

// Clear and present, and nothing between: the least any SDL frame costs.
void sdl_empty_frame(benchmark::State& state) {
    zv::SdlCanvas& canvas = *SdlTarget::get().canvas;
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        canvas.begin_frame();
        canvas.end_frame();
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    record_percentiles(state, us);
}

#define ZV_SCENE(name, scene, sdl, ...)                                                  \
    void name(benchmark::State& state) { play(state, scene, sdl __VA_OPT__(, ) __VA_ARGS__); } \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0)

ZV_SCENE(headless_empty_frame, kEmpty, false, false);
ZV_SCENE(headless_menu, kMenu, false);
ZV_SCENE(headless_studio, kStudio, false);
ZV_SCENE(headless_panel, kPanel, false);
ZV_SCENE(headless_duel, kDuel, false);
BENCHMARK(sdl_empty_frame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
ZV_SCENE(sdl_menu, kMenu, true);
ZV_SCENE(sdl_studio, kStudio, true);
ZV_SCENE(sdl_panel, kPanel, true);
ZV_SCENE(sdl_duel, kDuel, true);

}  // namespace

BENCHMARK_MAIN();
