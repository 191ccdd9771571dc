/*
 * Slides an answer button in, draws its candidate and turns a press on it into an answer. The
 * question, its right slot and the `done` latch live in the controller. Outside the duel a press
 * only marks the button and arms countdowns on the controller and the panel, and the controller
 * scores later; in the duel the press changes the score at once.
 */
#include "question/button.h"

#include <nlohmann/json.hpp>

#include "catalogue/text.h"
#include "depths.h"
#include "duel/mp.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/sp.h"

namespace zv {

_button::_button() { sprite = "duel_button"; }

void _button::on_create() {
    depth = depth::kButtons;
    revert = 0;
    frame = 0;
    // Off the screen on its column's side; it slides in to where it was made.
    x = xstart < 640 ? -640 : 1280;
    if (world().state().mp == 0) sprite = "button_sp";
}

void _button::on_step() {
    World& w = world();
    _controller* c = controller(w);
    if (!c || c->ready != 1) return;
    if (_mp* board = w.find<_mp>()) {
        // Each frame halves the gap to xstart: a button made at 0 goes -640, -320, -160.
        if (board->yy > 200) x += (xstart - x) / 2;
    } else if (_sp* panel = w.find<_sp>()) {
        if (panel->finish == 0) x += (xstart - x) / 2;
        else x += x < 640 ? -64 : 64;
    }
}

void _button::on_press_image(double, double) {
    World& w = world();
    _controller* c = controller(w);
    if (!c) return;
    if (w.state().mp == 1) {
        press_in_duel();
        return;
    }
    _sp* panel = w.find<_sp>();
    if (c->done != 0 || !panel || panel->finish != 0) return;
    // The controller looks for frame 1 when it scores, 80 frames on, to tell which button was
    // pressed.
    frame = 1;
    c->done = 1;  // every further press waits for the next melody
    w.audio().play("sSelect1");
    c->set_countdown(n == c->right ? 3 : 4, 80);
    panel->set_countdown(0, 200);
}

void _button::press_in_duel() {
    World& w = world();
    _controller* c = controller(w);
    if (c->done != 0) return;
    GameState& s = w.state();
    _mp* board = w.find<_mp>();
    const std::size_t me = revert ? 1 : 0, other = 1 - me;
    w.audio().stop_all();
    auto pulse = [&](std::size_t player) {
        if (board) (player == 0 ? board->delta_sc1 : board->delta_sc2) = 2;
    };
    if (n == c->right) {
        s.sc[me] += 1;
        pulse(me);
        w.audio().play("sRight");
    } else {
        w.audio().play("sWrong");
        // A wrong answer widens the gap by two: at 2:2, player 0 goes to 1:3.
        s.sc[me] -= 1;
        s.sc[other] += 1;
        pulse(me);
        pulse(other);
    }
    c->done = 1;
    // Re-arms the countdown that the melody's start set to 840, so the next melody comes 80 frames
    // after the answer; mode 1 fades to black in about 20 of them.
    c->set_countdown(0, 80);
    c->mode = 1;
}

void _button::on_draw(Canvas& canvas) {
    _controller* c = controller(world());
    if (!c) return;
    const std::string& artist = c->artist_name[std::size_t(n)];
    const std::string& title = c->tune_name[std::size_t(n)];
    const bool has_artist = char_length(artist) > 1;
    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    style.wrap_width = 600;
    style.line_sep = 50;
    if (!revert) {
        canvas.sprite(sprite, frame, x, y);
        if (has_artist) {
            canvas.text("font_art", artist, x + 320, y + 35, style);
            canvas.text("font_tune", title, x + 313, y + 95, style);
        } else {
            canvas.text("font_tune", title, x + 320, y + 75, style);
        }
        return;
    }
    // Upside down for the far player: the frame mirrored top to bottom over
    // the same cell, and the texts turned half a circle.
    SpriteStyle flipped;
    flipped.yscale = -1;
    canvas.sprite(sprite, 0, x, y + 155, flipped);
    style.angle = 180;
    // Heights are mirrored within the same 155 as the frame: 35 becomes 120, 95 becomes 60, and
    // 75, for a title alone, becomes 80.
    canvas.text("font_art", has_artist ? artist : std::string(), x + 320, y + 120, style);
    canvas.text("font_tune", title, x + 320, y + (has_artist ? 60 : 80), style);
}

void _button::report(nlohmann::json& f) const {
    f["n"] = n;
    f["revert"] = revert;
}

}  // namespace zv
