// A game screen at a given stage of a single-player game, with the game's
// board drawn and out of the way, ready for the stage's own object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow/intermission.h"
#include "platform/random.h"
#include "question/button.h"
#include "question/controller.h"
#include "rounds/cat.h"
#include "support/sim.h"

namespace zv::test {

// The game screen at cur_round `stage`, its host intermission removed, and
// a board that holds the round lists but takes no presses and draws nothing.
inline _cat* enter_stage(Sim& sim, int stage) {
    sim.step(1);  // start-up and the menu
    sim.state().cur_round = stage;
    sim.world().goto_screen(Screen::game);
    sim.step(1);
    sim.world().destroy_all<_intermission>();
    _cat* board = sim.world().create<_cat>(0, 0);
    board->mode = 3;  // as after the last melody of round two
    board->x = -3000;
    sim.step(1);
    sim.take_sounds();
    return board;
}

// A press delivered in the next frame.
inline void press_now(Sim& sim, double x, double y) {
    sim.press(x, y);
    sim.step(1);
}

// Reseeds the world's random source so that its next whole number drawn
// from lo..hi satisfies `want`. The rigged draw is the next one taken, so
// call it just before the frame in which the draw is due.
inline void rig_next_draw(Sim& sim, int lo, int hi, const std::function<bool(int)>& want) {
    for (std::uint64_t seed = 1; seed < 10000; ++seed) {
        Random probe(seed);
        if (want(probe.irandom_range(lo, hi))) {
            sim.world().random().reseed(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draw";
}

inline bool played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

inline bool played_stream(const std::vector<std::string>& sounds) {
    return std::any_of(sounds.begin(), sounds.end(),
                       [](const std::string& s) { return s.rfind("stream:", 0) == 0; });
}

// Presses the answer button of slot `slot` once the panel has slid in.
inline void press_button(Sim& sim, int slot) {
    sim.step(20);
    for (_button* b : sim.world().all<_button>())
        if (b->n == slot) {
            press_now(sim, b->x + 320, b->y + 77);
            return;
        }
    ADD_FAILURE() << "no answer button for slot " << slot;
}

inline void press_right_button(Sim& sim) { press_button(sim, sim.find<_controller>()->right); }
inline void press_wrong_button(Sim& sim) {
    press_button(sim, (sim.find<_controller>()->right + 1) % 6);
}

}  // namespace zv::test
