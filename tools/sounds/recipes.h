// Every sound the game plays, as a recipe that makes its samples. The
// builder looks a recipe up by the name used in assets/sounds.json.
#pragma once

#include "clip.h"

#include <functional>
#include <string>
#include <vector>

namespace zvsounds {

enum class Level {
    loudness,  // integrated LUFS: music and anything longer than a second
    rms,       // dBFS RMS over the whole clip: short effects
};

// What a recipe may use while making its samples. The synth is opened only
// for the recipes that ask for it, since loading the sound font is the
// slowest step of a short effect.
struct Studio {
    int rate = 44100;
    zvtools::Synth* synth = nullptr;
};

struct Recipe {
    std::string name;
    Level level = Level::rms;
    double target = -20;       // LUFS or dBFS, by `level`
    bool uses_synth = false;
    bool loops = false;        // seamless at the end: no fades, loop tags written
    double fade_out = 0.01;    // seconds, ignored for loops
    std::function<zvtools::Pcm(Studio&)> make;
};

const std::vector<Recipe>& recipes();
const Recipe* find_recipe(const std::string& name);

}  // namespace zvsounds
