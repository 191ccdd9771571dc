// An object of a screen: identity, position and motion, a sprite, a depth,
// twelve countdowns and the event handlers that kinds override.
//
// Lifetime: World::create() constructs the object and runs on_create() at
// once, so a creator may set fields on the new object right afterwards.
// World::destroy() runs on_destroy(), and the object takes part in no later
// phase of the frame; its memory is released at the end of the frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/canvas.h"

namespace zv {

class World;

// Declares the kind's name; use it first thing in every object kind.
#define ZV_KIND(name)                                   \
    static constexpr const char* kind_name = #name;     \
    const char* kind() const override { return kind_name; }

class Object {
public:
    static constexpr int kCountdowns = 12;

    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const char* kind() const = 0;

    // Event handlers, in the order a frame offers them.
    virtual void on_create() {}
    virtual void on_countdown(int /*n*/) {}
    virtual void on_press_image(double /*px*/, double /*py*/) {}  // a press inside the sprite's box
    virtual void on_press_anywhere(double /*px*/, double /*py*/) {}
    virtual void on_back() {}
    virtual void on_step() {}                  // before the object moves by its speeds
    virtual void on_leave_screen() {}          // every frame while wholly outside the surface
    virtual void on_draw(Canvas& canvas) { draw_self(canvas); }
    virtual void on_draw_after(Canvas& /*canvas*/) {}
    virtual void on_screen_end() {}
    virtual void on_destroy() {}

    // The kind's own fields, by their game names, for dumps and checks.
    virtual void report(nlohmann::json& /*fields*/) const {}

    // Countdown n fires `frames` frames from now; 0 (or less) cancels it.
    void set_countdown(int n, int frames);
    // Frames left until countdown n fires; 0 when it is not armed.
    int countdown(int n) const;

    // Draws the current sprite frame at the object's position with its style.
    void draw_self(Canvas& canvas) const;
    // The sprite frame's box on the surface, placed by origin, position and
    // scale. False when the object has no sprite in the manifest.
    bool sprite_box(double& left, double& top, double& right, double& bottom) const;

    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    std::uint64_t id() const { return id_; }

    // Position and motion. Gravity pulls down: each frame it is added to the
    // vertical speed, then the speeds are added to the position.
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double hspeed = 0, vspeed = 0, gravity = 0;

    // Appearance. An empty sprite name draws nothing and takes no image presses.
    std::string sprite;
    int frame = 0;
    double xscale = 1, yscale = 1, angle = 0, alpha = 1;
    Blend blend = Blend::normal;
    bool visible = true;
    // Greater depth is further back: drawn earlier.
    int depth = 0;

private:
    friend class World;
    World* world_ = nullptr;
    bool alive_ = true;
    std::uint64_t id_ = 0;
    // Absolute frame at which each countdown fires; 0 when not armed.
    std::array<std::int64_t, kCountdowns> due_{};
};

}  // namespace zv
