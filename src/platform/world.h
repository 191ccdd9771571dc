// The frame-stepped runtime: the current screen and its objects, GameState,
// the random source and the back ends. One World is one running game; tests
// run many side by side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/adverts.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/object.h"
#include "platform/random.h"
#include "state/game_state.h"
#include "state/records_table.h"

namespace zv {

enum class Screen { startup, menu, game };
const char* screen_name(Screen s);

// What the world draws on, plays through and opens links with. The world
// does not own them.
struct Backends {
    Canvas* canvas = nullptr;
    Audio* audio = nullptr;
    Display* display = nullptr;
    LinkOpener* links = nullptr;
    const Assets* assets = nullptr;
    AdvertService* adverts = nullptr;  // null: adverts switched off
};

struct WorldConfig {
    // Called at every start-up for the seed of that game. The default gives
    // the same seed each time; the program passes one from the clock or --seed.
    std::function<std::uint64_t()> seed_source;
    std::string data_dir = ".";        // where the settings file lives
    std::string catalogue_root = ".";  // the folder that holds data/
    std::string store_url;             // the game's store page, for the rate control
    // A developer's shortcut past the menu at the program's first start-up:
    // "single" (a single-player game at difficulty 3), "duel", or "results"
    // (the host's last page of a game); empty: the menu.
    std::string start;
    // Logged lines also go here (stderr in the program); may be empty.
    std::function<void(const std::string&)> log_sink;
};

class World {
public:
    World(Backends backends, WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // What each screen starts with: called when the screen is entered.
    void set_screen_entry(Screen screen, std::function<void(World&)> entry);

    // Enters the start-up screen. Call once before the first step().
    void start();
    // Runs one frame. Does nothing once the application has ended. Before the
    // frame the advert service has its turn; while an advert covers the
    // screen, a step shows the advert and runs no game frame at all.
    void step();

    // Input for the next frame's delivery phase, in design-surface units.
    void press(double px, double py);
    void back();

    // ---- objects
    template <class K>
    K* create(double px, double py);
    void destroy(Object* obj);
    template <class K>
    K* find() const;
    template <class K>
    std::vector<K*> all() const;
    template <class K>
    bool exists() const { return find<K>() != nullptr; }
    template <class K>
    int count() const { return int(all<K>().size()); }
    template <class K>
    void destroy_all() {
        for (K* k : all<K>()) destroy(k);
    }
    // Every live object, oldest first.
    std::vector<Object*> live_objects() const;
    // The object stays through screen changes and restarts of the game, as
    // the glue to a service that lives as long as the program does.
    void keep_across_screens(Object* obj);

    // ---- screens; each takes effect at the end of the current frame
    void goto_screen(Screen screen);
    void restart_screen();
    void restart_game();
    void end_application();
    Screen screen() const { return screen_; }
    bool ended() const { return ended_; }

    // Frames run so far; during a frame, that frame's number (from 1).
    std::int64_t frame() const { return frame_; }

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    RecordsTable& records() { return records_; }
    Random& random() { return random_; }
    Canvas& canvas() { return *backends_.canvas; }
    Audio& audio() { return *backends_.audio; }
    Display& display() { return *backends_.display; }
    LinkOpener& links() { return *backends_.links; }
    AdvertService& adverts() { return backends_.adverts ? *backends_.adverts : no_adverts_; }
    // Who hears the advert service's events; they are handed over between
    // frames, one at a time, in the order the service reported them.
    void set_advert_listener(std::function<void(World&, const AdvertEvent&)> listener) {
        advert_listener_ = std::move(listener);
    }
    const Assets& assets() const { return *backends_.assets; }
    const WorldConfig& config() const { return config_; }
    std::uint64_t next_seed();
    // Start-ups so far, this one included (1 at the program's first).
    int startups() const { return startups_; }

    // Debug log: every line goes to the sink; the world keeps only the
    // recent ones for dumps and tests (at least the last kLogKept, never more
    // than twice that), so that a game left running for days does not grow.
    static constexpr std::size_t kLogKept = 512;
    void log(const std::string& line);
    const std::vector<std::string>& log_lines() const { return log_; }
    // Lines logged since the world was made, the dropped ones included.
    std::uint64_t log_count() const { return log_count_; }

private:
    enum class Pending { none, screen, restart_screen, restart_game };

    Object* adopt(std::unique_ptr<Object> obj, const std::type_info& type, double px, double py);
    bool is_kind(const Object* obj, const std::type_info& type) const;
    void fire_countdowns();
    void deliver_input();
    void run_steps();
    void move_objects();
    void check_leaving();
    void draw();
    void end_frame();
    bool serve_adverts();
    void enter(Screen screen);
    void end_screen();

    Backends backends_;
    WorldConfig config_;
    GameState state_;
    RecordsTable records_;
    Random random_;
    std::function<void(World&)> entries_[3];
    NoAdverts no_adverts_;
    std::function<void(World&, const AdvertEvent&)> advert_listener_;

    struct Slot {
        std::unique_ptr<Object> obj;
        const std::type_info* type;
        bool kept = false;  // survives screen changes
    };
    std::vector<Slot> objects_;
    std::uint64_t next_id_ = 1;
    std::uint64_t seeds_given_ = 0;
    int startups_ = 0;

    struct Input {
        bool is_back;
        double x, y;
    };
    std::vector<Input> inputs_;

    Screen screen_ = Screen::startup;
    Pending pending_ = Pending::none;
    Screen pending_screen_ = Screen::startup;
    bool ended_ = false;
    bool started_ = false;
    std::int64_t frame_ = 0;
    std::vector<std::string> log_;
    std::uint64_t log_count_ = 0;
};

// ---- templates

template <class K>
K* World::create(double px, double py) {
    auto obj = std::make_unique<K>();
    K* raw = obj.get();
    adopt(std::move(obj), typeid(K), px, py);
    return raw;
}

template <class K>
K* World::find() const {
    for (const Slot& s : objects_)
        if (s.obj->alive() && *s.type == typeid(K)) return static_cast<K*>(s.obj.get());
    return nullptr;
}

template <class K>
std::vector<K*> World::all() const {
    std::vector<K*> out;
    for (const Slot& s : objects_)
        if (s.obj->alive() && *s.type == typeid(K)) out.push_back(static_cast<K*>(s.obj.get()));
    return out;
}

}  // namespace zv
