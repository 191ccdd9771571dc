/*
 * Turns a one-voice melody into a multi-track clip: harmonise picks a chord for each bar or half
 * bar, fit_length repeats or cuts a tune to a time window, and arrange writes the lead,
 * accompaniment, bass, pad, drums and timpani. Times are in beats throughout, and become seconds
 * only for the time window, the phrase length and the clip's final length. Bars are counted from
 * the end of the pickup, so every accent and pattern depends on the melody's pickup and
 * beats_per_bar. arrange calls harmonise only when the melody has no chords, and it never calls
 * fit_length, so a length limit has to be applied beforehand.
 */
#include "arrange.h"

#include <algorithm>
#include <cmath>

#include "generator.h"
#include "rng.h"

namespace zvcat {

namespace {

// Tolerance in beats for comparing times. Positions are built by repeated addition and fmod, so
// exact equality would miss downbeats or add an extra step at the end of a bar.
constexpr double eps = 1e-6;

// Beats since the last bar line, from 0 up to beats_per_bar. fmod keeps the sign of its first
// argument, so notes in the pickup need the correction: with a pickup of 1 in a four-beat bar, t =
// 0 gives -1 and becomes 3, the last beat of the bar before.
double bar_position(const Melody& m, double t) {
    const double x = std::fmod(t - m.pickup, m.beats_per_bar);
    return x < 0 ? x + m.beats_per_bar : x;
}

// A chord the harmoniser may choose, with a small bias that favours common chords when the melody
// leaves the choice open.
struct Candidate {
    const char* numeral;
    double prior;
};

// Rates how well a chord suits the notes sounding between `from` and `to`; higher is better and
// the result can be negative. Each note counts by the beats it spends inside the span, so a note
// held over from the previous bar still has its say.
double score_chord(const Melody& m, const Chord& c, double from, double to) {
    const auto tones = chord_tones(c);
    double score = 0;
    for (const auto& n : m.notes) {
        const double s = std::max(n.start, from), e = std::min(n.start + n.length, to);
        if (e <= s + eps) continue;
        double weight = e - s;
        if (std::fabs(n.start - from) < eps) weight *= 2.0;  // the note on the chord's downbeat counts most
        // The double modulo keeps the pitch class in 0..11 even for a negative key.
        const int pc = ((n.key % 12) + 12) % 12;
        bool tone = false, clash = false;
        for (int t : tones) {
            if (t == pc) tone = true;
            // A clash is a note one semitone above or below a chord tone, wrapping around the
            // octave. Against tones 0, 4 and 7, pitch class 5 clashes with 4 and 11 clashes with
            // 0, while 2 clashes with nothing.
            if ((t + 1) % 12 == pc || (pc + 1) % 12 == t) clash = true;
        }
        // Being a chord tone is tested first, because a note can belong to the chord and also lie
        // a semitone from another of its tones. A clash costs three times as much as a plain
        // passing note.
        if (tone) score += weight;
        else if (clash) score -= 0.6 * weight;
        else score -= 0.2 * weight;
    }
    return score;
}

}  // namespace

// Chooses the best-scoring chord for each bar after the pickup; the pickup itself gets none. The
// result is in time order, and is empty when the tune does not reach past its pickup.
std::vector<Chord> harmonise(const Melody& m) {
    // Order matters on a tie: the comparison below is strict, so the earlier entry wins. A prior
    // of 0 means the chord is chosen on the melody alone.
    static const std::vector<Candidate> major{{"I", .35}, {"IV", .25}, {"V", .3}, {"vi", .15}, {"ii", .1}, {"iii", 0}};
    static const std::vector<Candidate> minor{{"i", .35}, {"iv", .25}, {"V", .3}, {"VI", .15}, {"III", .15}, {"VII", .1}};
    const auto& cands = m.minor ? minor : major;
    std::vector<Chord> out;
    const double bar = m.beats_per_bar;
    const double end = m.length_beats;
    // A short last bar counts as a bar. Subtracting eps stops a quotient such as 8.0000000001 from
    // being rounded up to a ninth, empty bar, which would also move the closing bonuses to the
    // wrong place.
    const int bars = int(std::ceil((end - m.pickup) / bar - eps));
    // `index` and `count` say where the span lies in the tune and serve only the opening and
    // closing bonuses. The score is returned with the chord so that a whole bar can be compared
    // with its two halves.
    auto best_for = [&](double from, double to, int index, int count) {
        Chord best;
        double best_score = -1e9;
        for (const auto& c : cands) {
            Chord chord;
            parse_numeral(c.numeral, m.tonic, m.minor, chord);
            double s = score_chord(m, chord, from, to) + c.prior * (to - from) * 0.25;
            const bool home = std::string(c.numeral) == "I" || std::string(c.numeral) == "i";
            if ((index == 0 || index == count - 1) && home) s += 2.0 * (to - from);
            if (index == count - 2 && std::string(c.numeral) == "V") s += 0.3 * (to - from);
            if (s > best_score) { best_score = s; best = chord; }
        }
        best.start = from;
        best.length = to - from;
        return std::make_pair(best, best_score);
    };
    for (int b = 0; b < bars; ++b) {
        const double from = m.pickup + b * bar;
        const double to = std::min(from + bar, end);
        // A final bar cut short gets a chord of its actual length, and a sliver within eps gets
        // none.
        if (to <= from + eps) break;
        auto whole = best_for(from, to, b, bars);
        // A long bar may change chord half way when that fits the melody clearly better.
        if (bar >= 4 - eps && to - from >= bar - eps && b != bars - 1) {
            const double mid = from + bar / 2;
            // The count of bars + 5 keeps index 1 away from the last two places, so the halves get
            // no closing bonus. Only the first half of the first bar keeps the home bonus.
            auto a = best_for(from, mid, b == 0 ? 0 : 1, bars + 5);
            auto c = best_for(mid, to, 1, bars + 5);
            // A note starting at mid counts double in its half but not in the whole bar, which
            // favours splitting; the margin of 1.0 offsets that. Halves with the same root are not
            // worth a change, so the whole-bar chord is used instead.
            if (a.second + c.second > whole.second + 1.0 && a.first.root != c.first.root) {
                out.push_back(a.first);
                out.push_back(c.first);
                continue;
            }
        }
        out.push_back(whole.first);
    }
    return out;
}

// Returns a copy of the tune repeated or shortened to suit the time window; the maximum is a hard
// limit, the minimum a soft one. Chords are repeated along with the notes if there are any,
// otherwise they stay empty for arrange to fill.
Melody fit_length(const Melody& in, double min_seconds, double max_seconds) {
    const double spb = in.seconds_per_beat();
    const double bar = in.beats_per_bar;
    // One pass of the tune from downbeat to downbeat, the pickup overlapping the last bar.
    const double body = std::ceil((in.length_beats - in.pickup) / bar - 1e-6) * bar;
    // At least one bar, so a tune that is all pickup still advances and the division below is not
    // by zero. With a pickup of 1, a length of 16 and four-beat bars, body is ceil(15 / 4) * 4 =
    // 16: the second pickup starts at beat 16, exactly where the first pass ends.
    const double period = std::max(body, bar);
    Melody out = in;
    out.notes.clear();
    out.chords.clear();
    // Whole passes end where the tune ends, so they are preferred to a cut,
    // even when they fall a little short of the minimum.
    const double pass_seconds = period * spb;
    // With passes of 25 seconds and a maximum of 60, two fit and last 50. A minimum of 52 accepts
    // that, being within 3 seconds; a minimum of 55 does not, so a third pass is added and the 75
    // seconds are cut back below.
    int copies = std::max(1, int(std::floor(max_seconds / pass_seconds + 1e-6)));
    if (copies * pass_seconds < min_seconds - 3.0) ++copies;
    for (int c = 0; c < copies; ++c) {
        const double offset = c * period;
        for (const auto& n : in.notes) out.notes.push_back({n.start + offset, n.length, n.key});
        for (auto ch : in.chords) { ch.start += offset; out.chords.push_back(ch); }
    }
    // A note held past the next pass's pickup is cut where the pickup starts.
    std::sort(out.notes.begin(), out.notes.end(), [](auto& a, auto& b) { return a.start < b.start; });
    // This relies on the sort above, since each note is limited by the one after it. Of two notes
    // with the same start, the earlier in the list ends up with length 0, and add later drops it.
    for (std::size_t i = 0; i + 1 < out.notes.size(); ++i)
        out.notes[i].length = std::min(out.notes[i].length, out.notes[i + 1].start - out.notes[i].start);
    // The end falls on a bar line, so it can lie beyond the last note. It includes the first
    // pickup, which pass_seconds does not, so passes that only just fit can still need the cut.
    double end = in.pickup + copies * period;
    if (end * spb > max_seconds) {  // too long: stop at the last bar line that fits
        // At half a second per beat, a maximum of 30 seconds is 60 beats. With a pickup of 1 and
        // four-beat bars, floor(59 / 4) = 14 bars fit, and the cut falls at beat 57.
        double cut = in.pickup + std::floor((max_seconds / spb - in.pickup) / bar) * bar;
        // Not even one full bar fits, so the cut is made at the time limit itself rather than
        // leaving an empty tune.
        if (cut <= in.pickup) cut = max_seconds / spb;
        end = cut;
        std::vector<MelodyNote> kept;
        // Notes starting at or after the cut go, and a note sounding across it is shortened to end
        // there. The chords below are treated the same way, so nothing outlasts length_beats.
        for (auto n : out.notes) {
            if (n.start >= cut - eps) continue;
            n.length = std::min(n.length, cut - n.start);
            kept.push_back(n);
        }
        out.notes = kept;
        std::vector<Chord> chords;
        for (auto ch : out.chords) {
            if (ch.start >= cut - eps) continue;
            ch.length = std::min(ch.length, cut - ch.start);
            chords.push_back(ch);
        }
        out.chords = chords;
    }
    out.length_beats = end;
    return out;
}

namespace {

using zvtools::Note;
using zvtools::Track;

// Chord voicing in a register: the chord's tones from `low` upwards.
std::vector<int> voicing(const Chord& c, int low, int count) {
    // Climbs a semitone at a time and keeps each key that belongs to the chord, so the lowest
    // voice need not be the root. From 55, C major gives 55 60 64, F major 57 60 65 and G major 55
    // 59 62: successive chords stay in one register and move by small steps. The chord must have
    // at least one tone in 0..11, or the loop would not end.
    auto tones = chord_tones(c);
    std::vector<int> keys;
    int k = low;
    while (int(keys.size()) < count) {
        const int pc = ((k % 12) + 12) % 12;
        if (std::find(tones.begin(), tones.end(), pc) != tones.end()) keys.push_back(k);
        ++k;
    }
    return keys;
}

// The lowest key at or above `low` with the chord's root, so the result lies in low..low + 11. The
// root must be a pitch class in 0..11.
int root_key(const Chord& c, int low) {
    int k = low;
    while (((k % 12) + 12) % 12 != c.root) ++k;
    return k;
}

// All notes of the arrangement pass through here. Dropping empty lengths is part of the contract:
// patterns compute what is left of a chord and may arrive at zero or less. Velocity is clamped, so
// callers can add accents and jitter freely; the key is passed on unchanged.
void add(Track& t, double start, double length, int key, int velocity) {
    if (length <= eps) return;
    t.notes.push_back({start, length, key, std::clamp(velocity, 1, 127)});
}

// Drum kit keys.
enum Kit { kick = 36, snare = 38, rim = 37, clap = 39, esnare = 40, hat = 42, pedal = 44, open_hat = 46,
           tom_lo = 45, tom_mid = 47, tom_hi = 50, crash = 49, ride = 51, tamb = 54, conga_hi = 62, conga_lo = 64,
           maracas = 70, claves = 75, shaker = 82 };

// `at` is in beats from the start of the bar, not of the tune.
struct Hit { double at; int key; int vel; };

// One bar of a pattern; `bar` beats long.
std::vector<Hit> drum_bar(Drums d, double bar) {
    // Fixed hits are assigned to h and would wipe out anything already there, so they must come
    // before the calls to `each`. They are not limited to `bar`, unlike the repeated ones; arrange
    // removes those that fall outside a shorter bar.
    std::vector<Hit> h;
    // Repeats a hit every `stepb` beats, beginning at `from`. In a four-beat bar, a step of 2 from
    // 1 gives beats two and four, and a step of 1 from 0.5 gives the offbeats.
    auto each = [&](double stepb, int key, int vel, double from = 0) {
        for (double t = from; t < bar - eps; t += stepb) h.push_back({t, key, vel});
    };
    switch (d) {
        case Drums::four_floor: each(1, kick, 110); each(2, clap, 95, 1); each(1, open_hat, 72, .5); break;
        case Drums::disco: each(1, kick, 105); each(2, snare, 95, 1); each(1, open_hat, 75, .5); each(.5, hat, 50); break;
        case Drums::synthpop: h = {{0, kick, 110}, {2, kick, 100}, {2.5, kick, 80}, {1, esnare, 100}, {3, esnare, 100}}; each(.5, hat, 60); break;
        case Drums::pop: h = {{0, kick, 105}, {1.5, kick, 80}, {2, kick, 100}, {1, snare, 100}, {3, snare, 100}}; each(.5, hat, 58); break;
        case Drums::ballad: h = {{0, kick, 95}, {2.5, kick, 75}, {1, snare, 85}, {3, snare, 85}}; each(.5, hat, 45); break;
        case Drums::rock: h = {{0, kick, 112}, {1.5, kick, 90}, {2, kick, 105}, {1, snare, 110}, {3, snare, 110}}; each(.5, hat, 72); break;
        case Drums::punk: each(1, kick, 110); each(2, snare, 110, 1); each(.5, hat, 80); break;
        case Drums::hard: h = {{0, kick, 118}, {.5, kick, 95}, {2, kick, 112}, {2.5, kick, 95}, {1, snare, 118}, {3, snare, 118}}; each(.5, hat, 85); break;
        case Drums::metal: each(.5, kick, 105); each(2, snare, 118, 1); each(.5, hat, 80); break;
        case Drums::march: h = {{0, kick, 100}, {2, kick, 90}, {0, snare, 105}, {1, snare, 95}, {1.5, snare, 60}, {1.75, snare, 70}, {2, snare, 100}, {3, snare, 95}, {3.5, snare, 60}}; break;
        case Drums::polka: h = {{0, kick, 95}, {1, kick, 90}, {.5, snare, 80}, {1.5, snare, 80}}; break;
        case Drums::waltz_brush: h = {{0, kick, 80}, {1, pedal, 60}, {2, pedal, 60}}; break;
        case Drums::brush: each(1, pedal, 55); h.push_back({1, snare, 60}); h.push_back({3, snare, 60}); h.push_back({0, kick, 70}); h.push_back({2, kick, 65}); break;
        case Drums::latin: h = {{0, kick, 85}, {2, kick, 85}, {0, claves, 80}, {.75, claves, 80}, {1.5, claves, 80}, {2.5, claves, 80}, {3, claves, 80},
                                {1, conga_lo, 80}, {1.5, conga_hi, 75}, {3, conga_lo, 80}, {3.5, conga_hi, 75}}; each(.5, maracas, 50); break;
        case Drums::funk: h = {{0, kick, 110}, {1.5, kick, 85}, {2.5, kick, 95}, {1, snare, 105}, {3, snare, 105}, {2.75, snare, 50}}; each(.25, hat, 50); break;
        case Drums::one_drop: h = {{2, kick, 100}, {2, rim, 95}}; each(.5, hat, 55); break;
        case Drums::orchestral: h = {{0, kick, 70}}; break;
        case Drums::action: h = {{0, kick, 105}, {1.5, kick, 90}, {2, tom_lo, 90}, {2.5, tom_lo, 80}, {1, snare, 100}, {3, snare, 100}, {3.5, tom_mid, 85}}; break;
        case Drums::none: break;
    }
    return h;
}

// The last half bar of a phrase: a fill on the toms and snare.
std::vector<Hit> fill(double bar, Drums d) {
    std::vector<Hit> h;
    // These styles keep their own pattern through the end of a phrase; arrange takes an empty
    // result to mean no fill.
    if (d == Drums::none || d == Drums::orchestral || d == Drums::one_drop || d == Drums::latin) return h;
    // A bar of four beats or more is filled on its last beat only, a shorter one from its middle.
    // Hits come in sixteenths, two to a drum, the second louder: a four-beat bar has snare at 3
    // and 3.25, then the high tom at 3.5 and 3.75. A three-beat bar starts at 1.5 and goes on to
    // the middle tom.
    const double from = bar >= 4 ? bar - 1 : bar / 2;
    const int keys[4] = {snare, tom_hi, tom_mid, tom_lo};
    int i = 0;
    for (double t = from; t < bar - eps; t += .25, ++i) h.push_back({t, keys[(i / 2) % 4], 90 + (i % 2) * 10});
    return h;
}

}  // namespace

// Builds the whole clip. A `lead_program` of 0 or more overrides the style's choice; a negative
// one picks from the style's list. One random generator serves that pick, then the lead's
// velocities, then the drums', so an added or moved draw changes those after it.
Arrangement arrange(const Melody& in, const Style& style, std::uint64_t seed, int lead_program) {
    Rng rng(seed ^ 0xA5A5A5A5ull);
    Melody m = in;
    // Chords that came with the tune are kept as they are.
    if (m.chords.empty()) m.chords = harmonise(m);
    Arrangement a;
    a.lead_program = lead_program >= 0 ? lead_program : rng.pick(style.lead_programs);
    zvtools::Clip& clip = a.clip;
    clip.tempo_bpm = m.tempo_bpm;
    const double bar = m.beats_per_bar;
    const double spb = m.seconds_per_beat();

    // Lead: the melody moved by octaves to where the instrument sings.
    Track lead;
    lead.program = a.lead_program;
    lead.gain = 1.0;
    {
        std::vector<int> keys;
        for (const auto& n : m.notes) keys.push_back(n.key);
        std::sort(keys.begin(), keys.end());
        // The median ignores a few very high or low notes that would pull an average. The melody
        // must have at least one note.
        const int median = keys[keys.size() / 2];
        // Whole octaves keep the tune in its key. The two loops cannot undo each other, because
        // the window of 6 semitones either side is as wide as an octave: with a centre of 72, a
        // median of 55 moves up once to 67.
        int shift = 0;
        while (median + shift > style.lead_center + 6) shift -= 12;
        while (median + shift < style.lead_center - 6) shift += 12;
        // These programs get a small gap after each note, so that repeated notes are heard as
        // separate. The gap is a tenth of the note but at most 0.08 beats: one beat becomes 0.92,
        // half a beat 0.45.
        const bool detached = a.lead_program == 21 || a.lead_program == 23 || a.lead_program == 56 || a.lead_program == 61 ||
                              (a.lead_program >= 64 && a.lead_program <= 79);
        for (const auto& n : m.notes) {
            const double pos = bar_position(m, n.start);
            // Before the jitter this gives 104 on a downbeat, 96 on the other beats and 92 between
            // them.
            int vel = 92 + (pos < eps ? 12 : std::fmod(pos, 1.0) < eps ? 4 : 0) + rng.range(-4, 4);
            const double len = detached ? std::max(0.1, n.length - std::min(0.08, n.length * 0.1)) : n.length;
            add(lead, n.start, len, n.key + shift, vel);
        }
    }

    // Gains are set against the lead's 1.0, so the backing stays under the tune.
    Track chords;
    chords.program = style.accomp_program;
    chords.gain = 0.5;
    Track bass;
    bass.program = style.bass_program;
    bass.gain = 0.75;
    Track pad;
    pad.program = style.pad_program;
    pad.gain = 0.3;
    Track drums;
    drums.drums = true;
    drums.gain = 0.7;
    Track timpani;
    timpani.program = 47;
    timpani.gain = 0.6;

    // Each chord gets its own stretch of accompaniment, pad and bass. Counters named i start again
    // with every chord, so those figures open on their first note whenever the harmony changes.
    for (std::size_t ci = 0; ci < m.chords.size(); ++ci) {
        const Chord& c = m.chords[ci];
        const double s = c.start, e = c.start + c.length;
        const auto v3 = voicing(c, 55, 3);
        const auto v4 = voicing(c, 52, 4);
        const int r = root_key(c, 36);       // bass register E2..
        // A diminished chord has its fifth a semitone lower. For a root of C, r is 36 and the
        // fifth 43, or 42 when diminished; an octave down these are 31 and 30.
        const int fifth = r + (c.quality == ChordQuality::diminished ? 6 : 7);
        const int low_fifth = fifth - 12 >= 28 ? fifth - 12 : fifth;  // the fifth below the root when the bass can reach it
        const int power_root = root_key(c, 40);
        // Steps from the chord's start to its end. `fn` receives the time, the step's length cut
        // to what is left of the chord, and the position in the bar, so accents follow the bar
        // line even when the chord begins half way through.
        auto each = [&](double stepb, auto fn) {
            for (double t = s; t < e - eps; t += stepb) fn(t, std::min(stepb, e - t), bar_position(m, t));
        };
        switch (style.accomp) {
            case Accomp::none: break;
            case Accomp::block:
                each(1.0, [&](double t, double len, double pos) {
                    for (int k : v3) add(chords, t, len * 0.8, k, pos < eps ? 80 : 68);
                });
                break;
            case Accomp::arp8: {
                int i = 0;
                const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
                const auto arp = voicing(c, 52, 4);
                each(0.5, [&](double t, double len, double) {
                    // Notes last 0.6 beats on a half-beat step, so each rings into the next.
                    add(chords, t, len * 1.2, arp[std::size_t(pattern[i++ % 8])], 70);
                });
                break;
            }
            case Accomp::arp16: {
                int i = 0;
                const auto arp = voicing(c, 60, 4);
                each(0.25, [&](double t, double len, double) {
                    add(chords, t, len * 0.6, arp[std::size_t(i % 4)], i % 4 == 0 ? 72 : 58);
                    ++i;
                });
                break;
            }
            case Accomp::pad:
                for (int k : v4) add(chords, s, c.length, k, 70);
                break;
            case Accomp::strum:
                // Down on the beat, up on the "and" of two and four: the strummer's pattern.
                each(1.0, [&](double t, double len, double pos) {
                    // Down-strokes fall on beats one and three, with four strings spread 0.02
                    // beats apart. The other beats wait half a beat for a lighter up-stroke; if
                    // the chord ends by then its length is zero or less and add drops it.
                    const bool down = std::fmod(pos, 2.0) < eps;
                    int j = 0;
                    if (down) for (int k : voicing(c, 48, 4)) add(chords, t + j++ * 0.02, len * 0.9, k, 82);
                    else for (int k : v3) add(chords, t + 0.5, std::min(0.45, e - t - 0.5), k, 60);
                });
                break;
            case Accomp::power8:
                each(0.5, [&](double t, double len, double pos) {
                    const int vel = pos < eps ? 100 : 84;
                    // Root, fifth and octave without a third, so the same shape serves major and
                    // minor chords.
                    add(chords, t, len * 0.9, power_root, vel);
                    add(chords, t, len * 0.9, power_root + 7, vel);
                    add(chords, t, len * 0.9, power_root + 12, vel - 10);
                });
                break;
            case Accomp::gallop:
                each(1.0, [&](double t, double, double pos) {
                    const double parts[3][2] = {{0, .5}, {.5, .25}, {.75, .25}};
                    for (auto& p : parts) {
                        // Stops the figure at the end of the chord, so that no part of it sounds
                        // over the next one.
                        if (t + p[0] >= e - eps) break;
                        const int vel = pos < eps && p[0] == 0 ? 105 : 88;
                        add(chords, t + p[0], p[1] * 0.9, power_root, vel);
                        add(chords, t + p[0], p[1] * 0.9, power_root + 7, vel);
                    }
                });
                break;
            case Accomp::waltz:
                each(1.0, [&](double t, double len, double pos) {
                    if (std::fmod(pos, 3.0) < eps) return;  // the bass has beat one
                    for (int k : v3) add(chords, t, len * 0.6, k, 70);
                });
                break;
            case Accomp::oompah:
                each(0.5, [&](double t, double len, double pos) {
                    if (std::fmod(pos, 1.0) < eps) return;  // beats belong to the bass
                    for (int k : v3) add(chords, t, len * 0.7, k, 72);
                });
                break;
            case Accomp::offbeat:
                each(0.5, [&](double t, double len, double pos) {
                    if (std::fmod(pos, 1.0) < eps) return;
                    for (int k : v3) add(chords, t, len * 0.6, k, 72);
                });
                break;
            case Accomp::tango:
                each(1.0, [&](double t, double len, double pos) {
                    for (int k : v3) add(chords, t, len * 0.35, k, pos < eps ? 92 : 78);
                });
                break;
            case Accomp::stabs16:
                each(0.25, [&](double t, double len, double pos) {
                    const double q = std::fmod(pos, 1.0);
                    // Plays the third and fourth sixteenth of each beat, plus the beat itself on
                    // two and four. In a four-beat bar the first hits are at 0.5, 0.75, 1, 1.5 and
                    // 1.75.
                    const bool hit = std::fabs(q - 0.5) < eps || std::fabs(q - 0.75) < eps || (std::fabs(q) < eps && std::fmod(pos, 2.0) > 1 - eps);
                    if (!hit) return;
                    for (int k : v3) add(chords, t, len * 0.7, k + 12 > 84 ? k : k + 12, 70);
                });
                break;
            case Accomp::ostinato8: {
                int i = 0;
                each(0.5, [&](double t, double len, double) {
                    const int k = (i++ % 2 == 0) ? root_key(c, 48) : root_key(c, 48) + 7;
                    add(chords, t, len * 0.85, k, 78);
                });
                break;
            }
            case Accomp::ostinato16: {
                int i = 0;
                const auto v = voicing(c, 55, 3);
                each(0.25, [&](double t, double len, double) {
                    const int pat[4] = {0, 1, 0, 2};
                    add(chords, t, len * 0.5, v[std::size_t(pat[i % 4])], i % 4 == 0 ? 85 : 68);
                    ++i;
                });
                break;
            }
        }
        // Two voices are enough for a pad under the chords, and cost half the synthesis of three.
        if (style.pad_program >= 0)
            for (int k : voicing(c, 57, 3)) if (k != voicing(c, 57, 3)[1]) add(pad, s, c.length, k, 64);

        switch (style.bass) {
            case Bass::none: break;
            case Bass::roots:
                // Half notes in duple time, one note a bar in three.
                each(std::fabs(bar - 3) < eps ? 3.0 : 2.0, [&](double t, double len, double) { add(bass, t, len * 0.95, r, 92); });
                break;
            case Bass::root_fifth: {
                int i = 0;
                each(1.0, [&](double t, double len, double) { add(bass, t, len * 0.9, i++ % 2 == 0 ? r : low_fifth, 92); });
                break;
            }
            case Bass::eighths:
                each(0.5, [&](double t, double len, double pos) { add(bass, t, len * 0.85, r, pos < eps ? 100 : 86); });
                break;
            case Bass::octaves: {
                int i = 0;
                each(0.5, [&](double t, double len, double) { add(bass, t, len * 0.8, i++ % 2 == 0 ? r : r + 12, 95); });
                break;
            }
            case Bass::waltz:
                each(1.0, [&](double t, double len, double pos) {
                    if (std::fmod(pos, 3.0) < eps) {
                        // Root and fifth alternate by the bar number in the tune, not by a
                        // counter, because a chord often lasts a single bar and a counter would
                        // then give the root each time. The eps keeps a quotient just under a
                        // whole number from falling into the bar before.
                        const int bar_index = int(std::floor((t - m.pickup) / bar + eps));
                        add(bass, t, len * 0.9, bar_index % 2 == 0 ? r : (low_fifth), 95);
                    }
                });
                break;
            case Bass::oompah: {
                int i = 0;
                each(1.0, [&](double t, double len, double) { add(bass, t, len * 0.6, i++ % 2 == 0 ? r : (low_fifth), 98); });
                break;
            }
            case Bass::habanera:
                each(1.0, [&](double t, double, double pos) {
                    // The figure is two beats long, so it starts on every other beat and places
                    // its later notes itself. Each of those is checked against the chord's end.
                    if (std::fmod(pos, 2.0) > eps) return;
                    add(bass, t, 0.7, r, 98);
                    if (t + 0.75 < e - eps) add(bass, t + 0.75, 0.25, low_fifth, 85);
                    if (t + 1.0 < e - eps) add(bass, t + 1.0, 0.5, low_fifth, 90);
                    if (t + 1.5 < e - eps) add(bass, t + 1.5, 0.5, r, 88);
                });
                break;
            case Bass::tumbao:
                each(1.0, [&](double t, double, double pos) {
                    if (std::fmod(pos, 2.0) > eps) return;
                    add(bass, t, 0.7, r, 98);
                    if (t + 1.5 < e - eps) add(bass, t + 1.5, 0.5, low_fifth, 92);
                });
                break;
            case Bass::boogie: {
                int i = 0;
                // Semitones above the root: root, fifth, sixth and back to the fifth, each played
                // twice. From 36 that is 36 36 43 43 45 45 43 43, four beats in all.
                const int steps[8] = {0, 0, 7, 7, 9, 9, 7, 7};
                each(0.5, [&](double t, double len, double) { add(bass, t, len * 0.85, r + steps[i++ % 8], 96); });
                break;
            }
            case Bass::gallop:
                each(1.0, [&](double t, double, double) {
                    add(bass, t, 0.45, r, 100);
                    if (t + 0.5 < e - eps) add(bass, t + 0.5, 0.22, r, 90);
                    if (t + 0.75 < e - eps) add(bass, t + 0.75, 0.22, r, 90);
                });
                break;
            case Bass::one_drop:
                each(1.0, [&](double t, double, double pos) {
                    // The downbeat is held for 1.4 beats, the low fifth answers on beat three, and
                    // the upper octave comes on the half beat after four.
                    if (std::fabs(pos) < eps) add(bass, t, 1.4, r, 98);
                    else if (std::fabs(pos - 2) < eps) add(bass, t, 0.5, low_fifth, 90);
                    else if (std::fabs(pos - 3) < eps) add(bass, t + 0.5, 0.5, r + 12, 85);
                });
                break;
        }
    }

    // Drums and timpani follow the bars from the first downbeat to the end.
    const double end = m.length_beats;
    // Short bars are grouped in eights so that fills and crashes do not come too often. At a third
    // of a second per beat a three-beat bar lasts 1.0 seconds and gets eight; a four-beat bar at
    // half a second lasts 2.0 and gets four.
    const int bars_per_phrase = bar * spb < 1.3 ? 8 : 4;
    int bar_index = 0;
    for (double t = m.pickup; t < end - eps; t += bar, ++bar_index) {
        const bool last_of_phrase = bar_index % bars_per_phrase == bars_per_phrase - 1;
        const bool first_of_phrase = bar_index % bars_per_phrase == 0;
        const bool final_bar = t + bar >= end - eps;
        // The last bar, whole or partial, has one closing kick and crash in place of a pattern,
        // and leaving the loop here also keeps the timpani out of it.
        if (final_bar) {
            if (style.drums != Drums::none) {
                add(drums, t, 1, kick, 110);
                add(drums, t, 2, crash, 100);
            }
            break;
        }
        // Six-eight swings in two: kick on the first pulse, snare on the second.
        const bool compound = m.beat_groups == 2 && std::fabs(bar - 3) < eps;
        // In this metre every style with a kit shares one pattern, apart from the orchestral one,
        // which keeps its own.
        auto hits = compound && style.drums != Drums::none && style.drums != Drums::orchestral
                        ? std::vector<Hit>{{0, kick, 105}, {1.5, snare, 95}, {0, hat, 60}, {.5, hat, 50}, {1, hat, 50},
                                           {1.5, hat, 60}, {2, hat, 50}, {2.5, hat, 50}}
                        : drum_bar(style.drums, bar);
        // Patterns are written for four beats; a shorter bar keeps only its own part.
        hits.erase(std::remove_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.at >= bar - eps; }), hits.end());
        // The fill replaces the pattern from its first hit onwards instead of sounding on top of
        // it. Taking the front element as the start relies on fill returning its hits in time
        // order.
        if (last_of_phrase) {
            auto f = fill(bar, style.drums);
            if (!f.empty()) {
                const double from = f.front().at;
                hits.erase(std::remove_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.at >= from - eps; }), hits.end());
                hits.insert(hits.end(), f.begin(), f.end());
            }
        }
        // Marks the start of each phrase after the first. It is added once the trimming is done,
        // so the trimming cannot remove it.
        if (first_of_phrase && bar_index > 0 && style.drums != Drums::none && style.drums != Drums::orchestral)
            hits.push_back({0, crash, 95});
        if (style.drums == Drums::orchestral) {
            if (first_of_phrase) hits.push_back({0, crash, 80});
            if (last_of_phrase) { hits.push_back({bar - 1, snare, 80}); hits.push_back({bar - 0.5, snare, 90}); }
        }
        for (const Hit& h : hits) add(drums, t + h.at, 0.25, h.key, h.vel + rng.range(-4, 4));
        if (style.timpani && (first_of_phrase || last_of_phrase)) {
            // Finds the chord sounding on the downbeat. It stays null if no chord covers that
            // moment, and the timpani then rest for the bar. The same chord serves the stroke on
            // the last beat, even if the harmony changes within the bar.
            const Chord* c = nullptr;
            for (const auto& ch : m.chords)
                if (ch.start <= t + eps && t < ch.start + ch.length - eps) c = &ch;
            if (c) {
                add(timpani, t, 1, root_key(*c, 41), 100);
                if (last_of_phrase) add(timpani, t + bar - 1, 0.5, root_key(*c, 41), 90);
            }
        }
    }

    // The lead is always the first track; the others follow in a fixed order, and those without
    // notes are left out.
    clip.tracks.push_back(std::move(lead));
    if (!chords.notes.empty()) clip.tracks.push_back(std::move(chords));
    if (!bass.notes.empty()) clip.tracks.push_back(std::move(bass));
    if (!pad.notes.empty()) clip.tracks.push_back(std::move(pad));
    if (!drums.notes.empty()) clip.tracks.push_back(std::move(drums));
    if (!timpani.notes.empty()) clip.tracks.push_back(std::move(timpani));
    clip.length_seconds = end * spb + 1.0;  // room for the last notes to ring
    return a;
}

}  // namespace zvcat
