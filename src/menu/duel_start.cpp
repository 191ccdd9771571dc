/*
 * Drives the duel card by two offsets added together when drawn: yy for arriving and for the
 * start, yy1 for backing out. done and yy1 exclude each other, so a card being sent away cannot
 * start a game.
 */
#include "menu/duel_start.h"

#include <nlohmann/json.hpp>

#include "depths.h"
#include "menu/menu.h"
#include "platform/world.h"
#include "question/effects.h"

namespace zv {

void _duel_start::on_create() {
    depth = depth::kMenuCard;
    alpha = 0;
}

void _duel_start::on_press_anywhere(double /*px*/, double py) {
    // The band is live from the first frame, before the card has dropped in.
    if (done || yy1 != 0 || !(py > 620)) return;
    done = 1;
    world().audio().stop_all();
    world().audio().play("sCassette");
}

void _duel_start::on_step() {
    World& w = world();
    if (!done) {
        yy /= 1.3;
        if (yy1 < 0) {
            // Grows from -1 through -3, -6 and -10.5, passing -1280 on the 15th step; the menu's
            // controls are then released.
            yy1 = (yy1 - 1) * 1.5;
            if (yy1 < -1280) {
                if (_menu* m = w.find<_menu>()) m->set_countdown(11, 1);
                w.destroy(this);
            }
        }
        return;
    }
    yy = (yy - 1) * 1.5;
    // The fade takes about 40 steps, and only then is the duel set up.
    alpha += 0.025;
    if (alpha > 1) {
        w.state().mp = 1;
        w.state().sc = {0, 0};
        w.goto_screen(Screen::game);
    }
}

void _duel_start::on_draw(Canvas& c) {
    c.sprite("duel_info", 0, x, 310 + yy + yy1);
    c.sprite("sprStart", 0, 640, 620);
    draw_fade(c, alpha);
}

void _duel_start::report(nlohmann::json& f) const {
    f["yy"] = yy;
    f["yy1"] = yy1;
    f["alpha"] = alpha;
    f["done"] = done;
}

}  // namespace zv
