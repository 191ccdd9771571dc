// Helpers that bring a Sim to a point of a single-player game.
#pragma once

#include "support/sim.h"

namespace zv::test {

// Enters the game screen at a stage, as the menu's start would, and returns
// once its first frame has run (the host's intermission is up).
void enter_game(Sim& sim, int cur_round = 1);

// Presses through both host pages and, once the round controls have eased
// in, on the start control. Returns false if the controls never came.
bool start_next_stage(Sim& sim);

// Loads a melody into the controller without a board, as a caller would.
void load_melody(Sim& sim, int theme, int song);

}  // namespace zv::test
