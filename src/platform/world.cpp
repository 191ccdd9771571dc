#include "platform/world.h"

#include <algorithm>
#include <cassert>

namespace zv {

namespace {
constexpr double kSurfaceW = 1280;
constexpr double kSurfaceH = 720;

std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

const char* screen_name(Screen s) {
    switch (s) {
        case Screen::startup: return "startup";
        case Screen::menu: return "menu";
        case Screen::game: return "game";
    }
    return "?";
}

World::World(Backends backends, WorldConfig config)
    : backends_(backends), config_(std::move(config)) {
    assert(backends_.canvas && backends_.audio && backends_.display && backends_.links &&
           backends_.assets);
}

World::~World() = default;

void World::set_screen_entry(Screen screen, std::function<void(World&)> entry) {
    entries_[int(screen)] = std::move(entry);
}

std::uint64_t World::next_seed() {
    if (config_.seed_source) return config_.seed_source();
    return splitmix64(seeds_given_++);
}

void World::log(const std::string& line) {
    log_.push_back(line);
    ++log_count_;
    if (log_.size() > 2 * kLogKept) log_.erase(log_.begin(), log_.end() - kLogKept);
    if (config_.log_sink) config_.log_sink(line);
}

void World::press(double px, double py) { inputs_.push_back({false, px, py}); }
void World::back() { inputs_.push_back({true, 0, 0}); }

// ---- objects

Object* World::adopt(std::unique_ptr<Object> obj, const std::type_info& type, double px,
                     double py) {
    Object* raw = obj.get();
    raw->world_ = this;
    raw->id_ = next_id_++;
    raw->x = raw->xstart = px;
    raw->y = raw->ystart = py;
    objects_.push_back({std::move(obj), &type});
    raw->on_create();
    return raw;
}

void World::destroy(Object* obj) {
    if (!obj || !obj->alive_) return;
    obj->alive_ = false;
    obj->on_destroy();
}

void World::keep_across_screens(Object* obj) {
    for (Slot& s : objects_)
        if (s.obj.get() == obj) s.kept = true;
}

std::vector<Object*> World::live_objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const Slot& s : objects_)
        if (s.obj->alive()) out.push_back(s.obj.get());
    return out;
}

// ---- screens

void World::goto_screen(Screen screen) {
    pending_ = Pending::screen;
    pending_screen_ = screen;
}
void World::restart_screen() { pending_ = Pending::restart_screen; }
void World::restart_game() { pending_ = Pending::restart_game; }
void World::end_application() { ended_ = true; }

void World::end_screen() {
    // Screen-end handlers see the whole screen as it stands; then every object
    // goes without its destruction handler, as when a room is left, except
    // those kept across screens.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (objects_[i].obj->alive()) objects_[i].obj->on_screen_end();
    std::erase_if(objects_, [](const Slot& s) { return !s.kept; });
}

void World::enter(Screen screen) {
    screen_ = screen;
    if (screen == Screen::startup) ++startups_;
    if (entries_[int(screen)]) entries_[int(screen)](*this);
}

void World::start() {
    assert(!started_);
    started_ = true;
    enter(Screen::startup);
    end_frame();
}

// ---- the frame

void World::step() {
    if (ended_) return;
    assert(started_);
    if (serve_adverts()) return;
    ++frame_;
    // The order of the phases is the game's contract: timings everywhere are
    // counted against it. Each phase works on the objects that were alive when
    // it began; an object created during a phase joins from the next phase,
    // and one destroyed during a phase is skipped from then on.
    fire_countdowns();
    deliver_input();
    run_steps();
    move_objects();
    check_leaving();
    draw();
    end_frame();
}

