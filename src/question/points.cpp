/*
 * Shows one change of score as a number that glides to height 290, brightens, holds, fades and
 * then destroys itself. create_points fills in seat and change only after on_create has run, so
 * placing by seat waits for a one-frame countdown. When neither table exists any more, the pop-up
 * goes at once.
 */
#include "question/points.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "platform/world.h"
#include "question/effects.h"
#include "rounds/table.h"
#include "rounds/table_r3.h"

namespace zv {

_points* create_points(World& world, int seat, double change) {
    _points* p = world.create<_points>(640, 290);
    p->mode = seat;
    p->num = change;
    return p;
}

void _points::on_create() {
    depth = depth::kPopup;
    y = 0;
    alpha = 0;
    amode = 0;
    set_countdown(0, 1);  // by then its creator has given it its seat and change
}

void _points::on_countdown(int n) {
    if (n != 0) return;
    if (mode == 0) x = 258, y = 480;
    else if (mode == 2) x = 1017, y = 480;
    else x = 640, y = 0;
}

void _points::on_step() {
    World& w = world();
    if (!w.exists<_table>() && !w.exists<_table_r3>()) {
        w.destroy(this);
        return;
    }
    // Covers an eighth of the remaining way: 480 goes to 456.25 first.
    y += (290 - y) / 8;
    if (amode == 0) {
        // Drawing caps alpha at 1, so the climb from 1 to 2.5 is a hold of about 30 frames.
        if (alpha < 2.5) alpha += 0.05;
        else amode = 1;
    } else {
        if (alpha > 0) alpha -= 0.05;
        else w.destroy(this);
    }
}

void _points::on_draw(Canvas& canvas) {
    TextStyle style;
    style.halign = HAlign::center;
    style.alpha = std::min(alpha, 1.0);
    style.color = num < 0 ? kRed : kGreen;
    draw_shadowed(canvas, "font_med2", num < 0 ? whole(num) : "+" + whole(num), x, y, 5, 5, style);
}

void _points::report(nlohmann::json& f) const {
    f["mode"] = mode;
    f["num"] = num;
    f["alpha"] = alpha;
    f["amode"] = amode;
}

}  // namespace zv
