/*
 * Moves and draws the reveal of the right answer. Whether x still equals xstart decides everything
 * in the step: while it does, gravity pulls the object down and each pass below ystart turns it
 * back more slowly; once x differs, it climbs until it is destroyed. Gravity reaching 0 is also
 * what landed() reports, so nothing else may clear it early.
 */
#include "question/message_melody.h"

#include <nlohmann/json.hpp>

#include "catalogue/text.h"
#include "depths.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/effects.h"
#include "rounds/table.h"

namespace zv {

void _message_melody::on_create() {
    depth = depth::kReveal;
    sprite = "melody_reveal";
    const SpriteInfo* info = world().assets().sprite(sprite);
    y = -(info ? info->height : 480) / 2.0;
    gravity = 0.5;
    sc = 1;
    interval = 0;
    set_countdown(1, 60);
    if (_table* t = world().find<_table>()) t->excite();
}

void _message_melody::on_countdown(int n) {
    if (n != 1) return;
    // Jumps to 1.5; on_step takes it back to 1 in about five frames, well before the next pulse.
    sc = 1.5;
    set_countdown(1, 60);
}

void _message_melody::on_step() {
    if (x == xstart) {
        if (y > ystart) {
            // A fall at 20 turns into a rise at about 12.1. Below 0.1 either way the bounce ends.
            vspeed = -(vspeed / 1.65);
            if (vspeed > -0.1 && vspeed < 0.1) {
                gravity = 0;
                vspeed = 0;
            }
        }
    } else {
        y -= 80;
        if (y < -200) {
            world().destroy(this);
            return;
        }
    }
    if (sc > 1) sc -= 0.1;
    if (x > 2000) world().destroy(this);
}

void _message_melody::on_draw(Canvas& canvas) {
    draw_self(canvas);
    _controller* c = controller(world());
    if (!c) return;
    const std::string& artist = c->artist_name[std::size_t(c->right)];
    const std::string& title = c->tune_name[std::size_t(c->right)];
    // An artist entry of one character or none counts as missing.
    const bool has_artist = char_length(artist) > 1;

    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    style.xscale = style.yscale = sc;
    draw_shadowed(canvas, "font_tune", has_artist ? artist : std::string("САУНДТРЕК"), x, y - 170,
                  4, 4, style);

    WavyTitle look;
    const bool short_title = char_length(title) < 22;
    look.font = short_title ? "font_med2" : "font_med";
    look.pitch = short_title ? 58 : 40;
    // Without an artist the title has no leading space; half a pitch more
    // centres it like the others.
    look.start_offset = has_artist ? 0 : look.pitch / 2;
    look.amplitude = 8;
    look.shadow_dx = 6;
    look.shadow_dy = 4;
    // The phase advances in drawing, so the wave's speed follows the draw calls.
    interval += 0.15;
    draw_wavy_title(canvas, look, title, x - 10, y - 36, interval);
}

void _message_melody::report(nlohmann::json& f) const {
    f["sc"] = sc;
    f["interval"] = interval;
    f["landed"] = landed() ? 1 : 0;
}

}  // namespace zv
