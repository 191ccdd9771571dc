/*
 * Runs the records board as a three-phase slide: creation starts it leftwards, the step handler
 * stops it at its resting place, and a press sends it back right until it is past 1280 and
 * destroyed. The scores are read from the world's table at each draw, so the board holds no copy.
 */
#include "state/score_board.h"

#include <nlohmann/json.hpp>

#include "depths.h"
#include "menu/menu.h"
#include "menu/message.h"
#include "platform/world.h"
#include "question/effects.h"

namespace zv {

void _score_board::on_create() {
    sprite = "score_board";
    depth = depth::kMenuCard;
    hspeed = -kSpeed;
    phase = Phase::arriving;
}

void _score_board::on_press_anywhere(double /*px*/, double /*py*/) {
    World& w = world();
    // Presses count only at rest, so a second press cannot restart the exit; an open message also
    // blocks them.
    if (phase != Phase::resting || w.exists<_message>()) return;
    w.audio().play("sClick");
    hspeed = kSpeed;
    phase = Phase::leaving;
    // The menu's controls slide back in while the board leaves.
    if (_menu* m = w.find<_menu>()) m->opt = -1;
}

void _score_board::on_step() {
    // Steps of 40 need not land on 923, so an overshoot is set back to it.
    if (phase == Phase::arriving && x < kRestX) {
        x = kRestX;
        hspeed = 0;
        phase = Phase::resting;
    } else if (phase == Phase::leaving && x > 1280) {
        world().destroy(this);
    }
}

void _score_board::on_draw(Canvas& c) {
    c.sprite(sprite, 0, x, y);
    const RecordsTable& table = world().records();
    for (int i = 1; i <= RecordsTable::kRanks; ++i)
        draw_shadowed(c, "font_med", whole(table.value(i)), x + 81, 42 + 54 * i, 3, 3);
}

void _score_board::report(nlohmann::json& f) const {
    f["state"] = phase == Phase::arriving ? "arriving" : phase == Phase::resting ? "resting"
                                                                                : "leaving";
}

}  // namespace zv
