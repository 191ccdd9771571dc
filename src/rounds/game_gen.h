// Draws the whole game's board at once: the categories of rounds one and two
// with their title variants, every song of every round, and the prices,
// then re-draws what clashes until the uniqueness rules hold.
#pragma once

namespace zv {

class World;
class _cat;

void game_gen(World& world, _cat& board);

}  // namespace zv
