#include "menu/dif.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "menu/dif_info.h"
#include "menu/menu.h"
#include "menu/message.h"
#include "platform/world.h"
#include "question/effects.h"

namespace zv {

void _dif::on_create() {
    sprite = "dif_card";
    depth = depth::kMenuCard;
    alpha = 0;
    xscale = yscale = sc;  // the press region grows with the card
}

void _dif::on_press_image(double px, double py) {
    World& w = world();
    if (active || w.count<_dif_info>() >= 2 || w.exists<_message>() || xx != 0) return;
    w.audio().play("sClick");
    for (_dif* d : w.all<_dif>()) d->active = 0;
    w.state().dif = frame + 1;
    for (_dif_info* info : w.all<_dif_info>())
        if (info->settled()) info->send_away(px, py);
    w.create<_dif_info>(_dif_info::kRestX, _dif_info::kRestY)->frame = frame;
    active = 1;
}

void _dif::on_press_anywhere(double /*px*/, double py) {
    World& w = world();
    if (!active || done || !(py > 620) || w.exists<_message>() || xx != 0) return;
    done = 1;
    depth = depth::kFade;  // the fade covers everything from now on
    w.audio().stop_all();
    w.audio().play("sCassette");
}

void _dif::on_step() {
    World& w = world();
    // Ten steps of 0.1 fall a hair short of 1 in floating point; the card is
    // meant to stand at full size after ten frames.
    if (sc < 1) sc = sc + 0.1 >= 1 - 1e-9 ? 1 : sc + 0.1;
    xscale = yscale = sc;

    if (active) {
        opacity = std::min(1.0, opacity + 0.05);
        for (_dif* d : w.all<_dif>()) d->x += (kChosenX - d->x) / 4;
    } else if (x != xstart) {
        opacity = std::max(0.5, opacity - 0.1);
    }

    if (done) {
        if (alpha > 1) {
            start_game();
            return;
        }
        alpha += 0.025;
    }

    if (xx < 0) {
        xx = (xx - 1) * 1.5;
        if (xx < -1280) {
            if (_menu* m = w.find<_menu>()) m->set_countdown(11, 1);
            w.destroy_all<_dif_info>();
            w.destroy(this);
        }
    }
}

void _dif::start_game() {
    World& w = world();
    GameState& s = w.state();
    // A new game clears exactly these; dif keeps the choice just made.
    s.points = {0, 0, 0};
    s.score3 = {0, 0};
    s.cur_round = 1;
    s.sc = {0, 0};
    s.mp = 0;
    s.lose = 0;
    w.goto_screen(Screen::game);
}

void _dif::on_draw(Canvas& c) {
    SpriteStyle style;
    style.xscale = style.yscale = sc;
    style.angle = 1;
    style.alpha = opacity;
    c.sprite(sprite, frame, x, y + xx, style);
    if (active) c.sprite("sprStart", 0, 640, 620);
    if (done) draw_fade(c, alpha);
}

void _dif::report(nlohmann::json& f) const {
    f["frame"] = frame;
    f["sc"] = sc;
    f["active"] = active;
    f["opacity"] = opacity;
    f["done"] = done;
    f["alpha"] = alpha;
    f["xx"] = xx;
}

}  // namespace zv
