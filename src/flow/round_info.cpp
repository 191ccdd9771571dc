/*
 * Drops the coming round's rules card in over a dimmed screen and lifts it out after a press.
 * While the object exists the round controls stay away, so its destruction is what brings them
 * back.
 */
#include "flow/round_info.h"

#include <nlohmann/json.hpp>

#include "depths.h"
#include "platform/world.h"
#include "question/effects.h"

namespace zv {

void _round_info::on_create() {
    depth = depth::kCard;
    sprite = "rules_card";
    const SpriteInfo* info = world().assets().sprite(sprite);
    // Starts half a card above the top edge; if the sprite is not found, 560 stands in for its
    // height.
    y = -(info ? info->height : 560) / 2.0;
    frame = world().state().cur_round - 1;
    alpha = 0;
    start = 0;
    set_countdown(0, 1);  // so that the press that made the card does not dismiss it
}

void _round_info::on_countdown(int n) {
    if (n == 0) start = 1;
}

void _round_info::on_press_anywhere(double, double) {
    if (!start) return;
    dismissed = 1;
    world().audio().play("sClick");
}

void _round_info::on_step() {
    if (!dismissed) {
        // Covers a quarter of the remaining distance each step: from -280 the first move is 147.5.
        y += (310 - y) / 4;
        if (alpha < 0.5) alpha += 0.02;
        return;
    }
    y -= 80;
    if (alpha > 0) alpha -= 0.02;
    // From rest at 310, the ninth step of 80 reaches -410 and ends the card.
    if (y < -360) world().destroy(this);
}

void _round_info::on_draw(Canvas& canvas) {
    draw_fade(canvas, alpha);
    draw_self(canvas);
}

void _round_info::report(nlohmann::json& f) const {
    f["start"] = start;
    f["alpha"] = alpha;
    f["dismissed"] = dismissed;
}

}  // namespace zv
