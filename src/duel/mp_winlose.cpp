/*
 * Shows the end of a duel in sequence: the image fades in, the two words slide to their places,
 * and a press fades the screen out and restarts the game. The steps are driven by cover_alpha, xx,
 * done and alpha, which on_step advances and on_draw reads.
 */
#include "duel/mp_winlose.h"

#include <nlohmann/json.hpp>

#include "ads/ad_inter.h"
#include "depths.h"
#include "platform/world.h"
#include "question/effects.h"

namespace zv {

void _mp_winlose::on_create() {
    depth = depth::kDuelResult;
    sprite = "duel_result";
    cover_alpha = 0;
    xx = -2048;
    done = 0;
    alpha = 0;
    // The advert comes 75 counts after the result appears, whether or not anyone has pressed.
    set_countdown(0, 75);
}

void _mp_winlose::on_countdown(int n) {
    if (n == 0) ad_duel_end(world());
}

void _mp_winlose::on_step() {
    // The words wait off screen, at 640 - 2048 and 640 + 2048, for the roughly 20 steps the image
    // needs; then their offset shrinks by a eleventh each step.
    if (cover_alpha < 1) cover_alpha += 0.05;
    else xx /= 1.1;
    if (done) {
        if (alpha < 1) alpha += 0.025;
        if (alpha >= 1) world().restart_game();
    }
}

void _mp_winlose::on_press_anywhere(double, double) {
    // Presses left over from play are ignored until the image is opaque.
    if (cover_alpha < 1) return;
    world().audio().play("sClick");
    done = 1;
}

void _mp_winlose::on_draw(Canvas& canvas) {
    const GameState& s = world().state();
    const bool bottom_won = s.sc[0] > s.sc[1];
    const char* bottom_word = bottom_won ? "ПОБЕДА" : "ПОРАЖЕНИЕ";
    const char* top_word = bottom_won ? "ПОРАЖЕНИЕ" : "ПОБЕДА";

    SpriteStyle image;
    image.alpha = cover_alpha;
    canvas.sprite(sprite, 0, 0, 0, image);

    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    style.alpha = cover_alpha;
    draw_shadowed(canvas, "font_big", bottom_word, 640 + xx, 570, 5, 5, style);
    // The top player reads upside down: the shadow falls toward that
    // reader's lower right, which is up and to the left on the screen.
    style.angle = 180;
    // The opposite sign of xx brings this word in from the right while the other comes from the
    // left.
    draw_shadowed(canvas, "font_big", top_word, 640 - xx, 150, -5, -5, style);

    draw_fade(canvas, alpha);
}

void _mp_winlose::report(nlohmann::json& f) const {
    f["cover_alpha"] = cover_alpha;
    f["xx"] = xx;
    f["done"] = done;
    f["alpha"] = alpha;
}

}  // namespace zv
