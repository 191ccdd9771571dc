// Invented titles and artists for generated melodies. The words say what the
// ear hears (the dance, the mood, the tempo, the instrument), so a listener can
// pick the right answer, and the names are plainly made up.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "styles.h"

namespace zvcat {

struct Traits {
    const Style* style = nullptr;
    bool minor = false;
    double tempo_bpm = 120;
    int lead_program = 0;
};

struct Naming {
    std::string artist;  // empty in theme 7
    std::string title;
};

// A name for a melody, its title not in `taken` (titles already used in the theme).
Naming invent_name(const Traits& traits, std::uint64_t seed, const std::set<std::string>& taken);

// Length in characters of a UTF-8 text.
std::size_t utf8_length(const std::string& text);

}  // namespace zvcat
