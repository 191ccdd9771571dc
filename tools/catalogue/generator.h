// Invented melodies: a chord progression a phrase, a motif a section that comes
// back varied, strong beats on chord tones, and a cadence home at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music.h"
#include "styles.h"

namespace zvcat {

// A chord named by a roman numeral relative to a key ("I", "vi", "bVII", "V7").
// Returns false for a numeral it does not know.
bool parse_numeral(const std::string& numeral, int tonic, bool minor, Chord& out);

// A melody of about target_seconds in the style, the same for the same seed.
Melody generate_melody(const Style& style, std::uint64_t seed, double target_seconds = 29.0);

// What makes two melodies sound the same to a listener: the first notes'
// pitches relative to the tonic and their lengths.
std::string melody_fingerprint(const Melody& melody, std::size_t notes = 24);

}  // namespace zvcat
