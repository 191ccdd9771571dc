// The program: reads the command line, checks what the game needs, picks the
// windowed or the headless back end and runs the frame loop.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "ads/house_adverts.h"
#include "catalogue/catalogue.h"
#include "platform/assets.h"
#include "platform/headless/dump.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/scripted_adverts.h"
#include "platform/headless/script.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ttf_fonts.h"
#include "platform/world.h"
#include "screens.h"

#ifndef ZV_VERSION
#define ZV_VERSION "0"
#endif
#ifndef ZV_DEFAULT_ASSET_DIR
#define ZV_DEFAULT_ASSET_DIR ""
#endif
#ifndef ZV_STORE_URL
#define ZV_STORE_URL ""
#endif

namespace {

// CLI11 writes straight into these fields, so each initial value is also the default of an option
// that is left out. seed_given is the exception: main fills it after parsing.
struct Options {
    std::uint64_t seed = 0;
    bool seed_given = false;
    std::string catalogue;
    std::string data_dir;
    std::string asset_dir;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    bool no_ads = false;
    bool ads_fail_loads = false, ads_fail_shows = false;
    std::int64_t frames = 0;  // 0: until the game ends
    std::string script;
    std::string dump;
    std::string screenshot_dir = ".";
    std::string start;
    int display_w = 1280, display_h = 720;  // what the headless display reports
};

// Decides whether tell() also opens a message box. It is false while the options and assets are
// checked, so those errors reach stderr alone; main sets it before reporting a bad catalogue and
// before opening the window.
bool windowed_ui = false;

// One clear message: on stderr, and in a message box when there is a window to own it.
void tell(const std::string& message) {
    std::cerr << "zvonkoved: " << message << "\n";
    if (windowed_ui)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Звонковед", message.c_str(), nullptr);
}

// The first match wins: the option, the environment variable, an assets folder beside the program,
// then the path built in. Only the folder beside the program is tested here, by its sprites.json;
// the others are returned as given and a wrong one shows up when the assets load.
std::string find_asset_dir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("ZV_ASSET_DIR"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        // SDL hands over ownership of this string, so it is freed once its text has been copied
        // into beside.
        SDL_free(base);
        if (std::filesystem::exists(beside + "/sprites.json")) return beside;
    }
    return ZV_DEFAULT_ASSET_DIR;
}

// The working directory when it holds a catalogue, else the demo catalogue
// built beside the program.
std::string find_catalogue(const std::string& given) {
    if (!given.empty()) return given;
    // With an error code is_directory answers false on failure instead of throwing, so an
    // unreadable folder simply counts as absent.
    std::error_code ec;
    // The result is the folder that contains data, not data itself, hence the dot here and the
    // test of beside + "/data" below.
    if (std::filesystem::is_directory("data", ec)) return ".";
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "catalogue";
        SDL_free(base);
        if (std::filesystem::is_directory(beside + "/data", ec)) return beside;
    }
    return ".";
}

