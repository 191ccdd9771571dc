/*
 * Plays the victory screen as a slide-in followed by a one-way fade. on_create seats the faces and
 * arms the countdowns, whose handler drives the blinks, lamps, applause and bursts. Each step
 * brings x nearer to 0, and on_draw adds x to the studio, scores and title, so they slide in as
 * one piece. A press in the bottom band sets round_end, and from then on on_step raises alpha
 * until the world restarts.
 */
#include "flow/winlose.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_inter.h"
#include "depths.h"
#include "platform/world.h"
#include "question/effects.h"
#include "state/records.h"

namespace zv {

namespace {
enum Countdown { kLeftBlink = 0, kRightBlink = 1, kApplause = 9, kBurst = 10, kLamps = 11 };
}

void _winlose::on_create() {
    World& w = world();
    depth = depth::kHost;
    // A whole number of the 46-pixel moves in on_step: 1426 / 46 = 31, so the studio lands exactly
    // on 0. A start that 46 does not divide would leave it standing a few pixels to the right.
    x = -1426;
    GameState& s = w.state();
    // The pair of the difficulty, whatever round three did with the seats.
    s.pl[1] = right_face_for(s.dif);
    s.pl[0] = left_face_for(s.dif);
    scenery = Scenery{};
    round_end = 0;
    interval = 0;
    alpha = 0;
    set_countdown(kLeftBlink, 100);
    set_countdown(kRightBlink, 200);
    set_countdown(kApplause, 40);
    set_countdown(kBurst, 40);
    set_countdown(kLamps, 10);
    save_score(w);
}

void _winlose::on_countdown(int n) {
    World& w = world();
    switch (n) {
        case kLeftBlink:
        case kRightBlink:
            scenery.blink_tick(*this, n, std::size_t(n), n == kLeftBlink ? 100 : 50, w.random());
            break;
        case kApplause:
            w.audio().play("mApplause");
            ad_inter(w);
            break;
        // Rearmed before the test, so the chain of bursts never depends on the fade.
        case kBurst:
            set_countdown(kBurst, 5 + w.random().irandom_range(0, 25));
            // alpha is exactly 0 until the fade begins; after that no new burst starts, but
            // particles already flying still move.
            if (alpha == 0) {
                fireworks.set_color(hue_color(w.random().irandom_range(0, 255)));
                const double bx = 150 + w.random().irandom_range(0, 1030);
                const double by = w.random().irandom_range(0, 300);
                fireworks.burst(w.random(), bx, by, 40);
            }
            break;
        case kLamps:
            scenery.lamp_tick(*this, kLamps);
            break;
        default: break;
    }
}

void _winlose::on_press_anywhere(double, double py) {
    // round_end makes this one-shot: further presses during the fade neither click nor restart it.
    if (py > 620 && round_end == 0) {
        world().audio().play("sClick");
        round_end = 1;
    }
}

void _winlose::on_step() {
    if (x < 0) x += 46;
    scenery.sway(false);
    scenery.step_lights();
    fireworks.step();
    if (round_end == 1) {
        alpha += 0.01;
        if (alpha > 1) world().restart_game();
    }
}

void _winlose::on_draw(Canvas& canvas) {
    const GameState& s = world().state();
    canvas.sprite("win_bg", 0, x, 0);
    SpriteStyle beam;
    beam.xscale = beam.yscale = 3;
    canvas.sprite("table_lightbeam", 0, 640 + x, 0, beam);
    scenery.draw_lights(canvas, x);
    scenery.draw_lamps(canvas, "light2_1", x);
    Scenery::draw_face(canvas, s.pl[0], scenery.blink[0], scenery.left_face(false), x);
    const Scenery::Place me = scenery.player_face(false);
    canvas.sprite("your_face", 0, me.x + x, me.y);
    Scenery::draw_face(canvas, s.pl[1], scenery.blink[1], scenery.right_face(false), x);
    canvas.sprite("sprTable2", 0, x, 0);
    draw_next_prompt(canvas, x);
    Scenery::draw_scores(canvas, &s.points[0], &s.points[1], &s.points[2], x);
    WavyTitle look;
    look.font = "font_med2";
    look.pitch = 58;
    look.start_offset = 29;
    look.amplitude = 8;
    look.shadow_dx = 6;
    look.shadow_dy = 4;
    // The wave's phase moves with each draw, not in on_step.
    interval += 0.15;
    draw_wavy_title(canvas, look, "ПОБЕДА!", 640 + x, 284, interval);
    draw_fade(canvas, alpha);
    fireworks.draw(canvas);
}

void _winlose::report(nlohmann::json& f) const {
    f["round_end"] = round_end;
    f["alpha"] = alpha;
    f["interval"] = interval;
    f["particles"] = fireworks.count();
    scenery.report(f);
}

}  // namespace zv
