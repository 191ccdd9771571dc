// The two halves of the recipe list: synthesised effects and the cues
// played through the General MIDI sound font.
#pragma once

#include "recipes.h"

#include <vector>

namespace zvsounds {

void add_effect_recipes(std::vector<Recipe>& out);
void add_music_recipes(std::vector<Recipe>& out);

}  // namespace zvsounds
