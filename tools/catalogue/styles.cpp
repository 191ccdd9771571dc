/*
 * Keeps a fixed table of musical styles, grouped by theme, and answers lookups in it by theme, by
 * id or by the metre, tempo and mode of a tune. The table is built on first use and never changes
 * afterwards, so the lookups hand out pointers and references into it instead of copies. Choosing
 * a style for a tune goes through an id: a tempo and metre decision picks the name, and the id
 * lookup turns it into a row. A separate switch turns instrument program numbers into Russian
 * words.
 */
#include "styles.h"

#include <cmath>

namespace zvcat {

namespace {

// Builds the table row by row. The values in a row are positional and must follow the order of
// Style's fields, so a field added in the middle there shifts the meaning of every row here.
std::vector<Style> make_styles() {
    std::vector<Style> s;
    auto add = [&](Style st) { s.push_back(std::move(st)); };
    const std::vector<std::string> pop_major{"I V vi IV", "I vi IV V", "vi IV I V", "I IV vi V", "I V IV V", "IV I V vi"};
    const std::vector<std::string> pop_minor{"i VI III VII", "i iv VII III", "i VI iv V", "i VII VI VII", "i iv v i", "VI VII i i"};
    const std::vector<std::string> rock_major{"I bVII IV I", "I IV V IV", "I V vi IV", "I bIII IV I", "IV I V V"};
    const std::vector<std::string> rock_minor{"i bVI bVII i", "i iv bVII i", "i bVII bVI bVII", "i bIII bVII iv", "i bVI iv V"};
    const std::vector<std::string> old_major{"I IV V I", "I I V V", "I vi ii V", "I IV I V", "I V V I"};
    const std::vector<std::string> old_minor{"i iv V i", "i i V V", "i iv VII III", "i VI iv V", "iv i V i"};
    const std::vector<std::string> film_major{"I V vi IV", "I bVI bVII I", "I iii IV V", "vi IV I V", "I IV bVII I"};
    const std::vector<std::string> film_minor{"i VI III VII", "i bVI bVII i", "i iv VI V", "i VI iv V", "i III VII iv"};
    // One letter a section, and a repeated letter brings the same section back: AABA plays A
    // twice, then B, then A again. Styles that should not use all four forms list their own.
    const std::vector<std::string> song_forms{"AABA", "AABB", "ABAB", "AABAB"};

    // Theme 1: the synthesizer dance pop of the nineties.
    add({"eurodance", 1, {4}, 126, 136, 0.85, Density::syncopated, {81, 80, 87, 62}, 76, Accomp::arp16, 81, -1,
         Bass::octaves, 38, Drums::four_floor, 0, pop_major, pop_minor, {"AABB", "ABAB", "AABAB"}, 0.15, 3});
    // The tempo ranges in theme 1 leave gaps, 88 to 108 and 120 to 126, and style_for_tune puts
    // its limits of 96 and 124 inside them. Moving a range here may call for moving a limit there.
    add({"synthpop", 1, {4}, 108, 120, 0.7, Density::medium, {80, 62, 4, 84}, 72, Accomp::offbeat, 5, -1,
         Bass::eighths, 39, Drums::synthpop, 0, pop_major, pop_minor, song_forms, 0.2, 3});
    add({"slowdance", 1, {4}, 78, 88, 0.8, Density::slow, {54, 4, 81}, 72, Accomp::arp8, 4, 89,
         Bass::roots, 38, Drums::ballad, 0, pop_major, pop_minor, {"AABA", "ABAB"}, 0.15, 2});

    // Theme 2: pop.
    add({"popdance", 2, {4}, 100, 118, 0.5, Density::syncopated, {65, 11, 4, 56, 0}, 72, Accomp::block, 0, -1,
         Bass::eighths, 33, Drums::pop, 0, pop_major, pop_minor, song_forms, 0.2, 3});
    add({"popballad", 2, {4}, 68, 80, 0.6, Density::slow, {0, 40, 73, 66}, 72, Accomp::arp8, 0, 48,
         Bass::roots, 33, Drums::ballad, 0, pop_major, pop_minor, {"AABA", "ABAB"}, 0.2, 2});
    add({"guitarpop", 2, {4}, 96, 112, 0.4, Density::medium, {24, 25, 22}, 69, Accomp::strum, 24, -1,
         Bass::root_fifth, 32, Drums::pop, 0, pop_major, pop_minor, song_forms, 0.15, 2});

    // Theme 3: rock.
    add({"rock", 3, {4}, 112, 144, 0.75, Density::medium, {29, 27, 30}, 67, Accomp::power8, 29, -1,
         Bass::eighths, 34, Drums::rock, 0, rock_major, rock_minor, song_forms, 0.2, 4});
    add({"rockballad", 3, {4}, 72, 86, 0.85, Density::slow, {27, 29, 24}, 67, Accomp::arp8, 27, -1,
         Bass::roots, 33, Drums::ballad, 0, rock_major, rock_minor, {"AABA", "ABAB"}, 0.2, 2});
    add({"punk", 3, {4}, 160, 184, 0.5, Density::medium, {30, 29}, 67, Accomp::power8, 30, -1,
         Bass::eighths, 34, Drums::punk, 0, rock_major, rock_minor, {"AABB", "ABAB"}, 0.15, 2});
    // Lists two metres, four and three beats a bar; style_for_tune picks this row for triple-time
    // tunes of theme 3 from 90 BPM up.
    add({"bard", 3, {4, 3}, 92, 112, 0.7, Density::medium, {24, 22, 25}, 67, Accomp::strum, 24, -1,
         Bass::root_fifth, 32, Drums::rock, 0, rock_major, rock_minor, song_forms, 0.15, 2});

    // Theme 4: old estrada songs.
    add({"waltz", 4, {3}, 150, 176, 0.5, Density::medium, {21, 71, 40, 48}, 72, Accomp::waltz, 45, -1,
         Bass::waltz, 32, Drums::none, 0, old_major, old_minor, {"AABA", "ABAB", "AAB"}, 0.2, 4});
    // This and the polka are the rows with two beats a bar, and style_for_tune chooses between
    // them by mode: major gives the march, minor the polka.
    add({"march", 4, {2}, 112, 124, 0.25, Density::busy, {56, 71, 61}, 74, Accomp::oompah, 61, -1,
         Bass::oompah, 58, Drums::march, 0, old_major, old_minor, {"AABB", "AABA"}, 0.2, 2});
    add({"romance", 4, {4, 3}, 60, 76, 0.9, Density::slow, {40, 42, 71, 68}, 69, Accomp::arp8, 24, -1,
         Bass::roots, 32, Drums::none, 0, old_major, old_minor, {"AABA", "ABAB"}, 0.25, 3});
    add({"tango", 4, {4}, 112, 124, 0.85, Density::syncopated, {23, 40}, 72, Accomp::tango, 0, -1,
         Bass::habanera, 32, Drums::none, 0, old_major, old_minor, {"AABA", "ABAB"}, 0.2, 2});
    add({"polka", 4, {2}, 120, 138, 0.2, Density::busy, {21, 71}, 74, Accomp::oompah, 21, -1,
         Bass::oompah, 58, Drums::polka, 0, old_major, old_minor, {"AABB", "ABAB"}, 0.15, 2});
    add({"foxtrot", 4, {4}, 108, 124, 0.3, Density::syncopated, {71, 56, 65}, 72, Accomp::block, 0, -1,
         Bass::root_fifth, 32, Drums::brush, 0, old_major, old_minor, song_forms, 0.2, 2});

    // Theme 5: international pop.
    add({"disco", 5, {4}, 116, 126, 0.5, Density::syncopated, {62, 48, 81, 56}, 74, Accomp::stabs16, 28, -1,
         Bass::octaves, 33, Drums::disco, 0, pop_major, pop_minor, song_forms, 0.15, 3});
    add({"latin", 5, {4}, 96, 108, 0.5, Density::syncopated, {24, 73, 56, 11}, 72, Accomp::offbeat, 0, -1,
         Bass::tumbao, 32, Drums::latin, 0, pop_major, pop_minor, song_forms, 0.2, 2});
    add({"ballad5", 5, {4}, 66, 78, 0.5, Density::slow, {66, 65, 0, 4}, 70, Accomp::arp8, 4, 48,
         Bass::roots, 33, Drums::ballad, 0, pop_major, pop_minor, {"AABA", "ABAB"}, 0.2, 2});
    add({"funk", 5, {4}, 100, 112, 0.6, Density::syncopated, {7, 61, 17}, 70, Accomp::stabs16, 7, -1,
         Bass::eighths, 36, Drums::funk, 0, pop_major, pop_minor, song_forms, 0.2, 2});
    add({"reggae", 5, {4}, 76, 90, 0.4, Density::syncopated, {22, 17, 56}, 72, Accomp::offbeat, 16, -1,
         Bass::one_drop, 33, Drums::one_drop, 0, pop_major, pop_minor, song_forms, 0.15, 1});

    // Theme 6: hard rock.
    add({"hardrock", 6, {4}, 126, 150, 0.8, Density::medium, {30, 29}, 67, Accomp::power8, 30, -1,
         Bass::eighths, 34, Drums::hard, 0, rock_major, rock_minor, song_forms, 0.2, 4});
    // Starts at 150, where the range of hardrock ends, so the two touch; style_for_tune separates
    // them at 152.
    add({"metal", 6, {4}, 150, 176, 0.95, Density::busy, {30}, 69, Accomp::gallop, 30, -1,
         Bass::gallop, 34, Drums::metal, 0, rock_major, rock_minor, {"AABB", "ABAB"}, 0.15, 2});
    add({"powerballad", 6, {4}, 70, 84, 0.8, Density::slow, {30, 29}, 69, Accomp::arp8, 27, 48,
         Bass::roots, 33, Drums::ballad, 0, rock_major, rock_minor, {"AABA", "ABAB"}, 0.2, 2});
    add({"boogie", 6, {4}, 132, 150, 0.3, Density::medium, {18, 29}, 67, Accomp::power8, 29, -1,
         Bass::boogie, 34, Drums::rock, 0, rock_major, rock_minor, song_forms, 0.2, 2});

    // Theme 7: film-score orchestral themes.
    add({"heroic", 7, {4}, 96, 116, 0.3, Density::medium, {61, 60, 56}, 67, Accomp::ostinato8, 48, 48,
         Bass::roots, 43, Drums::orchestral, 1, film_major, film_minor, {"AABA", "ABAB"}, 0.3, 3});
    // Allows both metres because style_for_tune uses it for slow triple-time tunes and for slow
    // major ones in other metres.
    add({"love", 7, {4, 3}, 66, 80, 0.4, Density::slow, {40, 49, 68, 73}, 74, Accomp::arp8, 0, 48,
         Bass::roots, 42, Drums::none, 0, film_major, film_minor, {"AABA", "ABAB"}, 0.25, 3});
    add({"chase", 7, {4}, 140, 160, 0.9, Density::busy, {48, 61, 60}, 72, Accomp::ostinato8, 48, -1,
         Bass::eighths, 43, Drums::action, 1, film_major, film_minor, {"AABB", "ABAB"}, 0.2, 2});
    add({"mystery", 7, {4}, 60, 72, 1.0, Density::slow, {73, 71, 42, 8}, 70, Accomp::arp8, 0, 48,
         Bass::roots, 43, Drums::none, 0, film_major, film_minor, {"AABA", "ABAB"}, 0.25, 2});
    add({"fantasy", 7, {3}, 132, 156, 0.5, Density::medium, {73, 40, 60}, 76, Accomp::waltz, 45, 48,
         Bass::waltz, 43, Drums::none, 0, film_major, film_minor, {"AABA", "ABAB"}, 0.2, 2});
    return s;
}

}  // namespace

// The local static is built once, on the first call, and C++ makes that safe even when threads
// race to it. Nothing changes the vector later, so pointers and references to its rows stay valid
// until the program ends.
const std::vector<Style>& all_styles() {
    static const std::vector<Style> styles = make_styles();
    return styles;
}

// Returns the rows in table order, as pointers into the shared table that the caller must not
// free. A theme without rows gives an empty vector.
std::vector<const Style*> styles_of_theme(int theme) {
    std::vector<const Style*> out;
    for (const Style& s : all_styles())
        if (s.theme == theme) out.push_back(&s);
    return out;
}

// A linear search that compares ids exactly, case included. Returns null for an unknown id, so a
// caller with an id from outside has to check.
const Style* find_style(const std::string& id) {
    for (const Style& s : all_styles())
        if (s.id == id) return &s;
    return nullptr;
}

// Picks the style for an existing tune. Tempo is in quarter notes a minute, and mode matters only
// in themes 4 and 7. It never returns punk, funk, reggae or boogie; those are reached through the
// other lookups.
const Style& style_for_tune(int theme, double beats_per_bar, double tempo_bpm, bool minor) {
    // Counted in quarter notes, 3/4 and 6/8 both give 3 and 3/8 gives 1.5. The small tolerance
    // allows for rounding in a computed bar length.
    const bool triple = std::fabs(beats_per_bar - 3) < 1e-9 || std::fabs(beats_per_bar - 1.5) < 1e-9;
    const char* id = nullptr;
    switch (theme) {
        // Metre plays no part here: 95 BPM gives slowdance, 96 to just under 124 synthpop, and 124
        // or more eurodance.
        case 1: id = tempo_bpm < 96 ? "slowdance" : tempo_bpm >= 124 ? "eurodance" : "synthpop"; break;
        // Tempo is tested before metre, so a triple-time tune at 80 BPM becomes popballad and only
        // from 90 up guitarpop.
        case 2: id = tempo_bpm < 90 ? "popballad" : triple ? "guitarpop" : "popdance"; break;
        case 3: id = tempo_bpm < 90 ? "rockballad" : triple ? "bard" : "rock"; break;
        // Triple time has to be tested first, because a bar of 1.5 beats would also pass the test
        // for two beats or fewer. A tune in three at 100 BPM becomes romance, at 110 waltz.
        case 4:
            if (triple) id = tempo_bpm < 110 ? "romance" : "waltz";
            else if (beats_per_bar <= 2) id = minor ? "polka" : "march";
            else id = tempo_bpm < 90 ? "romance" : minor ? "tango" : "foxtrot";
            break;
        case 5: id = tempo_bpm < 90 ? "ballad5" : tempo_bpm >= 114 ? "disco" : "latin"; break;
        case 6: id = tempo_bpm < 100 ? "powerballad" : tempo_bpm >= 152 ? "metal" : "hardrock"; break;
        // Theme 7 and any number outside 1 to 6 land here, so id is set on every path. In four
        // beats, 80 BPM gives mystery in minor and love in major, 100 gives heroic and 140 chase.
        default:
            if (triple) id = tempo_bpm < 110 ? "love" : "fantasy";
            else id = tempo_bpm < 84 ? (minor ? "mystery" : "love") : tempo_bpm >= 136 ? "chase" : "heroic";
            break;
    }
    // Dereferenced without a check, so each id written above must exist in the table. Renaming a
    // row there means changing it here as well.
    return *find_style(id);
}

// Takes zero-based General MIDI program numbers and gives the Russian word as UTF-8, where each
// Cyrillic letter is two bytes; size() is therefore not the number of characters.
std::string instrument_name(int program) {
    switch (program) {
        case 0: return "фортепиано";
        case 4: return "электропиано";
        case 7: return "клавинет";
        case 8: return "челеста";
        case 11: return "вибрафон";
        case 16: case 17: case 18: return "орган";
        case 21: return "аккордеон";
        case 22: return "губная гармошка";
        case 23: return "бандонеон";
        case 24: case 25: return "гитара";
        case 27: return "электрогитара";
        // Several programs share a word when they sound like one kind of instrument: 27, 29 and 30
        // are all the electric guitar.
        case 29: case 30: return "электрогитара";
        case 40: return "скрипка";
        case 42: return "виолончель";
        case 48: case 49: return "струнные";
        case 54: return "синтезатор";
        case 56: return "труба";
        case 60: return "валторна";
        case 61: return "духовые";
        case 62: return "синтезатор";
        case 65: case 66: return "саксофон";
        case 68: return "гобой";
        case 71: return "кларнет";
        case 73: return "флейта";
        case 80: case 81: case 84: case 87: return "синтезатор";
        // Each program in the styles' instrument lists has its own case, so this general word for
        // an orchestra is for other numbers. A new program in the table needs a case here to be
        // named precisely.
        default: return "оркестр";
    }
}

}  // namespace zvcat