std::string find_data_dir(const std::string& given) {
    if (!given.empty()) return given;
    // SDL creates the per-user folder if it can and returns null if it cannot; the working
    // directory then takes its place.
    if (char* pref = SDL_GetPrefPath("zvonkoved", "zvonkoved")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    return ".";
}

// Mixes two clocks, so that neither a steady clock that restarts with the machine nor a wall clock
// that is set back gives the seed alone.
std::uint64_t clock_seed() {
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// Returns false, leaving out untouched, when the file cannot be opened. An empty file is a success
// that yields an empty string.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

zv::WorldConfig make_config(const Options& o) {
    zv::WorldConfig config;
    if (o.seed_given) {
        // The same seed replays the same games, restart after restart.
        auto counter = std::make_shared<std::uint64_t>(0);
        // Copied out of the options so that the closure holds its own value and does not depend on
        // how long o lives.
        const std::uint64_t base = o.seed;
        // Copies of this function share one counter through the pointer, so they draw from a
        // single sequence: with --seed 7 the calls return 7, 8, 9 and so on.
        config.seed_source = [counter, base] { return base + (*counter)++; };
    } else {
        config.seed_source = clock_seed;
    }
    config.data_dir = find_data_dir(o.data_dir);
    config.catalogue_root = find_catalogue(o.catalogue);
    config.store_url = ZV_STORE_URL;
    config.start = o.start;
    config.log_sink = [](const std::string& line) { std::cerr << line << "\n"; };
    return config;
}

// Runs the loop. The pacing function is called before each frame (the window
// waits for the next 1/60 s; headless runs flat out). --frames counts shown
// frames: while an advert covers the game its frames stand still, and a run
// that is told to end must end even if nobody closes the advert.
int run(zv::World& world, const Options& o, zv::RecordingAudio& audio,
        zv::RecordingCanvas& canvas, const std::function<void()>& before_frame,
        const std::function<void(std::int64_t)>& screenshot) {
    // The script is read and parsed before world.start(), so a bad one ends the run with code 2
    // before any game has begun.
    std::vector<zv::ScriptStep> steps;
    if (!o.script.empty()) {
        std::string text, error;
        if (!read_file(o.script, text)) {
            tell("cannot read the script " + o.script);
            return 2;
        }
        if (!zv::parse_script(text, steps, &error)) {
            tell(o.script + ": " + error);
            return 2;
        }
    }
    std::ofstream dump_out;
    if (!o.dump.empty()) {
        dump_out.open(o.dump, std::ios::binary | std::ios::trunc);
        if (!dump_out) {
            tell("cannot write the dump file " + o.dump);
            return 2;
        }
    }
    zv::Dumper dumper(world, audio, canvas);
    // Index of the first script step not yet consumed. It only moves forward, so a step is
    // delivered once even if the game's frame number stands still over several turns of the loop.
    // The steps must be in frame order, because the scan stops at the first one that lies ahead.
    std::size_t next = 0;
    world.start();
    for (std::int64_t shown = 0; !world.ended() && (o.frames <= 0 || shown < o.frames); ++shown) {
        if (before_frame) before_frame();
        // The number of the frame that the coming world.step() makes. A press scripted for frame
        // 10 is therefore delivered when world.frame() is 9, and the step to frame 10 already sees
        // its effect.
        const std::int64_t f = world.frame() + 1;
        // Screenshots and dumps wait here until all presses of the frame are delivered, whatever
        // their order in the script. The pointers stay valid because steps is not changed during
        // the loop.
        std::vector<const zv::ScriptStep*> after;
        for (; next < steps.size() && steps[next].frame <= f; ++next) {
            const zv::ScriptStep& s = steps[next];
            if (s.frame < f) continue;  // a step for a frame already gone
            if (s.kind == zv::ScriptStep::press) world.press(s.x, s.y);
            else if (s.kind == zv::ScriptStep::back) world.back();
            else after.push_back(&s);
        }
        // A screenshot is requested ahead of the step whose number it carries, while a dump is
        // taken after the step because it reads the resulting state.
        for (const zv::ScriptStep* s : after)
            if (s->kind == zv::ScriptStep::screenshot && screenshot) screenshot(f);
        world.step();
        for (const zv::ScriptStep* s : after)
            if (s->kind == zv::ScriptStep::dump && dump_out) dump_out << dumper.dump().dump() << "\n";
        if (!dump_out) audio.take_played();  // nobody reads them: keep memory flat
    }
    return 0;
}

}  // namespace

// Checks run from cheap to costly: options, assets, catalogue, then the back end. The exit code is
// 2 for unusable options, scripts or dump paths, and 1 when the assets, the catalogue or the
// window fail; CLI11 supplies its own codes for parse errors.
int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Звонковед: a television-style music quiz"};
    app.set_version_flag("--version", std::string("zvonkoved ") + ZV_VERSION);
    app.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)");
    app.add_option("--catalogue", o.catalogue, "Folder that holds the catalogue's data/ folder");
    app.add_option("--data-dir", o.data_dir, "Folder for the settings file (default: the user's)");
    app.add_option("--assets", o.asset_dir, "Folder of the built assets")->check(CLI::ExistingDirectory);
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_flag("--mute", o.mute, "Play no sound");
    app.add_flag("--headless", o.headless, "Run without a window, for tests and tools");
    app.add_flag("--no-ads", o.no_ads, "Show no adverts");
    app.add_flag("--ads-fail-loads", o.ads_fail_loads, "Adverts: every load fails (for testing)");
    app.add_flag("--ads-fail-shows", o.ads_fail_shows, "Adverts: every show fails (for testing)");
    app.add_option("--frames", o.frames, "Stop after this many frames");
    app.add_option("--script", o.script, "Input script (see README)")->check(CLI::ExistingFile);
    app.add_option("--dump", o.dump, "Write a JSON line per dump step to this file");
    app.add_option("--screenshot-dir", o.screenshot_dir, "Where screenshot steps write PNGs");
    app.add_option("--start", o.start,
                   "Developer's shortcut past the menu: single, duel, or results (the end of a game)")
        ->check(CLI::IsMember({"single", "duel", "results"}));
    app.add_option("--display", o.display_w, "Headless: the display width to report");
    app.add_option("--display-height", o.display_h, "Headless: the display height to report");
    // This macro contains a return: parse errors, --help and --version all leave main here.
    CLI11_PARSE(app, argc, argv);
    // Asks whether the option was present instead of looking at the value, since 0 is a seed one
    // may well ask for.
    o.seed_given = app.count("--seed") > 0;
    if (o.headless && o.frames <= 0 && o.script.empty()) {
        tell("--headless needs --frames N (or a script) so that it ends");
        return 2;
    }

    // Declared before the fonts, canvases and world that are built on it: locals are destroyed in
    // reverse order, so the assets outlive their users.
    zv::Assets assets;
    std::string error;
    const std::string asset_dir = find_asset_dir(o.asset_dir);
    if (!assets.load(asset_dir, &error)) {
        tell(error + ". Build the game first (./play builds everything), or pass --assets DIR.");
        return 1;
    }
    if (auto missing = assets.missing_files(); !missing.empty()) {
        std::string list;
        // Names at most eight files to keep the message box readable; with 11 missing the text
        // lists 8 and ends with "and 3 more".
        for (std::size_t i = 0; i < missing.size() && i < 8; ++i) list += "\n  " + missing[i];
        if (missing.size() > 8) list += "\n  ... and " + std::to_string(missing.size() - 8) + " more";
        tell("these assets are missing:" + list + "\nRebuild them with ./play or cmake --build build.");
        return 1;
    }

    zv::WorldConfig config = make_config(o);
    // An empty string means the catalogue passed. The check comes before config is moved into the
    // world, after which its fields must not be read.
    if (std::string fault = zv::check_catalogue(config.catalogue_root); !fault.empty()) {
        windowed_ui = !o.headless;
        tell(fault);
        return 1;
    }
    zv::TtfFonts fonts(assets);

    if (o.headless) {
        // Recorders with nothing behind them. The windowed branch gives the same two types a real
        // canvas and real audio to wrap, which lets run() serve both back ends.
        zv::RecordingCanvas canvas(fonts);
        zv::RecordingAudio audio;
        zv::HeadlessDisplay display({o.display_w, o.display_h});
        zv::RecordingLinkOpener links;
        // Headless adverts are recorded, never drawn: loads are ready a
        // moment later and a show opens and closes at once.
        zv::ScriptedAdverts adverts;
        adverts.fail_loads = o.ads_fail_loads;
        adverts.fail_shows = o.ads_fail_shows;
        // The world receives plain pointers, so everything named here is declared earlier and is
        // destroyed after it. A null advert service stands for --no-ads.
        zv::World world({&canvas, &audio, &display, &links, &assets, o.no_ads ? nullptr : &adverts},
                        std::move(config));
        zv::install_screens(world);
        // Without a pacing function the loop never waits, and without a screenshot function
        // screenshot steps are passed over.
        return run(world, o, audio, canvas, nullptr, nullptr);
    }

    windowed_ui = true;
    // SDL reads this hint when its video part starts, so it has to be set before the window opens.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    zv::SdlWindow window;
    // The icon is optional: without such a sprite an empty path is passed.
    if (!window.open(o.fullscreen, assets.sprite("icon") ? assets.path(assets.sprite("icon")->file) : "",
                     &error)) {
        tell(error);
        return 1;
    }
    zv::SdlCanvas sdl_canvas(window.renderer(), assets, fonts, window);
    zv::SdlAudio sdl_audio(assets, o.mute);
    if (sdl_audio.silent()) std::cerr << "zvonkoved: " << sdl_audio.silence_reason() << "; the game runs silent\n";
    zv::RecordingCanvas canvas(fonts, &sdl_canvas);
    zv::RecordingAudio audio(&sdl_audio);
    // Play gets the house advert. A scripted run keeps the recorded service
    // of the headless runner: its steps are counted in game frames, and an
    // advert that covered the game would take its presses and stall it.
    zv::HouseAdverts::Options ad_options;
    ad_options.fail_loads = o.ads_fail_loads;
    ad_options.fail_shows = o.ads_fail_shows;
    zv::HouseAdverts house_adverts(assets, ad_options);
    zv::ScriptedAdverts scripted_adverts;
    scripted_adverts.fail_loads = o.ads_fail_loads;
    scripted_adverts.fail_shows = o.ads_fail_shows;
    zv::AdvertService* adverts = nullptr;
    // The cast gives both branches of the conditional a common pointer type; the two services are
    // otherwise unrelated classes to the compiler.
    if (!o.no_ads) adverts = o.script.empty() ? static_cast<zv::AdvertService*>(&house_adverts)
                                               : &scripted_adverts;
    // The window is passed twice, once as the display and once as the opener of links.
    zv::World world({&canvas, &audio, &window, &window, &assets, adverts}, std::move(config));
    zv::install_screens(world);

    using clock = std::chrono::steady_clock;
    // Integer division gives 16,666,666 ns, a hair under 1/60 s.
    const auto frame_time = std::chrono::nanoseconds(1'000'000'000 / 60);
    auto next_frame = clock::now();
    auto pace = [&] {
        // Window events are handled before the wait and the step, so a press made since the last
        // frame counts in this one.
        window.pump(world);
        // A fixed step keeps the game's time in frames whatever the monitor does.
        next_frame += frame_time;
        // The deadline advances from the previous deadline, not from now, so a frame that ends 2
        // ms late makes the next wait 2 ms shorter. Lags up to ten frames, about 167 ms, are
        // caught up without sleeping; beyond that the deadline restarts from now.
        const auto now = clock::now();
        if (next_frame > now) std::this_thread::sleep_until(next_frame);
        else if (now - next_frame > 10 * frame_time) next_frame = now;  // we fell behind: do not race
    };
    auto shoot = [&](std::int64_t f) {
        sdl_canvas.request_screenshot(
            (std::filesystem::path(o.screenshot_dir) / ("frame-" + std::to_string(f) + ".png")).string());
    };
    const int rc = run(world, o, audio, canvas, pace, shoot);
    // Silences playback while the players and the assets they use still exist.
    audio.stop_all();
    return rc;
}
