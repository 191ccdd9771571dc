#include "rounds/message_answer.h"

#include <nlohmann/json.hpp>

#include "catalogue/text.h"
#include "depths.h"
#include "platform/world.h"
#include "question/controller.h"

namespace zv {

void _message_answer::on_create() {
    World& w = world();
    depth = depth::kSpeech;
    _controller* c = controller(w);
    const int right = c ? c->right : 0;
    n = w.random().irandom_range(0, 5);
    if (w.random().irandom_range(0, 9) <= 5 + w.state().dif) n = right;

    // The stored title ends in CR LF; the contestant asks it as a question.
    const std::string artist = c ? c->artist_name[std::size_t(n)] : std::string();
    const std::string title = c ? c->tune_name[std::size_t(n)] : std::string();
    const std::string asked = first_chars(title, char_length(title) - 2) + "?";
    mes[1] = char_length(artist) > 1 ? artist + " - " + asked : asked;
    mes[0] = bot_phrase(w);
    // The font of the answer page follows the whole answer, so it is chosen
    // once and does not change while the answer types out.
    wide_answer = w.canvas().text_width("font_tune", mes[1]) > 840;

    page = 0;
    done = 0;
    locked = 0;
    typing.start(mes[0], -5);
    set_countdown(0, 3 * char_length(mes[0]) + 65);
}

void _message_answer::turn_page() {
    done = 0;
    page = 1;
    typing.start(mes[1], -1);
}

void _message_answer::on_countdown(int c) {
    if (c == 0 && page == 0 && done) turn_page();
}

void _message_answer::on_step() {
    const double limit = char_length(mes[std::size_t(page)]);
    typing.advance(world(), limit);
    if (typing.reached(limit)) done = 1;
}

void _message_answer::on_press_anywhere(double, double py) {
    World& w = world();
    if (!done) {
        // Shown whole at once; it counts as done from the next frame.
        typing.complete(w, char_length(mes[std::size_t(page)]));
        return;
    }
    if (page == 0) {
        set_countdown(0, 0);
        turn_page();
        w.audio().play("sClick");
        return;
    }
    if (py > 620 && !locked) {
        locked = 1;
        if (_controller* c = controller(w)) c->set_countdown(n == c->right ? 3 : 4, 5);
    }
}

void _message_answer::on_draw(Canvas& canvas) {
    const bool small = page == 1 && wide_answer;
    TextStyle t;
    t.halign = HAlign::center;
    t.valign = VAlign::middle;
    t.color = kBlack;
    t.wrap_width = 534;
    t.line_sep = 80;
    canvas.text(small ? "font_small" : "font_tune", typing.shown(), 640, small ? 120 : 109, t);
    if (page == 1 && done && !locked) draw_next_prompt(canvas);
}

void _message_answer::report(nlohmann::json& f) const {
    f["n"] = n;
    f["mes"] = mes;
    f["page"] = page;
    f["message"] = typing.shown();
    f["mes_timer"] = typing.count();
    f["done"] = done;
    f["locked"] = locked;
}

}  // namespace zv
