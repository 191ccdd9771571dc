// The catalogue's text rules: upper-casing, character counts, and the cut of
// a line into artist and title.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/candidate_set.h"

namespace zv {

// Upper-cases exactly the 32 Cyrillic letters а..я (U+0430..U+044F) and the
// Latin a..z; everything else, ё among it, stays as it is. Bytes that are not
// UTF-8 are replaced by U+FFFD rather than guessed at.
std::string string_registry(std::string_view text);

// Length in characters (code points), as every comparison of lengths counts.
int char_length(std::string_view text);

// The first n characters of a text.
std::string first_chars(std::string_view text, int n);

// Cuts the six candidate lines into artist and title, at the last
// space-hyphen-space of each line (themes 1..6); theme 7 has no artists.
void dash_separate(CandidateSet& set);

}  // namespace zv
