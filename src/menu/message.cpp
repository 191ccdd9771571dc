/*
 * Brings a prompt down from above over a darkening screen, then turns one accepted press into an
 * exit: left to end the application, up to destroy the prompt. The press only sets motion; on_step
 * does the moving and fading. While x equals xstart the prompt is arriving or at rest, so leaving
 * depends on x changing.
 */
#include "menu/message.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "platform/world.h"

namespace zv {

void _message::on_create() {
    sprite = "exit_game";
    depth = depth::kPrompt;
    world().audio().play("sClick");
    if (const SpriteInfo* info = world().assets().sprite(sprite)) y = -info->height / 2.0;
    set_countdown(0, 1);
}

void _message::on_countdown(int n) {
    if (n == 0) start = 1;
}

bool _message::in_confirming_quarter(double px, double py) const {
    const SpriteInfo* info = world().assets().sprite(sprite);
    if (!info) return false;
    return px > x - info->width / 2.0 && px < x && py > y && py < y + info->height / 2.0;
}

void _message::on_press_anywhere(double px, double py) {
    if (!start) return;
    world().audio().play("sClick");
    // A press during the arrival still clicks but changes nothing else.
    if (!settled()) return;
    if (in_confirming_quarter(px, py)) {
        motion = Motion::left;
    } else {
        motion = Motion::up;
        // The tiny offset ends the x == xstart branch of on_step, which would otherwise keep
        // pulling y back to kRestY.
        x = xstart + 0.0001;
    }
}

void _message::on_step() {
    if (x == xstart) {
        y += (kRestY - y) / 4;
        dim = std::min(0.75, dim + 0.05);
    } else if (motion == Motion::up) {
        dim = std::max(0.0, dim - 0.05);
    }
    if (x < 0) {
        // Confirmed and out of sight: darken fully, then close.
        dim += 0.005;
        if (dim > 1) world().end_application();
    }
    if (motion == Motion::left) hspeed -= 4;
    if (motion == Motion::up) vspeed -= 2;
}

void _message::on_leave_screen() {
    // A prompt leaving to the left must survive, since its own on_step finishes the darkening and
    // closes the game.
    if (motion == Motion::up && y < 0) world().destroy(this);
}

void _message::on_draw(Canvas& c) {
    if (dim > 0) c.rect(0, 0, 1280, 720, kBlack, dim);
    c.sprite(sprite, 0, x, y);
}

void _message::report(nlohmann::json& f) const {
    f["start"] = start;
    f["dim"] = dim;
    f["motion"] = motion == Motion::none ? "none" : motion == Motion::left ? "left" : "up";
}

}  // namespace zv
