// The studio scenery that four screens draw: spot lights, the lamp arc, the
// faces with their blinks and sway, the desk and the scores. Each screen
// holds one and draws the parts it shows, shifted by its own position.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/canvas.h"

namespace zv {

class Object;
class Random;
class World;

struct Scenery {
    std::array<double, 10> lalp{0, 0, 1, 1, 0, 1, 0, 0, 1, 1};
    int ldir = 1;
    int lampc = 0;
    std::array<double, 2> rot{0, 0}, rotm{0, 0.15};
    std::array<int, 2> rotd{0, 0};
    std::array<int, 2> blink{0, 0};

    // One frame of the spot lights' alternation.
    void step_lights();
    // One frame of the sway: calm moves each variable gently between 0.2 and
    // -0.2; excited swings variable 0 between 0.65 and -0.65 and copies it.
    void sway(bool excited);
    // Back to the sway's start (both variables falling).
    void reset_sway();
    // The lamp arc's countdown of the owner fired: neighbouring lamps swap, and
    // again in 15 frames.
    void lamp_tick(Object& owner, int countdown);
    // A blink countdown of the owner fired for face k: the eyes shut for 5
    // frames, then stay open for `open_base` plus a random real in [0, 100).
    void blink_tick(Object& owner, int countdown, std::size_t k, double open_base, Random& random);

    void draw_lights(Canvas& canvas, double dx) const;
    void draw_lamps(Canvas& canvas, const std::string& sprite, double dx) const;

    struct Place {
        double x, y, angle;
    };
    // Where the left face, the player and the right face stand this frame.
    Place left_face(bool excited) const;
    Place player_face(bool excited) const;
    Place right_face(bool excited) const;
    // A contestant's face: faces, or faces_blink while the eyes are shut.
    static void draw_face(Canvas& canvas, int frame, bool shut, const Place& p, double dx);
    // The three scores, right-aligned in red under the seats; a null
    // score is left out.
    static void draw_scores(Canvas& canvas, const double* left, const double* middle,
                            const double* right, double dx);

    void report(nlohmann::json& fields) const;
};

}  // namespace zv
