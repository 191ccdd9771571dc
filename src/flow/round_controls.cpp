/*
 * Places the two controls beside the host's speech and carries out their presses. Both move
 * through ControlSlide, which keeps an offset from the place of creation and reacts to a rules
 * card being present. Pressing start sends the host and the controls off together and creates or
 * resumes what cur_round calls for; pressing info creates the card.
 */
#include "flow/round_controls.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "depths.h"
#include "flow/intermission.h"
#include "flow/round_info.h"
#include "flow/winlose.h"
#include "platform/world.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "rounds/cat.h"
#include "rounds/table_final.h"
#include "rounds/table_r3.h"

namespace zv {

void ControlSlide::place(Object& control, double side) {
    if (control.world().exists<_round_info>()) {
        // The offset runs 0, 2, 6, 14 and so on up to 2048. Adding 1 is what lets it leave 0.
        xx = std::min((xx + 1) * 2, 2048.0);
        control.x = control.xstart + side * xx;
        return;
    }
    xx /= 1.5;
    if (xx < 1) xx = 0;
    // After start is pressed, x belongs to hspeed; placing the control here would pull it back.
    if (!done) control.x = control.xstart + side * xx;
}

bool controls_take_presses(World& world) {
    const _intermission* host = world.find<_intermission>();
    // A card still flying off exists too, so presses stay blocked until it is destroyed.
    return !world.exists<_round_info>() && host && host->hspeed == 0;
}

void _i_start::on_create() {
    depth = depth::kControls;
    sprite = "round_control";
    frame = 1;
    // Placed at once, so the control is not seen at its resting place before the first step.
    slide.place(*this, +1);
}

void _i_start::on_step() { slide.place(*this, +1); }

void _i_start::on_press_image(double, double) {
    World& w = world();
    if (!controls_take_presses(w)) return;
    // Everything moves off to the right together.
    w.find<_intermission>()->hspeed = 40;
    hspeed = 40;
    slide.done = 1;
    // The rules control is absent after an elimination and at the results.
    if (_i_info* info = w.find<_i_info>()) {
        info->hspeed = 40;
        info->slide.done = 1;
    }
    w.audio().stop_all();
    w.audio().play("sClick");

    GameState& s = w.state();
    if (s.cur_round == 1) {
        w.create<_cat>(0, 0);
    } else {
        if (_message_melody* reveal = w.find<_message_melody>()) reveal->send_right();
        if (_controller* c = controller(w)) c->await_melody();
        if (s.cur_round == 2) {
            // Round two reuses the board made in round one.
            if (_cat* board = w.find<_cat>()) board->board_restart();
        } else if (s.cur_round == 3 && s.lose != 1) {
            w.create<_table_r3>(0, 0);
        } else if (s.cur_round == 4 && s.lose != 1) {
            w.create<_table_final>(0, 0);
        }
    }
    if (s.cur_round > 4) w.create<_winlose>(0, 0);
}

void _i_start::report(nlohmann::json& f) const {
    f["xx"] = slide.xx;
    f["done"] = slide.done;
}

void _i_info::on_create() {
    depth = depth::kControls;
    sprite = "round_control";
    frame = 0;
    slide.place(*this, -1);
}

void _i_info::on_step() { slide.place(*this, -1); }

void _i_info::on_press_image(double, double) {
    World& w = world();
    if (!controls_take_presses(w)) return;
    w.create<_round_info>(640, 310);
    w.audio().play("sClick");
}

void _i_info::report(nlohmann::json& f) const {
    f["xx"] = slide.xx;
    f["done"] = slide.done;
}

}  // namespace zv
