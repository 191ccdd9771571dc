#include "rounds/table_final.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "depths.h"
#include "flow/intermission.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/effects.h"
#include "question/sp.h"
#include "rounds/cat.h"

namespace zv {

namespace {
enum Countdown { kNoteBlink = 0, kClockTick = 1, kMelodyStart = 2, kSkipLight = 3, kLamps = 11 };

constexpr double kOffScreen = -1426;
// Where the skip button flies off to once skipping is over; any height
// above the screen will do, and holding it keeps the number finite.
constexpr double kSkipGone = -4096;
// Likewise for the caption once it drops below the screen.
constexpr double kCaptionGone = 4096;

bool in_answer_strip(double py) { return py > 620; }
bool in_skip_region(double px, double py) { return px > 255 && px < 1024 && py > 330 && py < 430; }

// The final's melodies are entries 6..12 of the round's lists.
std::size_t entry(int tune) { return std::size_t(tune + 6); }
}  // namespace

void _table_final::on_create() {
    depth = depth::kScenery;
    tune = 0;
    solved = {};
    timer = 31;
    ready = 0;
    can_skip = 1;
    tune_light = 0;
    button_light = 0;
    delta_sc = 0;
    xx1 = 0;
    xx2 = -1024;
    wave = 0;
    x = kOffScreen;
    round_end = 0;
    alpha = 0;
    scenery = Scenery{};
    set_countdown(kNoteBlink, 15);
    set_countdown(kClockTick, 200);
    set_countdown(kMelodyStart, 200);
    set_countdown(kLamps, 15);
}

void _table_final::advance() {
    auto step = [&] {
        if (++tune > 6) {
            tune = 0;
            can_skip = 0;  // the list wrapped: no more skipping in this final
        }
    };
    step();
    for (int i = 0; i < 7 && solved[std::size_t(tune)] == 1; ++i) step();
}

bool _table_final::all_solved() const {
    return std::all_of(solved.begin(), solved.end(), [](int s) { return s == 1; });
}

// Every load draws a fresh candidate set, also for a melody that comes back
// after a skip.
void _table_final::start_melody() {
    World& w = world();
    ready = 1;
    _controller* c = controller(w);
    const _cat* board = w.find<_cat>();
    if (!c || !board) {
        w.log("final: no board to take the melody from");
        return;
    }
    c->ready = 1;
    const int number = board->songs3[entry(tune)];
    c->base_num = number;
    load_b(w, *c, board->cat3[entry(tune)], number);
    c->play_song();
}

void _table_final::on_countdown(int which) {
    switch (which) {
        case kNoteBlink:
            tune_light = 1 - tune_light;
            set_countdown(kNoteBlink, 15);
            break;
        case kClockTick:
            timer -= 1;
            xx1 += 1;
            delta_sc = 2;
            set_countdown(kClockTick, 60);
            break;
        case kMelodyStart:
            start_melody();
            break;
        case kSkipLight:
            button_light = 0;
            break;
        case kLamps:
            scenery.lamp_tick(*this, kLamps);
            break;
        default: break;
    }
}

void _table_final::answer() {
    World& w = world();
    ready = 0;
    w.audio().stop_all();
    w.create<_sp>(0, 0);
    w.audio().play("sAnswer");
    set_countdown(kClockTick, 0);  // the clock waits while the player chooses
}

void _table_final::skip() {
    World& w = world();
    w.audio().stop_all();
    w.audio().play("sCassette");
    button_light = 1;
    set_countdown(kSkipLight, 10);
    // The tick that was due within this second is replaced, so a skip costs
    // no clock time.
    set_countdown(kClockTick, 120);
    set_countdown(kMelodyStart, 60);
    // Nothing is taken until the next melody starts: an answer in this
    // second would open the panel on the skipped melody's titles, and the
    // next melody's load would then change them under it.
    ready = 0;
    advance();
}

void _table_final::on_press_anywhere(double px, double py) {
    if (round_end || ready != 1) return;
    if (in_answer_strip(py)) answer();
    else if (can_skip == 1 && in_skip_region(px, py)) skip();
}

void _table_final::on_step() {
    World& w = world();
    if (x < 0) x += 46;
    scenery.step_lights();
    wave += 0.05;
    if (ready == 1) {
        if (can_skip == 1) xx2 /= 1.3;
        else xx2 = std::max((xx2 - 1) * 1.5, kSkipGone);
    }
    GameState& s = w.state();
    if (!round_end && (s.lose == 1 || timer == 0 || all_solved())) {
        if (timer == 0 && s.lose == 0) {
            w.audio().stop_all();
            s.lose = 1;
            w.audio().play("sWrong");
        }
        round_end = 1;
        set_countdown(kClockTick, 0);
        set_countdown(kMelodyStart, 0);
    }
    if (round_end) {
        alpha += 0.01;
        if (alpha > 1) {
            s.cur_round += 1;
            w.create<_intermission>(0, 0);
            w.destroy(this);
        }
    }
}

void _table_final::draw_notes(Canvas& canvas) const {
    canvas.sprite("final_noteline", 0, x, 420);
    const bool won = round_end == 1 && world().state().lose == 0;
    TextStyle number;
    number.halign = HAlign::center;
    number.valign = VAlign::middle;
    for (int i = 0; i < 7; ++i) {
        const double nx = 140 + 175.0 * i + x;
        const double ny = 510 + 20 * std::sin(32.0 * i + wave);
        int f = solved[std::size_t(i)] == 1 ? 1 : 0;
        if (i == tune || won) f = tune_light;
        canvas.sprite("cat_note", f, nx, ny);
        draw_shadowed(canvas, "fontN", whole(i + 1), nx - 42, ny + 20, 3, 3, number);
    }
}

void _table_final::draw_clock(Canvas& canvas) {
    draw_countdown_disc(canvas, 640 + x, 200, 88, 360);
    TextStyle number;
    number.halign = HAlign::center;
    number.valign = VAlign::middle;
    number.xscale = number.yscale = 1 + delta_sc;
    draw_shadowed(canvas, "font_big", whole(std::min(timer, 30)), 640 + x, 200, 5, 5, number);
    delta_sc /= 2;
}

void _table_final::on_draw(Canvas& canvas) {
    canvas.sprite("table_bg", 0, x, 0);
    SpriteStyle beam;
    beam.xscale = beam.yscale = 3;
    canvas.sprite("table_lightbeam", 0, 640 + x, 0, beam);
    scenery.draw_lights(canvas, x);
    scenery.draw_lamps(canvas, "light2_2", x);
    SpriteStyle turned;
    turned.angle = 2;
    canvas.sprite("your_face", 0, 640 + x, 350, turned);
    canvas.sprite("grusk_table", 0, 640 + x, 610);

    TextStyle centred;
    centred.halign = HAlign::center;
    centred.valign = VAlign::middle;
    draw_shadowed(canvas, "font_med2", "ГОТОВЬСЯ ОТВЕЧАТЬ!", 640 + x, 440 + xx1, 5, 5, centred);
    // After a tick the caption drops out of view.
    if (xx1 > 0) xx1 = std::min(xx1 + 40, kCaptionGone);

    draw_notes(canvas);
    draw_clock(canvas);
    if (!round_end) canvas.sprite("final_skip", button_light, 639.5 + x, 380 + xx2);
    canvas.sprite("panel", 0, 0, 620);
    if (ready == 1) draw_answer_prompt(canvas, x);
}

// Over everything, so that an open answer panel fades out with the final.
void _table_final::on_draw_after(Canvas& canvas) {
    if (round_end) draw_fade(canvas, alpha);
}

void _table_final::report(nlohmann::json& f) const {
    f["tune"] = tune;
    f["solved"] = solved;
    f["timer"] = timer;
    f["ready"] = ready;
    f["can_skip"] = can_skip;
    f["tune_light"] = tune_light;
    f["button_light"] = button_light;
    f["delta_sc"] = delta_sc;
    f["xx1"] = xx1;
    f["xx2"] = xx2;
    f["wave"] = wave;
    f["x"] = x;
    f["round_end"] = round_end;
    f["alpha"] = alpha;
    f["lalp"] = scenery.lalp;
    f["ldir"] = scenery.ldir;
    f["lamp"] = "light2_2";
    f["lampc"] = scenery.lampc;
}

}  // namespace zv