// Between frames: the advert service's clock moves on and its events reach
// the listener. Returns true when an advert has the screen: then this step is
// the advert's, the game's frame counter and objects stand still, and the
// input of this step goes to the advert instead of the game.
bool World::serve_adverts() {
    AdvertService& ads = adverts();
    ads.between_frames();
    for (const AdvertEvent& e : ads.take_events())
        if (advert_listener_) advert_listener_(*this, e);
    if (!ads.covering()) return false;
    std::vector<Input> inputs;
    inputs.swap(inputs_);
    for (const Input& in : inputs) {
        if (in.is_back) ads.back();
        else ads.press(in.x, in.y);
    }
    Canvas& c = canvas();
    c.begin_frame();
    ads.draw(c);
    c.end_frame();
    return true;
}

void World::fire_countdowns() {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object* obj = objects_[i].obj.get();
        for (int c = 0; c < Object::kCountdowns && obj->alive(); ++c) {
            auto& due = obj->due_[std::size_t(c)];
            if (due != 0 && due <= frame_) {
                due = 0;  // before the handler, so that it may arm itself again
                obj->on_countdown(c);
            }
        }
    }
}

void World::deliver_input() {
    if (inputs_.empty()) return;
    std::vector<Input> inputs;
    inputs.swap(inputs_);
    const std::size_t n = objects_.size();
    for (const Input& in : inputs) {
        if (in.is_back) {
            for (std::size_t i = 0; i < n; ++i)
                if (objects_[i].obj->alive()) objects_[i].obj->on_back();
            continue;
        }
        // The object pressed on hears first, then everyone who listens anywhere.
        for (std::size_t i = 0; i < n; ++i) {
            Object* obj = objects_[i].obj.get();
            double l, t, r, b;
            if (obj->alive() && obj->sprite_box(l, t, r, b) && in.x >= l && in.x < r &&
                in.y >= t && in.y < b)
                obj->on_press_image(in.x, in.y);
        }
        for (std::size_t i = 0; i < n; ++i)
            if (objects_[i].obj->alive()) objects_[i].obj->on_press_anywhere(in.x, in.y);
    }
}

void World::run_steps() {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (objects_[i].obj->alive()) objects_[i].obj->on_step();
}

void World::move_objects() {
    for (Slot& s : objects_) {
        Object* o = s.obj.get();
        if (!o->alive()) continue;
        o->vspeed += o->gravity;  // gravity first, then the position
        o->x += o->hspeed;
        o->y += o->vspeed;
    }
}

void World::check_leaving() {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object* o = objects_[i].obj.get();
        if (!o->alive()) continue;
        double l, t, r, b;
        if (!o->sprite_box(l, t, r, b)) l = r = o->x, t = b = o->y;
        if (r < 0 || l > kSurfaceW || b < 0 || t > kSurfaceH) o->on_leave_screen();
    }
}

void World::draw() {
    std::vector<Object*> order = live_objects();
    std::stable_sort(order.begin(), order.end(),
                     [](const Object* a, const Object* b) { return a->depth > b->depth; });
    Canvas& c = canvas();
    c.begin_frame();
    for (Object* o : order)
        if (o->alive() && o->visible) o->on_draw(c);
    for (Object* o : order)
        if (o->alive() && o->visible) o->on_draw_after(c);
    c.end_frame();
}

void World::end_frame() {
    std::erase_if(objects_, [](const Slot& s) { return !s.obj->alive(); });
    // A screen entry may itself ask for another screen (start-up goes straight
    // on to the menu); such a chain settles here, within the same frame.
    for (int guard = 0; pending_ != Pending::none; ++guard) {
        assert(guard < 8 && "screen entries keep asking for new screens");
        if (guard >= 8) break;
        const Pending p = pending_;
        pending_ = Pending::none;
        end_screen();
        switch (p) {
            case Pending::screen: enter(pending_screen_); break;
            case Pending::restart_screen: enter(screen_); break;
            case Pending::restart_game: enter(Screen::startup); break;
            case Pending::none: break;
        }
        std::erase_if(objects_, [](const Slot& s) { return !s.obj->alive(); });
    }
}

}  // namespace zv
