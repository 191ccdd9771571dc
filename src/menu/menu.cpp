/*
 * Runs the main menu around opt, where -1 means the controls are free and 0 to 3 name the one in
 * use. A press sets opt, and open_control arms a countdown or creates the score board. While opt
 * is set, on_step grows xx, which drives logo, lights and buttons off the screen. The difficulty
 * and duel cards and rate() give control back through countdown 11, which resets opt and lets xx
 * shrink.
 */
#include "menu/menu.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "menu/dif.h"
#include "menu/dif_info.h"
#include "menu/duel_start.h"
#include "menu/message.h"
#include "platform/world.h"
#include "question/effects.h"
#include "state/records.h"
#include "state/score_board.h"

namespace zv {
namespace {

// Adding 0.025 fifty times to 1.25 leaves a rounding crumb above zero; the
// cover is meant to be gone after 50 frames, so crumbs count as nothing.
constexpr double kCrumb = 1e-9;

}  // namespace

// Numbers the controls right column first, top before bottom. The bounds are exclusive and the
// gaps belong to none: (1120, 160) gives 0, (160, 448) gives 3, and a height of 300 gives -1.
int _menu::control_at(double px, double py) {
    const bool right = px > 992;
    const bool left = px < 286;
    const bool top = py > 32 && py < 286;
    const bool bottom = py > 320 && py < 576;
    if (right && top) return 0;
    if (right && bottom) return 1;
    if (left && top) return 2;
    if (left && bottom) return 3;
    return -1;
}

void _menu::on_create() {
    depth = depth::kMenu;
    alpha = 1.25;
    const Size d = world().display().display_size();
    // Compares the display's shape with 16:9: 1280 by 720 gives 1, 1024 by 768 gives about 1.33. A
    // width of 0 would divide by zero, so it falls back to 1.
    scaler = d.w > 0 ? kSixteenNinths * d.h / d.w : 1;
    world().audio().play("mIntro", false, 0.7);
    // Half the later period of 200. The sway speed thus changes by 4 first and then swings 8 each
    // way, staying centred on its starting value.
    set_countdown(10, 100);
}

void _menu::on_countdown(int n) {
    World& w = world();
    switch (n) {
        case 0:
            for (int i = 0; i < 3; ++i) w.create<_dif>(640, 130 + 180 * i)->frame = i;
            break;
        case 1: rate(); break;
        case 2: w.create<_duel_start>(640, 310); break;
        case 10:
            rot = rot == 0 ? 1 : 0;
            set_countdown(10, 200);
            break;
        case 11: opt = -1; break;
        default: break;
    }
}

void _menu::rate() {
    World& w = world();
    write_rate_mark(w);
    // The address is the build's own setting; nothing from outside reaches it.
    if (!w.config().store_url.empty()) w.links().open(w.config().store_url);
    // The controls come back whatever the store page did.
    set_countdown(11, 30);
}

void _menu::on_press_anywhere(double px, double py) {
    if (world().exists<_message>() || opt != -1 || !(xx < 1)) return;
    const int c = control_at(px, py);
    if (c < 0) return;
    // Set before the control opens, so a second press is refused even while the countdown is still
    // pending.
    opt = c;
    world().audio().play("sSelect1");
    open_control(c);
}

void _menu::open_control(int control) {
    switch (control) {
        // The cards are created by a countdown, not here, so they do not exist yet while this
        // press is being handled.
        case 0: set_countdown(0, 1); break;
        case 1: set_countdown(2, 1); break;
        case 2: world().create<_score_board>(1280, 0); break;
        case 3: set_countdown(1, 20); break;
        default: break;
    }
}

void _menu::on_back() {
    World& w = world();
    if (w.exists<_message>()) return;
    if (opt == 0) {
        // Once the start band was pressed the game is on its way, as with
        // the duel: backing out then would leave a silent menu behind.
        for (_dif* d : w.all<_dif>())
            if (d->done) return;
        // Runs only after every card was found not started, so either all of them back out or none
        // does.
        for (_dif* d : w.all<_dif>()) d->xx = -1;
        // The info cards only slide from here; the difficulty cards destroy them on passing -1280.
        for (_dif_info* i : w.all<_dif_info>()) i->xx = 1;
    } else if (opt == 1) {
        if (_duel_start* d = w.find<_duel_start>(); d && d->done == 0) {
            w.audio().play("sClick");
            d->yy1 = -1;
        }
    } else if (opt == -1 && xx < 1) {
        w.create<_message>(640, 360);
    }
}

void _menu::on_step() {
    if (alpha > kCrumb) {
        alpha -= 0.025;
        if (alpha <= kCrumb) alpha = 0;
    }
    // From 0 the offset runs 1.2, 2.64, 4.37 up to the cap. The way back from 1024 takes 39 steps
    // to fall below 1, where presses count again.
    if (opt == -1)
        xx /= 1.2;
    else
        xx = std::min(1024.0, (xx + 1) * 1.2);
    bangle += 0.1;
    rot_sp += rot == 0 ? 0.04 : -0.04;
    dir += rot_sp;
    // The pull always points to -10, so the light beams swing around that angle without settling.
    rot_spL += rotL < -10 ? 0.01 : -0.01;
    rotL += rot_spL;
    sc_sp += 0.05;
}

void _menu::on_draw(Canvas& c) {
    c.sprite("menu_bg", 0, 0, 0);

    SpriteStyle light;
    light.blend = Blend::additive;
    light.angle = rotL + 180;
    c.sprite("s_light", 0, 460 - xx, 800, light);
    c.sprite("s_light", 0, 300 - xx, 800, light);
    light.angle = 180 - rotL;
    c.sprite("s_light", 0, 820 + xx, 800, light);
    c.sprite("s_light", 0, 980 + xx, 800, light);

    TextStyle credit;
    credit.halign = HAlign::center;
    credit.valign = VAlign::middle;
    draw_shadowed(c, "font_small", kCredit, 640, 595 + xx, 3, 3, credit);

    const double s = 0.9 + (5.1 - std::abs(rot_sp)) / 50;
    const double turn = (dir - 150) / 50;
    SpriteStyle logo;
    logo.xscale = 0.9 + (5.1 - std::abs(rot_sp)) / 50 * scaler;
    logo.yscale = s;
    logo.angle = turn;
    const double ty = 310 - 2 * xx;
    c.sprite("logo", 0, 640, ty, logo);
    // Clamping holds the second logo image fully visible for a third of its cycle and hidden for
    // another third, with fades between.
    logo.alpha = std::clamp(std::sin(bangle / 2) + 0.5, 0.0, 1.0);
    c.sprite("logo", 1, 640, ty, logo);
    SpriteStyle note;
    note.xscale = note.yscale = s + std::sin(sc_sp) / 16;
    note.angle = (dir - 150) / 200;
    c.sprite("logo_note", 0, 640, ty, note);

    // Drawn after the credit and lights, so the credit sinks behind the panel as xx grows.
    c.sprite("panel", 0, 0, 620);

    if (xx < 300) {
        SpriteStyle button;
        button.angle = 2 * std::sin(bangle);
        c.sprite("menu_button", 0, 1120 + xx, 160, button);
        c.sprite("menu_button", 1, 1120 + xx, 448, button);
        button.angle = -button.angle;
        c.sprite("menu_button", 2, 160 - xx, 160, button);
        c.sprite("menu_button", 3, 160 - xx, 448, button);
    }

    draw_fade(c, alpha);
}

void _menu::report(nlohmann::json& f) const {
    f["opt"] = opt;
    f["xx"] = xx;
    f["alpha"] = alpha;
    f["bangle"] = bangle;
    f["rot"] = rot;
    f["rot_sp"] = rot_sp;
    f["dir"] = dir;
    f["rotL"] = rotL;
    f["rot_spL"] = rot_spL;
    f["sc_sp"] = sc_sp;
    f["scaler"] = scaler;
}

}  // namespace zv
