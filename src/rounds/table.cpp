/*
 * Runs the table screen from countdowns, presses and the frame step. A press in the bottom-right
 * corner and the kContestantBuzz countdown compete to set answered, and whichever comes first
 * shuts the other out. Once the melody reveal has landed, a press in the same corner restarts the
 * board or, when the board's marks add up to 16, sets round_end. on_step then fades out and hands
 * over to the intermission. Drawing only reads these fields.
 */
#include "rounds/table.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_inter.h"
#include "depths.h"
#include "flow/intermission.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/effects.h"
#include "question/message_melody.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "rounds/message_answer.h"

namespace zv {

namespace {
// The two blink countdowns double as face indexes, since on_countdown passes n to blink_tick as
// the face, so they have to stay 0 and 1.
enum Countdown { kLeftBlink = 0, kRightBlink = 1, kTick = 2, kAdvertCheck = 9, kContestantBuzz = 10,
                 kLamps = 11 };

bool in_buzz_region(double px, double py) { return px > 640 && py > 620; }
}  // namespace

void _table::on_create() {
    World& w = world();
    depth = depth::kScenery;
    set_countdown(kLeftBlink, 100);
    set_countdown(kRightBlink, 200);
    set_countdown(kTick, 60);
    set_countdown(kLamps, 30);
    // A table made while the reveal shows (after the player's answer) only
    // waits for the next press.
    if (!w.exists<_message_melody>()) {
        // dif divides here, so it must not be zero. A higher one makes the contestant faster: at
        // dif 1 the buzz comes 310 to 760 frames in, at dif 3 after 210 to 360.
        const int dif = w.state().dif;
        const int r = w.random().irandom_range(0, 450 / dif);
        set_countdown(kContestantBuzz, 360 + r - 50 * dif);
    }
}

// The sway restarts with the mode because both modes move the same variables between different
// limits.
void _table::excite() {
    mode = 1;
    scenery.reset_sway();
}

void _table::calm() {
    mode = 0;
    scenery.reset_sway();
}

void _table::on_countdown(int n) {
    World& w = world();
    switch (n) {
        case kLeftBlink:
        case kRightBlink:
            scenery.blink_tick(*this, n, std::size_t(n), n == kLeftBlink ? 100 : 50, w.random());
            break;
        case kTick:
            timer -= 1;
            // on_step halves this each frame, so the number jumps in size on a tick and shrinks
            // back towards scale 1.
            delta_sc = 2;
            set_countdown(kTick, 60);
            break;
        case kAdvertCheck:
            ad_inter(w);
            break;
        case kContestantBuzz: {
            // Leaving mode 2 is what shuts the player out: on_press_anywhere takes a buzz only
            // while the board is in that mode.
            if (_cat* board = w.find<_cat>()) {
                board->set_countdown(1, 0);
                board->mode = 3;
            }
            answered = 1;
            w.audio().stop_all();
            w.audio().play("sAnswer");
            const GameState& s = w.state();
            // Above dif 1 the contestant who is behind answers: 5 points on the left against 3 on
            // the right gives cor 2. A tie gives 0, the left one.
            if (s.dif > 1) cor = s.points[0] > s.points[2] ? 2 : 0;
            else cor = w.random().choose(0, 2);
            w.create<_message_answer>(640, 100);
            set_countdown(kTick, 0);
            calm();
            break;
        }
        case kLamps:
            scenery.lamp_tick(*this, kLamps);
            break;
        default: break;
    }
}

void _table::on_press_anywhere(double px, double py) {
    // Ignoring presses after round_end keeps cur_round from being raised twice during the fade.
    if (!in_buzz_region(px, py) || round_end) return;
    World& w = world();
    _cat* board = w.find<_cat>();
    _controller* c = controller(w);
    if (board && board->mode == 2) {
        if (!c || c->ready != 1 || answered) return;
        answered = 1;
        w.audio().stop_all();
        // Without this the contestant could still buzz while the player is choosing an answer.
        set_countdown(kContestantBuzz, 0);
        w.create<_sp>(0, 0);
        w.audio().play("sAnswer");
        return;
    }
    _message_melody* reveal = w.find<_message_melody>();
    if (!reveal || !reveal->landed() || !board) return;
    // The marks are summed, not counted, and a total of 16 ends the round.
    int played = 0;
    for (const auto& column : board->solved())
        for (int mark : column) played += mark;
    if (played == 16) {
        w.state().cur_round += 1;
        round_end = 1;
        w.audio().stop_all();
        reveal->send_up();
        w.audio().play("sClick");
        return;
    }
    set_countdown(kAdvertCheck, 2);
    reveal->send_right();
    if (c) c->await_melody();
    board->board_restart();
}

void _table::on_step() {
    scenery.step_lights();
    scenery.sway(mode == 1);
    delta_sc /= 2;
    // Stops at 1, so the disc's last argument falls from 374 to 0.4 in steps of 0.4.
    if (timerC > 1) timerC -= 1;
    if (round_end) {
        alpha += 0.01;
        if (alpha > 1) {
            world().create<_intermission>(0, 0);
            world().destroy(this);
        }
    }
}

void _table::on_draw(Canvas& canvas) {
    World& w = world();
    const GameState& s = w.state();
    const bool excited = mode == 1;
    canvas.sprite("table_bg", 0, 0, 0);
    scenery.draw_lights(canvas, 0);
    if (s.cur_round == 1 || s.cur_round == 2)
        scenery.draw_lamps(canvas, s.cur_round == 1 ? "light2_1" : "light2_2", 0);
    Scenery::draw_face(canvas, s.pl[0], scenery.blink[0], scenery.left_face(excited), 0);
    Scenery::draw_face(canvas, s.pl[1], scenery.blink[1], scenery.right_face(excited), 0);
    const Scenery::Place me = scenery.player_face(excited);
    SpriteStyle turn;
    turn.angle = me.angle;
    canvas.sprite("your_face", 0, me.x, me.y, turn);
    // Drawn after the faces, so the desk covers their lower parts.
    canvas.sprite("sprTable2", 0, 0, 0);

    const _cat* board = w.find<_cat>();
    const _message_melody* reveal = w.find<_message_melody>();
    const bool pending = board && board->mode == 2;
    if (pending && !answered) draw_answer_prompt(canvas);
    else if (pending || (reveal && reveal->landed())) draw_next_prompt(canvas);

    // cor 1 means no contestant is answering, so there is neither beam nor bubble. For the right
    // contestant the bubble is mirrored about x 640.
    if (cor != 1) {
        SpriteStyle beam;
        beam.xscale = beam.yscale = 3;
        canvas.sprite("table_lightbeam", 0, cor == 0 ? 264 : 1025, 0, beam);
        SpriteStyle bubble;
        if (cor == 2) bubble.xscale = -1;
        canvas.sprite("bubble", 0, 640, 0, bubble);
    }
    if (pending) {
        draw_countdown_disc(canvas, 74, 74, 58, timerC / 2.5);
        TextStyle t;
        t.halign = HAlign::center;
        t.valign = VAlign::middle;
        t.xscale = t.yscale = 1 + delta_sc;
        t.color = kBlack;
        canvas.text("font_big", whole(timer), 74, 74, t);
        t.color = kWhite;
        canvas.text("font_big", whole(timer), 71, 71, t);
    }
    Scenery::draw_scores(canvas, &s.points[0], &s.points[1], &s.points[2], 0);
    if (round_end) draw_fade(canvas, alpha);
}

void _table::report(nlohmann::json& f) const {
    f["cor"] = cor;
    f["answered"] = answered;
    f["mode"] = mode;
    f["timer"] = timer;
    f["timerC"] = timerC;
    f["delta_sc"] = delta_sc;
    f["round_end"] = round_end;
    f["alpha"] = alpha;
    scenery.report(f);
}

}  // namespace zv
