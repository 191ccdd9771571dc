/*
 * Composes a melody with its chords from a style and a seed, and reduces melodies to a text for
 * finding repeats. generate_melody draws metre, tempo, key and a form of section letters, then
 * gives each letter one Motif of rhythms, scale steps and a progression. It then writes bar after
 * bar: the bar's numeral becomes a chord, the chord bends the scale, and the motif's steps lead on
 * from the previous note. One Rng serves these draws in turn, so adding, removing or moving a draw
 * changes the tunes that a seed gives.
 */
#include "generator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <map>

#include "rng.h"

namespace zvcat {

bool parse_numeral(const std::string& numeral, int tonic, bool minor, Chord& out) {
    std::size_t i = 0;
    bool flat = false;
    if (i < numeral.size() && numeral[i] == 'b') { flat = true; ++i; }
    std::size_t j = i;
    while (j < numeral.size() && std::strchr("IViv", numeral[j])) ++j;
    const std::string core = numeral.substr(i, j - i);
    std::string upper;
    for (char c : core) upper += char(std::toupper(static_cast<unsigned char>(c)));
    static const std::map<std::string, int> degree{{"I", 0}, {"II", 1}, {"III", 2}, {"IV", 3}, {"V", 4}, {"VI", 5}, {"VII", 6}};
    auto it = degree.find(upper);
    // This also turns away an empty core, which makes reading core[0] below valid.
    if (it == degree.end()) return false;
    static const int major_steps[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor_steps[7] = {0, 2, 3, 5, 7, 8, 10};
    // The flat lowers only major steps: in major bVII is 11 - 1 = 10, while in minor VII is 10
    // already, with or without the b.
    int semis = minor ? minor_steps[it->second] : major_steps[it->second] - (flat ? 1 : 0);
    out.root = ((tonic + semis) % 12 + 12) % 12;
    const bool lower_case = std::islower(static_cast<unsigned char>(core[0]));
    out.quality = lower_case ? ChordQuality::minor : ChordQuality::major;
    const std::string rest = numeral.substr(j);
    if (rest.find('o') != std::string::npos) out.quality = ChordQuality::diminished;
    out.seventh = rest.find('7') != std::string::npos;
    return true;
}

namespace {

// The pitch classes a melody walks through over a chord: the key's scale with
// the chord's own tones forced in (the raised seventh over V in minor, the flat
// seventh over bVII in major).
std::vector<int> local_scale(int tonic, bool minor, const Chord& chord) {
    static const int major_steps[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor_steps[7] = {0, 2, 3, 5, 7, 8, 10};
    std::vector<int> pcs;
    for (int k = 0; k < 7; ++k) pcs.push_back((tonic + (minor ? minor_steps[k] : major_steps[k])) % 12);
    for (int tone : chord_tones(chord)) {
        if (std::find(pcs.begin(), pcs.end(), tone) != pcs.end()) continue;
        for (int& pc : pcs)
            if ((pc + 1) % 12 == tone || (tone + 1) % 12 == pc) { pc = tone; break; }
    }
    std::sort(pcs.begin(), pcs.end());
    pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
    return pcs;
}

// Compares pitch classes, so the octave of key does not matter; the double modulo keeps negative
// keys in 0..11.
bool in_set(int key, const std::vector<int>& pcs) {
    return std::find(pcs.begin(), pcs.end(), ((key % 12) + 12) % 12) != pcs.end();
}

// Moves `steps` scale steps from key (which need not be in the scale).
int step(int key, int steps, const std::vector<int>& scale) {
    int k = key;
    // Settling counts as the first step: from 61 in C major, two steps up go to 62 and then 64.
    // With zero steps an off-scale key still moves up to the next scale note. The scale must not
    // be empty, or these loops would not end.
    if (!in_set(k, scale)) {  // settle onto the scale first, in the direction of travel
        while (!in_set(k, scale)) k += steps >= 0 ? 1 : -1;
        if (steps > 0) --steps; else if (steps < 0) ++steps;
    }
    while (steps > 0) { ++k; while (!in_set(k, scale)) ++k; --steps; }
    while (steps < 0) { --k; while (!in_set(k, scale)) --k; ++steps; }
    return k;
}

// Searches outwards one semitone at a time, so prefer_dir only settles ties, with 0 counting as
// up. From 62 over a C major chord, 64 and 60 are equally near: 0 or 1 gives 64, -1 gives 60.
int nearest_chord_tone(int key, const Chord& chord, int prefer_dir) {
    const auto tones = chord_tones(chord);
    for (int d = 0; d < 12; ++d) {
        const int first = prefer_dir >= 0 ? key + d : key - d;
        const int second = prefer_dir >= 0 ? key - d : key + d;
        if (in_set(first, tones)) return first;
        if (in_set(second, tones)) return second;
    }
    return key;
}

// The rhythm of one bar, with onsets counted from its start. A first onset above 0 is a rest at
// the head of the bar.
struct Cell {
    std::vector<std::pair<double, double>> notes;  // onset, length in beats
};

std::vector<Cell> cells_for(int meter, Density density) {
    using V = std::vector<std::pair<double, double>>;
    // The cells must fit the metre, as generate_melody adds the onsets to the bar's start without
    // checking them. In three only slow has a set of its own, two ignores density, and other
    // metres get four-beat cells.
    std::vector<V> v;
    if (meter == 3) {
        if (density == Density::slow)
            v = {V{{0, 2}, {2, 1}}, V{{0, 1.5}, {1.5, .5}, {2, 1}}, V{{0, 1}, {1, 1}, {2, 1}}, V{{0, 2}, {2, .5}, {2.5, .5}}};
        else
            v = {V{{0, 1}, {1, 1}, {2, 1}}, V{{0, 2}, {2, 1}}, V{{0, 1.5}, {1.5, .5}, {2, 1}}, V{{0, .5}, {.5, .5}, {1, 1}, {2, 1}},
                 V{{0, 1}, {1, .5}, {1.5, .5}, {2, 1}}};
    } else if (meter == 2) {
        v = {V{{0, .5}, {.5, .5}, {1, .5}, {1.5, .5}}, V{{0, 1}, {1, .5}, {1.5, .5}}, V{{0, .75}, {.75, .25}, {1, 1}},
             V{{0, .5}, {.5, .5}, {1, 1}}, V{{0, .5}, {.5, .25}, {.75, .25}, {1, .5}, {1.5, .5}}};
    } else {
        switch (density) {
            case Density::slow:
                v = {V{{0, 1.5}, {1.5, .5}, {2, 2}}, V{{0, 1}, {1, 1}, {2, 2}}, V{{0, .5}, {.5, .5}, {1, 1}, {2, 2}},
                     V{{0, 1}, {1, .5}, {1.5, .5}, {2, 1.5}, {3.5, .5}}, V{{0, 2}, {2, 1}, {3, 1}}};
                break;
            case Density::busy:
                v = {V{{0, .5}, {.5, .5}, {1, .5}, {1.5, .5}, {2, .5}, {2.5, .5}, {3, 1}}, V{{0, .5}, {.5, .5}, {1, 1}, {2, .5}, {2.5, .5}, {3, 1}},
                     V{{0, 1}, {1, .5}, {1.5, .5}, {2, .5}, {2.5, .5}, {3, .5}, {3.5, .5}}, V{{0, .75}, {.75, .25}, {1, .5}, {1.5, .5}, {2, 2}}};
                break;
            case Density::syncopated:
                v = {V{{0, .5}, {.5, 1}, {1.5, 1}, {2.5, .5}, {3, 1}}, V{{.5, .5}, {1, .5}, {1.5, 1}, {2.5, 1.5}},
                     V{{0, .75}, {.75, .75}, {1.5, .5}, {2, 2}}, V{{0, .5}, {.5, .5}, {1, .5}, {1.5, 1}, {2.5, .5}, {3, 1}},
                     V{{0, 1}, {1, .5}, {1.5, 1}, {2.5, 1.5}}};
                break;
            default:
                v = {V{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, V{{0, 1.5}, {1.5, .5}, {2, 1}, {3, 1}}, V{{0, .5}, {.5, .5}, {1, 1}, {2, 2}},
                     V{{0, 1}, {1, .5}, {1.5, .5}, {2, 1.5}, {3.5, .5}}, V{{0, 2}, {2, 1}, {3, 1}}, V{{0, .5}, {.5, .5}, {1, .5}, {1.5, .5}, {2, 2}}};
        }
    }
    std::vector<Cell> cells;
    for (auto& x : v) cells.push_back({x});
    return cells;
}

// Rhythms for bars that close a phrase, with fewer and longer notes. The first final cell must
// stay a single note filling the bar, because generate_melody takes entry 0 for the last bar.
std::vector<Cell> cadence_cells(int meter, bool final) {
    using V = std::vector<std::pair<double, double>>;
    std::vector<V> v;
    if (meter == 3) v = final ? std::vector<V>{V{{0, 3}}} : std::vector<V>{V{{0, 2}, {2, 1}}, V{{0, 3}}};
    else if (meter == 2) v = final ? std::vector<V>{V{{0, 2}}} : std::vector<V>{V{{0, 1}, {1, 1}}, V{{0, 1.5}, {1.5, .5}}};
    else v = final ? std::vector<V>{V{{0, 4}}, V{{0, 1}, {1, 3}}} : std::vector<V>{V{{0, 1}, {1, 1}, {2, 2}}, V{{0, 2}, {2, 2}}, V{{0, 3}, {3, 1}}};
    std::vector<Cell> cells;
    for (auto& x : v) cells.push_back({x});
    return cells;
}

// A section's melodic idea: rhythms of its bars and the scale steps between notes.
struct Motif {
    // Within a phrase, first is played in bars 0, 2 and so on, second in the bars between, and
    // cadence in the closing bar.
    Cell first, second, cadence;
    // One step for each note of the matching cell.
    std::vector<int> steps_first, steps_second;
    int anchor = 0;         // scale steps above the phrase's base note where it starts
    std::string progression;
};

std::vector<int> random_steps(Rng& rng, std::size_t n, double leap) {
    std::vector<int> out;
    for (std::size_t i = 0; i < n; ++i) {
        // One draw is cut into bands. With leap 0.1, below 0.1 picks from the wide list, below
        // 0.22 repeats the note, below 0.42 moves two steps, and the rest, more than half, moves a
        // single step.
        const double r = rng.real();
        int s;
        if (r < leap) s = rng.pick(std::vector<int>{-4, -3, 3, 4, 5, -5, 2, -2});
        else if (r < leap + 0.12) s = 0;
        else if (r < leap + 0.32) s = rng.chance(0.5) ? 2 : -2;
        else s = rng.chance(0.5) ? 1 : -1;
        out.push_back(s);
    }
    return out;
}

}  // namespace

// The tune is planned first and written second: length, form and motifs are settled before the bar
// loop, which makes no random draws of its own.
Melody generate_melody(const Style& style, std::uint64_t seed, double target_seconds) {
    Rng rng(seed);
    Melody m;
    const int meter = style.meters.empty() ? 4 : style.meters[std::size_t(rng.range(0, int(style.meters.size()) - 1))];
    m.beats_per_bar = meter;
    m.beat_groups = meter;
    m.tempo_bpm = std::round(rng.real(style.tempo_lo, style.tempo_hi));
    m.minor = rng.chance(style.minor_chance);
    m.tonic = rng.range(0, 11);

    // At 120 bpm a four-beat bar lasts 2 seconds, so phrases have four bars; a two-beat bar lasts
    // 1 second and gets eight. A target of 28 seconds then makes 14 four-beat bars in 4 phrases,
    // the last one cut to two bars. There are at least two full phrases.
    const double bar_seconds = meter * 60.0 / m.tempo_bpm;
    const int bars_per_phrase = bar_seconds < 1.3 ? 8 : 4;
    const int total_bars = std::max(bars_per_phrase * 2, int(std::lround(target_seconds / bar_seconds)));
    const int phrases = (total_bars + bars_per_phrase - 1) / bars_per_phrase;

    const auto& progressions = m.minor ? style.minor_progressions : style.major_progressions;
    // A form with too few letters grows by its own tail: AABA becomes AABABA, then AABABABABA.
    // Forms of one or two letters repeat whole, AB giving ABAB. Forms must not be empty, or the
    // loop would not end.
    std::string form = rng.pick(style.forms);
    while (int(form.size()) < phrases) form += form.substr(form.size() > 2 ? 2 : 0);

    const auto cells = cells_for(meter, style.density);
    std::map<char, Motif> motifs;
    for (char letter : form) {
        // A letter that returns keeps its first motif, which is what makes the section
        // recognisable.
        if (motifs.count(letter)) continue;
        Motif mo;
        mo.first = rng.pick(cells);
        mo.second = rng.chance(0.35) ? mo.first : rng.pick(cells);
        mo.cadence = rng.pick(cadence_cells(meter, false));
        mo.steps_first = random_steps(rng, mo.first.notes.size(), style.leap);
        mo.steps_second = random_steps(rng, mo.second.notes.size(), style.leap);
        mo.anchor = letter == 'A' ? rng.range(0, 2) : rng.range(3, 5);  // later sections sit higher
        // A list of more than one progression must hold at least two different ones, or the redraw
        // below would not end. Only A is compared, so two later sections may share their chords.
        mo.progression = rng.pick(progressions);
        // A B section that opens on the same chords as A would sound like A again.
        if (letter != 'A' && motifs.count('A') && progressions.size() > 1)
            while (mo.progression == motifs['A'].progression) mo.progression = rng.pick(progressions);
        motifs[letter] = mo;
    }

    const int lo = 60, hi = 84;  // melody range before the arranger moves it to the instrument
    int base = 60 + m.tonic;     // tonic near middle C
    // Tonic 6 stays at 66 and gives base 73; tonic 7 drops from 67 to 55 and gives 62. Bases thus
    // lie within 62..73, leaving room above for the higher sections.
    if (base > 66) base -= 12;
    base += 7;                   // phrases start around the fifth above the tonic
    int prev = base;

    std::map<char, int> seen;
    for (int bar = 0; bar < total_bars; ++bar) {
        const int phrase = bar / bars_per_phrase;
        const int in_phrase = bar % bars_per_phrase;
        const char letter = form[std::size_t(phrase)];
        const Motif& mo = motifs[letter];
        const int repeat = seen[letter];
        const bool last_bar = bar == total_bars - 1;
        // The tune's last bar closes its phrase even where the length cuts that phrase short.
        const bool phrase_end = in_phrase == bars_per_phrase - 1 || last_bar;

        // One chord a bar for four-bar phrases, two bars a chord for eight.
        std::vector<std::string> numerals;
        {
            std::string tok;
            for (char c : mo.progression + " ") {
                if (c == ' ') { if (!tok.empty()) numerals.push_back(tok); tok.clear(); }
                else tok += c;
            }
        }
        const int per_chord = bars_per_phrase / 4;
        Chord chord;
        // In an eight-bar phrase bars 4 and 5 both take numeral 2. A progression with fewer than
        // four numerals starts over, but it must have at least one.
        std::string numeral = numerals[std::size_t((in_phrase / per_chord) % int(numerals.size()))];
        // The last two bars become V and the tonic chord whatever the progression says, so the
        // tune closes in its key.
        if (last_bar) numeral = m.minor ? "i" : "I";
        else if (bar == total_bars - 2 && total_bars > 2) numeral = "V";
        // The style's numerals must be ones that parse_numeral knows; otherwise the chord keeps
        // its default root and quality.
        parse_numeral(numeral, m.tonic, m.minor, chord);
        chord.start = bar * double(meter);
        chord.length = meter;
        m.chords.push_back(chord);
        const auto scale = local_scale(m.tonic, m.minor, chord);

        const Cell* cell;
        const std::vector<int>* steps;
        std::vector<int> cadence_steps;
        // A named copy, because cell points to it for the rest of the bar and the list it comes
        // from is a temporary.
        const Cell final_cell = cadence_cells(meter, true)[0];
        if (phrase_end) {
            cell = last_bar ? &final_cell : &mo.cadence;
            // Cadences ignore the motif's steps and walk down the scale one step a note.
            cadence_steps.assign(cell->notes.size(), -1);
            steps = &cadence_steps;
        } else if (in_phrase % 2 == 0) {
            cell = &mo.first;
            steps = &mo.steps_first;
        } else {
            cell = &mo.second;
            steps = &mo.steps_second;
        }

        // Bars that restart the motif re-anchor on a chord tone, so the motif's
        // shape is heard again over the new chord (a sequence).
        if (in_phrase == 0) {
            // Starting again from base, not from the last note, stops the phrases from drifting up
            // or down over the tune.
            prev = nearest_chord_tone(step(base, mo.anchor, scale), chord, 0);
        } else if (in_phrase % 2 == 0 && !phrase_end) {
            // The anchor alternates: bars 2 and 6 of a phrase start one scale step higher, bar 4
            // at the phrase's own height.
            prev = nearest_chord_tone(step(base, mo.anchor + (in_phrase / 2) % 2, scale), chord, 1);
        }

        for (std::size_t k = 0; k < cell->notes.size(); ++k) {
            const auto [onset, length] = cell->notes[k];
            int s = (*steps)[k % steps->size()];
            // The second time a section comes, its last motif bar bends a little.
            if (repeat > 0 && in_phrase == bars_per_phrase - 2 && k + 1 == cell->notes.size()) s = -s;
            // A re-anchored bar opens on prev itself. Other bars step from the last note of the
            // bar before, which joins them.
            int key = (k == 0 && (in_phrase % 2 == 0) && !phrase_end) ? prev : step(prev, s, scale);
            // A note that would leave the range takes its step the other way: from 84, three steps
            // up become three down. A zero step counts as one, so that the line does turn.
            if (key > hi) key = step(prev, -std::abs(s == 0 ? 1 : s), scale);
            if (key < lo) key = step(prev, std::abs(s == 0 ? 1 : s), scale);
            // In four, beats 0 and 2 are strong; in other metres only the first beat. Notes of 1.5
            // beats or more count as strong wherever they start, since a long clash with the chord
            // would stand out.
            const bool strong = std::fmod(onset, meter == 4 ? 2.0 : double(meter)) < 1e-9 || length >= 1.5;
            if (strong) key = nearest_chord_tone(key, chord, s >= 0 ? 1 : -1);
            // Snapping to a chord tone can pass the range again, hence a margin of three
            // semitones, 57..87.
            key = std::clamp(key, lo - 3, hi + 3);
            if (phrase_end && k + 1 == cell->notes.size()) {
                // Cadences land on the tonic at the end, elsewhere on a chord tone.
                if (last_bar) {
                    // Searching up from six below covers prev - 6 to prev + 5. With tonic 0, prev
                    // 67 starts at 61 and ends on 72, while prev 66 finds 60 at once, so a tie
                    // goes down.
                    int t = prev - 6;
                    while (((t - m.tonic) % 12 + 12) % 12 != 0) ++t;
                    key = t;  // the tonic nearest to the note before
                    if (key > hi + 3) key -= 12;
                    if (key < lo - 3) key += 12;
                } else {
                    key = nearest_chord_tone(key, chord, -1);
                }
            }
            m.notes.push_back({bar * double(meter) + onset, length, key});
            // Stored after the snapping and clamping, so the next step starts from the note that
            // sounds.
            prev = key;
        }
        // Counted only when a phrase closes, so repeat holds still throughout the phrase.
        if (phrase_end) ++seen[letter];
    }
    m.length_beats = total_bars * double(meter);
    m.pickup = 0;
    return m;
}

// Melodies that agree in their first `notes` notes count as the same, whatever follows. Onsets,
// tempo and chords are left out, so rests do not tell two tunes apart. Empty melodies share the
// empty text.
std::string melody_fingerprint(const Melody& melody, std::size_t notes) {
    std::string out;
    char buf[32];
    for (std::size_t i = 0; i < melody.notes.size() && i < notes; ++i) {
        const auto& n = melody.notes[i];
        // The first note as a degree of the key, then intervals: a transposed copy is the same tune.
        const int pitch = i == 0 ? ((n.key - melody.tonic) % 12 + 12) % 12 : n.key - melody.notes[i - 1].key;
        // Lengths are in twelfths of a beat, which keeps halves, quarters and thirds whole. With
        // tonic 0, key 60 for one beat and then 64 for half a beat give "0:12 4:6 ".
        std::snprintf(buf, sizeof buf, "%d:%ld ", pitch, std::lround(n.length * 12));
        out += buf;
    }
    return out;
}

}  // namespace zvcat
