#include "duel/mp.h"

#include <nlohmann/json.hpp>

#include "catalogue/theme_name.h"
#include "depths.h"
#include "duel/mp_winlose.h"
#include "platform/world.h"
#include "question/button.h"
#include "question/controller.h"
#include "question/effects.h"

namespace zv {

namespace {
// Where each player's four buttons rest, by candidate. Candidate 0 is on the
// left of the screen for both, which is the top player's right.
struct Place {
    int n, revert;
    double x, y;
};
constexpr Place kPlaces[8] = {
    {0, 1, 0, 155}, {1, 1, 640, 155}, {2, 1, 0, 0},   {3, 1, 640, 0},
    {0, 0, 0, 410}, {1, 0, 640, 410}, {2, 0, 0, 565}, {3, 0, 640, 565},
};
}  // namespace

void _mp::on_create() {
    World& w = world();
    depth = depth::kDuelBoard;
    sprite = "duel_cover";
    yy = 0;
    num = w.random().irandom_range(0, 5);
    timer = 925;
    delta_sc = delta_sc1 = delta_sc2 = 0;
    for (const Place& p : kPlaces) {
        _button* b = w.create<_button>(p.x, p.y);
        b->n = p.n;
        b->revert = p.revert;
    }
}

void _mp::on_step() {
    World& w = world();
    _controller* c = controller(w);
    if (!c) return;
    if (c->ready == 1) yy = (yy + 1) * 1.2;
    delta_sc /= 4;
    delta_sc1 /= 2;
    delta_sc2 /= 2;
    if (c->done != 0) return;
    if (timer > 1) timer -= 1;
    // Checked while nothing has been answered yet, so the answer that takes
    // a player past 9 still lets its own screen darken and restart; the
    // result comes on the first frame of the next screen.
    const GameState& s = w.state();
    if (s.sc[0] > 9 || s.sc[1] > 9) end_duel();
}

void _mp::end_duel() {
    World& w = world();
    _controller* c = controller(w);
    c->set_countdown(1, 0);  // this screen's melody never plays
    c->done = 1;
    w.audio().stop_all();
    w.audio().play("mApplause");
    w.create<_mp_winlose>(0, 0);
}

void _mp::on_draw(Canvas& canvas) {
    World& w = world();
    if (w.exists<_mp_winlose>()) return;
    _controller* c = controller(w);
    if (!c) return;
    const GameState& s = w.state();

    // The board's art behind everything it shows; without it the board is black.
    canvas.sprite("duel_bg", 0, 0, 0);
    draw_countdown_disc(canvas, 640, 360, 48, timer / 2.5);

    TextStyle centred;
    centred.halign = HAlign::center;
    centred.valign = VAlign::middle;

    TextStyle counter = centred;
    counter.xscale = counter.yscale = 1 + delta_sc;
    canvas.text("font_tune", whole(c->timer), 640, 360, counter);

    TextStyle bottom = centred;
    bottom.xscale = bottom.yscale = 1 + delta_sc1;
    canvas.text("font_big", whole(s.sc[0]), 320, 360, bottom);
    TextStyle top = centred;
    top.xscale = top.yscale = 1 + delta_sc2;
    top.angle = 180;
    canvas.text("font_big", whole(s.sc[1]), 960, 360, top);

    if (yy < 300) {
        SpriteStyle cover;
        cover.alpha = 1 - yy / 300;
        canvas.sprite(sprite, 0, 0, 0, cover);
    }

    // The titles slide off once the melody plays and yy grows without bound;
    // past this they are wholly off the surface and are no longer drawn.
    if (yy < 400) {
        const std::string& title = theme_name(c->theme, num);
        draw_shadowed(canvas, "font_big", title, 640, 500 + yy, 5, 5, centred);
        TextStyle turned = centred;
        turned.angle = 180;
        draw_shadowed(canvas, "font_big", title, 640, 200 - yy, 5, 5, turned);
    }
}

void _mp::report(nlohmann::json& f) const {
    f["yy"] = yy;
    f["num"] = num;
    f["timer"] = timer;
    f["delta_sc"] = delta_sc;
    f["delta_sc1"] = delta_sc1;
    f["delta_sc2"] = delta_sc2;
}

}  // namespace zv
