/*
 * Keeps the moving state of the studio set and draws its lights, lamps, faces and scores. The step
 * functions change the state, the tick functions also re-arm a countdown on the owner passed in,
 * and the face functions turn the sway into positions and angles. An owner therefore has to start
 * each countdown once and call the tick when it fires. The dx of the drawing functions shifts the
 * set sideways as a whole.
 */
#include "rounds/scenery.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/object.h"
#include "platform/random.h"
#include "question/effects.h"

namespace zv {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLightPlaces[10][2] = {{451, 37}, {456, 93}, {479, 146}, {511, 191}, {562, 221},
                                        {828, 37}, {824, 93}, {801, 146}, {769, 191}, {721, 221}};
// The lights that brighten while the direction flag is 1.
constexpr bool kRising[10] = {true, true, false, false, true, false, true, true, false, false};

}  // namespace

void Scenery::step_lights() {
    for (std::size_t k = 0; k < 10; ++k) lalp[k] += (kRising[k] == (ldir == 1)) ? 0.02 : -0.02;
    // Only the first light decides the turn, and the others follow its flag. It runs slightly past
    // 0 and 1 while drawing clamps it, so it rests for some frames at either end.
    if (ldir == 1 && lalp[0] > 1.1) ldir = 0;
    else if (ldir == 0 && lalp[0] < -0.1) ldir = 1;
}

void Scenery::sway(bool excited) {
    if (excited) {
        // rotm is a speed that climbs and falls between its limits, rotd is its direction, and rot
        // adds up half the speed.
        rotm[0] += rotd[0] == 1 ? 0.05 : -0.05;
        if (rotm[0] > 0.65) rotd[0] = 0;
        else if (rotm[0] < -0.65) rotd[0] = 1;
        rot[0] += rotm[0] / 2;
        // The second sway copies the first, so both faces rock together and the calm sway later
        // continues from equal values.
        rotm[1] = rotm[0];
        rot[1] = rot[0];
        rotd[1] = rotd[0];
        return;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const double rate = k == 0 ? 0.005 : 0.01;
        rotm[k] += rotd[k] == 1 ? rate : -rate;
        // After an excited sway rotm may still be near 0.65. It is not clamped but walks back,
        // which takes about 90 frames at 0.005.
        if (rotm[k] > 0.2) rotd[k] = 0;
        else if (rotm[k] < -0.2) rotd[k] = 1;
        rot[k] += rotm[k] / 2;
    }
}

void Scenery::reset_sway() {
    rot = {0, 0};
    // The unequal starting speeds keep the two sways out of step.
    rotm = {0, 0.15};
    rotd = {0, 0};
}

void Scenery::lamp_tick(Object& owner, int countdown) {
    lampc = 1 - lampc;
    owner.set_countdown(countdown, 15);
}

void Scenery::blink_tick(Object& owner, int countdown, std::size_t k, double open_base,
                         Random& random) {
    if (blink[k] == 0) {
        blink[k] = 1;
        owner.set_countdown(countdown, 5);
    } else {
        blink[k] = 0;
        // Shut lasts 5 frames, open a random time: a base of 40 and a draw of 12.3 give 53 frames.
        owner.set_countdown(countdown, int(std::ceil(open_base + random.random_range(0, 100))));
    }
}

void Scenery::draw_lights(Canvas& canvas, double dx) const {
    for (std::size_t k = 0; k < 10; ++k) {
        SpriteStyle s;
        s.alpha = std::clamp(lalp[k], 0.0, 1.0);
        canvas.sprite("light1", 0, kLightPlaces[k][0] + dx, kLightPlaces[k][1], s);
    }
}

void Scenery::draw_lamps(Canvas& canvas, const std::string& sprite, double dx) const {
    // Nineteen lamps, 10 degrees apart, run from x 177 on the left to 1099 on the right. The
    // middle one hangs lowest, at 42 + 461 + 9 = 512.
    for (int i = 0; i <= 18; ++i) {
        const double a = 10.0 * i * kPi / 180;
        const double e = i < 10 ? i : 17 - i;
        canvas.sprite(sprite, (i % 2) + lampc, 638 - 461 * std::cos(a) + dx,
                      42 + 461 * std::sin(a) + e);
    }
}

Scenery::Place Scenery::left_face(bool excited) const {
    // Height comes from one sway and tilt from the other; right_face uses them the other way
    // round.
    if (excited) return {258, 336 - 5 * std::sin(std::abs(rot[1])), rot[0] + 3};
    return {258, 336 + rot[1], rot[0] + 2};
}

Scenery::Place Scenery::player_face(bool excited) const {
    if (excited) return {642, 360, rot[0] / 2 + 2};
    return {640, 360, 0};
}

Scenery::Place Scenery::right_face(bool excited) const {
    if (excited) return {1017, 336 - 5 * std::sin(std::abs(rot[0])), rot[1] + 3};
    return {1017, 336 + rot[0], rot[1]};
}

void Scenery::draw_face(Canvas& canvas, int frame, bool shut, const Place& p, double dx) {
    SpriteStyle s;
    s.angle = p.angle;
    canvas.sprite(shut ? "faces_blink" : "faces", frame, p.x + dx, p.y, s);
}

void Scenery::draw_scores(Canvas& canvas, const double* left, const double* middle,
                          const double* right, double dx) {
    TextStyle s;
    s.halign = HAlign::right;
    s.color = kRed;
    // A null pointer leaves that seat's score undrawn.
    if (left) canvas.text("fontN", whole(*left), 355 + dx, 479, s);
    if (middle) canvas.text("fontN", whole(*middle), 738 + dx, 479, s);
    if (right) canvas.text("fontN", whole(*right), 1115 + dx, 479, s);
}

void Scenery::report(nlohmann::json& f) const {
    f["lalp"] = lalp;
    f["ldir"] = ldir;
    f["lampc"] = lampc;
    f["rot"] = rot;
    f["rotm"] = rotm;
    f["rotd"] = rotd;
    f["blink"] = blink;
}

}  // namespace zv
