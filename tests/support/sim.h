// A headless world for tests: fixed seed, a temporary data folder, the
// manifest of the built assets, and recorders for what was drawn, played,
// opened and logged. It steps frames and injects presses and the back key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/scripted_adverts.h"
#include "platform/sdl/ttf_fonts.h"
#include "platform/world.h"

namespace zv::test {

// A temporary folder, removed with everything in it when it goes.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "zv");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The built assets' folder (ZV_ASSET_DIR), where the manifest lives.
std::string asset_dir();

struct SimOptions {
    std::uint64_t seed = 1;
    Size display{1280, 720};
    // false: no screen has a first object; the test sets its own entries.
    bool game_screens = true;
    // Seconds of wall time are never involved; these only shape the world.
    std::string data_dir;   // empty: a fresh temporary folder
    std::string catalogue;  // empty: the shared fixture catalogue
    // The advert service; null: the Sim's own scripted one (adverts()).
    AdvertService* adverts = nullptr;
    std::string store_url;  // the rate control's address; empty opens nothing
    // A real canvas that every drawing call is passed on to, as the game
    // passes them to its window (the benchmarks' SDL renderer); null: none.
    Canvas* draw_through = nullptr;
};

class Sim {
public:
    Sim() : Sim(SimOptions{}) {}
    explicit Sim(SimOptions options);
    ~Sim();

    // Enters the start-up screen; step() does it by itself the first time.
    void start();
    // Runs n frames.
    void step(int n = 1);
    // Runs frames until the predicate holds (checked after each frame), at
    // most `limit`; returns the frames run, or -1 if it never held.
    int step_until(const std::function<bool()>& done, int limit = 10000);
    void press(double x, double y) { world().press(x, y); }
    void back() { world().back(); }

    World& world() { return *world_; }
    GameState& state() { return world_->state(); }
    template <class K>
    K* find() { return world_->find<K>(); }

    // Every sound started since the last call, in order (melodies as "stream:<path>").
    std::vector<std::string> take_sounds();
    const std::vector<DrawnText>& texts() const { return canvas_->texts(); }
    const std::vector<DrawnSprite>& sprites() const { return canvas_->sprites(); }
    const std::vector<DrawnShape>& shapes() const { return canvas_->shapes(); }
    const std::vector<std::string>& log() const { return world_->log_lines(); }
    bool drew_text(const std::string& text) const;

    Assets& assets() { return *assets_; }
    RecordingAudio& audio() { return *audio_; }
    HeadlessDisplay& display() { return *display_; }
    RecordingLinkOpener& links() { return *links_; }
    // The scripted advert service, unless the options gave another.
    ScriptedAdverts& adverts() { return *adverts_; }
    const std::string& data_dir() const { return data_dir_; }

private:
    std::unique_ptr<TempDir> temp_;
    std::string data_dir_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<TtfFonts> fonts_;
    std::unique_ptr<RecordingCanvas> canvas_;
    std::unique_ptr<RecordingAudio> audio_;
    std::unique_ptr<HeadlessDisplay> display_;
    std::unique_ptr<RecordingLinkOpener> links_;
    std::unique_ptr<ScriptedAdverts> adverts_;
    std::unique_ptr<World> world_;
    bool started_ = false;
};

}  // namespace zv::test
