/*
 * Puts together a World whose backends record or script instead of reaching a real device, and
 * steps it frame by frame for tests. The constructor makes the backends first and hands the World
 * plain pointers to them, so they must outlive it. The order of the members sees to that: the
 * World is destroyed before its backends, and the temporary folder goes last.
 */
#include "support/sim.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>

#include <unistd.h>

#include "screens.h"
#include "support/fixture_catalogue.h"

namespace zv::test {

TempDir::TempDir(const std::string& tag) {
    // The counter separates folders within a process; the process id and the random number
    // separate test programs running side by side.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken rights away from the folder, and without them its contents could not
    // be removed. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string asset_dir() {
    if (const char* env = std::getenv("ZV_ASSET_DIR"); env && *env) return env;
    return "assets";
}

Sim::Sim(SimOptions options) {
    if (options.data_dir.empty()) {
        temp_ = std::make_unique<TempDir>("zv-sim");
        data_dir_ = (temp_->path() / "userdata").string();
        std::filesystem::create_directories(data_dir_);
    } else {
        // A folder given by the caller is neither made nor removed here, so it can outlive one Sim
        // and serve the next.
        data_dir_ = options.data_dir;
    }
    assets_ = std::make_unique<Assets>();
    std::string error;
    if (!assets_->load(asset_dir(), &error)) {
        // Runtime tests work without a manifest; tests of the game's screens
        // will fail on what is missing and say so.
        static bool told = false;
        if (!told) std::cerr << "sim: " << error << "\n";
        told = true;
    }
    fonts_ = std::make_unique<TtfFonts>(*assets_);
    canvas_ = std::make_unique<RecordingCanvas>(*fonts_, options.draw_through);
    audio_ = std::make_unique<RecordingAudio>();
    display_ = std::make_unique<HeadlessDisplay>(options.display);
    links_ = std::make_unique<RecordingLinkOpener>();
    adverts_ = std::make_unique<ScriptedAdverts>();

    WorldConfig config;
    const std::uint64_t seed = options.seed;
    // Shared, because a std::function may be copied and all copies must go on with one count: seed
    // 1 gives 1, 2, 3.
    auto count = std::make_shared<std::uint64_t>(0);
    config.seed_source = [seed, count] { return seed + (*count)++; };
    config.data_dir = data_dir_;
    config.store_url = options.store_url;
    config.catalogue_root = options.catalogue.empty() ? shared_catalogue() : options.catalogue;
    world_ = std::make_unique<World>(
        Backends{canvas_.get(), audio_.get(), display_.get(), links_.get(), assets_.get(),
                 options.adverts ? options.adverts : adverts_.get()},
        std::move(config));
    if (options.game_screens) install_screens(*world_);
}

Sim::~Sim() = default;

void Sim::start() {
    if (started_) return;
    started_ = true;
    world_->start();
}

void Sim::step(int n) {
    start();
    for (int i = 0; i < n; ++i) world_->step();
}

int Sim::step_until(const std::function<bool()>& done, int limit) {
    start();
    // The predicate is first asked after a frame has run, so the result is at least 1 even if it
    // held beforehand.
    for (int i = 1; i <= limit; ++i) {
        world_->step();
        if (done()) return i;
    }
    return -1;
}

std::vector<std::string> Sim::take_sounds() {
    std::vector<std::string> out;
    for (auto& p : audio_->take_played()) out.push_back(p.sound);
    return out;
}

bool Sim::drew_text(const std::string& text) const {
    for (const DrawnText& t : texts())
        if (t.text == text) return true;
    return false;
}

}  // namespace zv::test
