// The titles a theme is shown under: six variants for each of the seven themes.
#pragma once

#include <string>

namespace zv {

// The title of a theme 1..7 in a variant 0..5; the empty text otherwise.
const std::string& theme_name(int theme, int variant);

}  // namespace zv
