/*
 * Runs one question from loading to verdict, driven mostly by its own countdowns. In the duel
 * on_create loads a question and arms the melody's start itself; otherwise it hands over to an
 * intermission. The melody's start sets `ready`, which lets the buttons slide in, and begins the
 * one-second tick. Outside the duel a pressed button arms kRight or kWrong, which lead to score();
 * duel presses score themselves and use only kNextDuelMelody.
 */
#include "question/controller.h"

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "depths.h"
#include "duel/mp.h"
#include "flow/intermission.h"
#include "platform/world.h"
#include "question/button.h"
#include "question/effects.h"
#include "question/message_melody.h"
#include "question/points.h"
#include "rounds/cat.h"
#include "rounds/message_answer.h"
#include "rounds/table.h"

namespace zv {

namespace {
// The buttons arm 0, 3 and 4 by plain number, so these values must stay in step with button.cpp.
enum Countdown { kNextDuelMelody = 0, kMelodyStart = 1, kSecond = 2, kRight = 3, kWrong = 4,
                 kRevealAfterContestant = 5 };
}

_controller* controller(World& world) { return world.find<_controller>(); }

void _controller::on_create() {
    World& w = world();
    depth = depth::kFade;
    w.audio().stop_all();
    GameState& s = w.state();
    s.pl[1] = right_face_for(s.dif);
    s.pl[0] = left_face_for(s.dif);

    // Resets only the CandidateSet part; the Object part, with its place in the world, is left
    // alone.
    static_cast<CandidateSet&>(*this) = CandidateSet{};
    base_num = w.random().irandom_range(1, base_size);
    done = 0;
    ready = 0;
    timer = 15;
    alpha = 1;

    if (s.mp == 1) {
        load_b(w, *this, w.random().irandom_range(1, 7), base_num);
        w.create<_mp>(0, 0);
        set_countdown(kMelodyStart, 80);
    } else {
        w.create<_intermission>(0, 0);
    }
    mode = 0;
    w.display().set_letterbox(s.wide == 1);
}

// Alpha is not touched, so the fade-in goes on from wherever it stands, and countdowns already
// armed keep running.
void _controller::await_melody() {
    done = 0;
    ready = 0;
    timer = 15;
    mode = 0;
}

void _controller::play_song() {
    if (song >= 0) world().audio().play_stream(song, false);
}

void _controller::on_countdown(int n) {
    World& w = world();
    switch (n) {
        case kNextDuelMelody:
            w.restart_screen();
            break;
        case kMelodyStart:
            ready = 1;
            play_song();
            // A duel melody nobody answers gives way after 840 frames; an answer shortens this
            // same countdown to 80.
            if (w.state().mp == 1) set_countdown(kNextDuelMelody, 840);
            set_countdown(kSecond, 60);
            break;
        case kSecond:
            // The tick re-arms itself even at 0, so a timer set back to 15 counts down again
            // without a new start.
            if (timer > 0) {
                --timer;
                if (w.state().mp == 1)
                    if (_mp* board = w.find<_mp>()) board->delta_sc = 1;
            }
            set_countdown(kSecond, 60);
            break;
        case kRight:
        case kWrong:
            score(n == kRight);
            break;
        case kRevealAfterContestant:
            w.create<_message_melody>(640, 360);
            play_song();
            w.destroy_all<_message_answer>();
            // Index 1 is also the one whose points change when no table is there.
            if (_table* t = w.find<_table>()) t->cor = 1;
            break;
        default: break;
    }
}

void _controller::score(bool right_answer) {
    World& w = world();
    GameState& s = w.state();
    w.audio().play(right_answer ? "sRight" : "sWrong");

    // The answer panel removes the studio table long before its verdict
    // comes, so a table here means a contestant answered.
    _table* table = w.find<_table>();
    _cat* board = w.find<_cat>();
    if (s.cur_round == 1 || s.cur_round == 2) {
        const int price = board ? (s.cur_round == 1 ? board->price1[std::size_t(board->xx)][std::size_t(board->yy)]
                                                    : board->price2[0][std::size_t(board->yy)])
                                : 0;
        // With a price of 200, a wrong answer gives -200. Without a board the price is 0 and the
        // points stay as they are.
        const int change = right_answer ? price : -price;
        if (!table) {
            s.points[1] += change;
        } else {
            s.points[std::size_t(table->cor)] += change;
            create_points(w, table->cor, change);
            set_countdown(kRevealAfterContestant, 110);
        }
    } else if (s.cur_round == 3) {
        if (right_answer) s.score3[1] += 1;
        else s.score3[0] += 1;
    } else if (s.cur_round == 4) {
        if (!right_answer) s.lose = 1;
    }

    // Frame 1 is the pressed button: it turns to 2 when right and 3 when wrong. After a wrong
    // answer the button holding the right slot gets 2 as well, so the solution shows.
    for (_button* b : w.all<_button>()) {
        if (b->frame == 1) b->frame = right_answer ? 2 : 3;
        else if (!right_answer && b->n == right) b->frame = 2;
    }
}

void _controller::on_step() {
    if (mode == 0) {
        if (alpha > 0) alpha -= 0.05;
    } else {
        alpha += 0.05;
    }
    // Falls once per game frame; it stands still while an advert covers the screen, since no
    // object steps then.
    world().state().adtimer -= 1;
}

void _controller::on_draw(Canvas& canvas) { draw_fade(canvas, alpha); }

// Drawn in the second pass, after every object's on_draw, so it hides what reaches past the right
// edge, such as buttons waiting at x 1280.
void _controller::on_draw_after(Canvas& canvas) {
    if (world().state().wide == 1) canvas.rect(1280, 0, 1408, 720, kBlack, 1);
}

// The cleanup belongs here because a screen change drops objects without calling on_destroy. It
// also runs at each duel restart, after which the new controller loads and sets the letterbox
// afresh.
void _controller::on_screen_end() {
    unload_b(world(), *this);
    world().display().set_letterbox(false);
}

void _controller::report(nlohmann::json& f) const {
    f["theme"] = theme;
    f["tuneN"] = tuneN;
    f["base_num"] = base_num;
    f["base_size"] = base_size;
    f["right"] = right;
    f["tune_name"] = tune_name;
    f["artist_name"] = artist_name;
    f["song"] = song;
    f["done"] = done;
    f["ready"] = ready;
    f["timer"] = timer;
    f["alpha"] = alpha;
    f["mode"] = mode;
}

}  // namespace zv
