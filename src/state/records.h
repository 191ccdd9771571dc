// The records table's life on disk: read at every start-up, written when a
// game reaches the victory screen, and the rate mark set by the menu.
#pragma once

#include <string>

namespace zv {

class World;

// "data.dat" in the world's data folder.
std::string settings_path(const World& world);

// Rebuilds the records table from the settings file.
void load_scores(World& world);
// Enters the player's final score and writes all ten values back.
void save_score(World& world);
// Notes that the player once chose the rate control.
void write_rate_mark(World& world);

}  // namespace zv
