// How each theme sounds: a handful of styles per theme, each with its metre,
// tempo, mode, instruments and accompaniment, drum and bass patterns, and the
// words its invented titles may use.
#pragma once

#include <string>
#include <vector>

namespace zvcat {

enum class Accomp { none, block, arp8, arp16, pad, strum, power8, gallop, waltz, oompah, offbeat, tango, stabs16, ostinato8, ostinato16 };
enum class Bass { none, roots, root_fifth, eighths, octaves, waltz, oompah, habanera, tumbao, boogie, gallop, one_drop };
enum class Drums { none, four_floor, synthpop, pop, ballad, rock, punk, hard, metal, march, waltz_brush, polka, brush, disco, latin, funk, one_drop, orchestral, action };
enum class Density { slow, medium, busy, syncopated };

struct Style {
    std::string id;
    int theme = 1;
    std::vector<int> meters;           // beats a bar for generated tunes: 4, 3 or 2
    double tempo_lo = 100, tempo_hi = 120;
    double minor_chance = 0.5;
    Density density = Density::medium;
    std::vector<int> lead_programs;    // General MIDI programmes; one is chosen a song
    int lead_center = 72;              // where the melody sits (MIDI key)
    Accomp accomp = Accomp::block;
    int accomp_program = 0;
    int pad_program = -1;              // -1: no pad
    Bass bass = Bass::roots;
    int bass_program = 33;
    Drums drums = Drums::none;
    int timpani = 0;                   // 1: timpani on the roots at phrase starts
    std::vector<std::string> major_progressions;  // roman numerals, one chord a bar
    std::vector<std::string> minor_progressions;
    std::vector<std::string> forms;    // phrase letters, e.g. "AABA"
    double leap = 0.15;                // how often the melody leaps
    int weight = 1;                    // how often the style is chosen within its theme
};

const std::vector<Style>& all_styles();
std::vector<const Style*> styles_of_theme(int theme);
const Style* find_style(const std::string& id);

// The style a theme's public-domain tunes are arranged in, by the tune's metre and tempo.
const Style& style_for_tune(int theme, double beats_per_bar, double tempo_bpm, bool minor);

// Russian name of a General MIDI programme as a player would call it ("аккордеон").
std::string instrument_name(int program);

}  // namespace zvcat
