/*
 * Moves the card either into place or away. While it arrives, on_step eases y to its rest and
 * deepens dim; after send_away, gravity carries it up while on_step fades card and dimming, and
 * on_leave_screen destroys it once it is wholly above the screen. Backing out uses xx instead, and
 * the difficulty card then removes it.
 */
#include "menu/dif_info.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "platform/world.h"

namespace zv {

void _dif_info::on_create() {
    sprite = "dif_info";
    depth = depth::kMenuInfo;
    alpha = 1;
    if (const SpriteInfo* info = world().assets().sprite(sprite)) y = -info->height;
    world().audio().play("sClick");
}

void _dif_info::send_away(double px, double py) {
    double w = 0, h = 0;
    if (const SpriteInfo* info = world().assets().sprite(sprite)) w = info->width, h = info->height;
    const bool close_by = px >= x - w / 2 && px <= x && py >= y && py <= y + h / 2;
    leaving = true;
    x = xstart + 0.0001;
    gravity = close_by ? -4 : -2;  // upward
    depth = depth::kMenuInfoLeaving;
}

void _dif_info::on_step() {
    if (!leaving) {
        y += (kRestY - y) / 4;
        dim = std::min(0.5, dim + 0.05);
    } else {
        alpha = std::max(0.0, alpha - 0.05);
        dim = std::max(0.0, dim - 0.05);
    }
    // Idle at 0; once the menu sets 1 it runs 3, 6, 10.5 and so on.
    if (xx > 0) xx = (xx + 1) * 1.5;
}

void _dif_info::on_leave_screen() {
    double l, t, r, b;
    if (leaving && sprite_box(l, t, r, b) && b < 0) world().destroy(this);
}

void _dif_info::on_draw(Canvas& c) {
    // The dimming thins as the card slides off: from 0.5 it is gone at xx = 500.
    const double shade = dim - xx / 1000;
    if (shade > 0) c.rect(0, 0, 1280, 720, kBlack, shade);
    SpriteStyle style;
    style.alpha = alpha;
    c.sprite(sprite, frame, x + xx, y, style);
}

void _dif_info::report(nlohmann::json& f) const {
    f["frame"] = frame;
    f["alpha"] = alpha;
    f["dim"] = dim;
    f["xx"] = xx;
    f["leaving"] = leaving;
}

}  // namespace zv
