// A parser for the subset of ABC notation our tune files use: header fields
// X T C M L Q K, notes with accidentals, octave marks and lengths, rests, ties,
// broken rhythm, triplets, chords (the top note is the melody), quoted chord
// symbols, repeats with first and second endings, and inline [K:] [L:] [M:] [Q:].
// Decorations, grace notes and annotations are skipped.
#pragma once

#include <string>
#include <vector>

#include "music.h"

namespace zvcat {

struct AbcTune {
    int number = 0;        // X:
    int line = 0;          // line of the X: field in its file, for messages
    Melody melody;
};

struct AbcResult {
    std::vector<AbcTune> tunes;
    std::vector<std::string> errors;  // "file:line: message"; tunes with errors are left out
};

// Parses every tune of an ABC text. `source_name` only labels the messages.
AbcResult parse_abc(const std::string& text, const std::string& source_name);

// Reads and parses a file; a file that cannot be read is one error.
AbcResult parse_abc_file(const std::string& path);

}  // namespace zvcat
