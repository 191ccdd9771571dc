/*
 * Gives objects their countdowns, default drawing and sprite box. A countdown is kept as the
 * absolute frame at which it is due, so nothing has to be decremented; reading one subtracts the
 * world's current frame.
 */
#include "platform/object.h"

#include <algorithm>
#include <cassert>

#include "platform/world.h"

namespace zv {

void Object::set_countdown(int n, int frames) {
    assert(n >= 0 && n < kCountdowns);
    if (n < 0 || n >= kCountdowns) return;
    // Counted from the current frame, whichever phase it is set in, so that
    // N always means "N frames from now".
    due_[std::size_t(n)] = frames > 0 ? world_->frame() + frames : 0;
}

int Object::countdown(int n) const {
    assert(n >= 0 && n < kCountdowns);
    if (n < 0 || n >= kCountdowns || due_[std::size_t(n)] == 0) return 0;
    return int(std::max<std::int64_t>(0, due_[std::size_t(n)] - world_->frame()));
}

void Object::draw_self(Canvas& canvas) const {
    if (sprite.empty()) return;
    SpriteStyle style;
    style.xscale = xscale;
    style.yscale = yscale;
    style.angle = angle;
    style.alpha = alpha;
    style.blend = blend;
    canvas.sprite(sprite, frame, x, y, style);
}

bool Object::sprite_box(double& left, double& top, double& right, double& bottom) const {
    if (sprite.empty() || !world_) return false;
    const SpriteInfo* info = world_->assets().sprite(sprite);
    if (!info) return false;
    // A negative scale swaps the edges: at x 50 with width 100, origin 20 and xscale -1, x1 is 70
    // and x2 is -30. The angle plays no part in the box.
    const double x1 = x - info->origin_x * xscale;
    const double x2 = x + (info->width - info->origin_x) * xscale;
    const double y1 = y - info->origin_y * yscale;
    const double y2 = y + (info->height - info->origin_y) * yscale;
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::min(y1, y2);
    bottom = std::max(y1, y2);
    return true;
}

}  // namespace zv
