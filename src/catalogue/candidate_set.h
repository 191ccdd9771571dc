// One question: the melody's line and five other songs' lines of the same
// theme, upper-cased and cut into artist and title, and the melody's stream.
// The game screen's controller holds it; the loading routines fill it.
#pragma once

#include <array>
#include <string>

namespace zv {

struct CandidateSet {
    int theme = 0;        // 1..7
    int tuneN = 0;        // song number of the current melody, 1..101
    int base_num = 1;     // the caller's song number; distractors avoid it
    int base_size = 101;  // songs per theme
    int right = 0;        // slot of the right candidate: 0..5, or 0..3 in the duel
    // Texts as read and cut, nothing trimmed: titles keep their leading space
    // and their CR LF; every length compared anywhere counts characters.
    std::array<std::string, 6> tune_name;
    std::array<std::string, 6> artist_name;
    int song = -1;        // the melody's stream, -1 before the first load
};

}  // namespace zv
