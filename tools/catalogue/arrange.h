// Turns a melody into a clip for the sound font: the melody on the style's lead
// instrument, chords, bass, pad and drums in the style's patterns.
#pragma once

#include <cstdint>

#include "../audio/clip.h"
#include "music.h"
#include "styles.h"

namespace zvcat {

// Chords for a melody that has none: for each bar (or half bar) the diatonic
// chord that best covers the melody's notes there, home at both ends.
std::vector<Chord> harmonise(const Melody& melody);

// Repeats a short tune (or cuts a long one at a bar line) so that it lasts
// between min_seconds and max_seconds where the tune allows.
Melody fit_length(const Melody& melody, double min_seconds, double max_seconds);

struct Arrangement {
    int lead_program = 0;
    zvtools::Clip clip;
};

// lead_program < 0: the style picks one from the seed.
Arrangement arrange(const Melody& melody, const Style& style, std::uint64_t seed, int lead_program = -1);

}  // namespace zvcat
