/*
 * Drives a Sim by the same presses a player would make, or sets state directly, so that a test can
 * begin at a chosen round, stage or melody.
 */
#include "support/game.h"

#include "catalogue/catalogue.h"
#include "flow/intermission.h"
#include "flow/round_controls.h"
#include "question/controller.h"

namespace zv::test {

void enter_game(Sim& sim, int cur_round) {
    sim.start();
    sim.state().cur_round = cur_round;
    sim.world().goto_screen(Screen::game);
    sim.step(1);
}

bool start_next_stage(Sim& sim) {
    for (int i = 0; i < 3; ++i) {  // complete page 0, turn the page, complete page 1
        sim.press(640, 200);
        sim.step(1);
    }
    // The controls ease in over about 20 frames.
    if (sim.step_until([&] {
            // Looked up anew after each frame, since the control may not exist yet; a press before
            // its slide reaches 0 would aim at a place it is still leaving.
            auto* s = sim.find<_i_start>();
            return s && s->slide.xx == 0;
        }, 200) < 0)
        return false;
    const _i_start* start = sim.find<_i_start>();
    sim.press(start->x, start->y);
    sim.step(1);
    return true;
}

void load_melody(Sim& sim, int theme, int song) {
    _controller* c = sim.find<_controller>();
    c->base_num = song;
    load_b(sim.world(), *c, theme, song);
}

}  // namespace zv::test
