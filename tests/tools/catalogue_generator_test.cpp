// The invented melodies: the same seed gives the same tune on every build, and
// each tune is shaped like a song of its style.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "generator.h"
#include "styles.h"

using namespace zvcat;

// Checks that the generator repeats itself for an equal style and seed, and that its songs keep
// their rules of length, tempo, range and ending in every style from all_styles().
// melody_fingerprint() reduces a melody to a string, so whole tunes can be compared or collected
// in a set. The last test covers parse_numeral(), which fills a Chord from a numeral, a tonic and
// a mode.
TEST(CatalogueGenerator, TheSameSeedGivesTheSameNotesAndAnotherSeedAnotherTune) {
    for (const Style& style : all_styles()) {
        const Melody a = generate_melody(style, 12345);
        const Melody b = generate_melody(style, 12345);
        ASSERT_EQ(a.notes.size(), b.notes.size()) << style.id;
        for (std::size_t i = 0; i < a.notes.size(); ++i) {
            EXPECT_EQ(a.notes[i].key, b.notes[i].key) << style.id;
            // Doubles are compared exactly on purpose: both runs do the same arithmetic, so a
            // difference would mean that something besides style and seed had an influence.
            EXPECT_EQ(a.notes[i].start, b.notes[i].start) << style.id;
            EXPECT_EQ(a.notes[i].length, b.notes[i].length) << style.id;
        }
        EXPECT_EQ(a.tempo_bpm, b.tempo_bpm);
        EXPECT_NE(melody_fingerprint(a), melody_fingerprint(generate_melody(style, 54321))) << style.id;
    }
}

TEST(CatalogueGenerator, EveryStyleMakesAThirtySecondSongInItsTempoEndingOnTheTonic) {
    for (const Style& style : all_styles()) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const Melody m = generate_melody(style, seed);
            const double seconds = m.length_beats * m.seconds_per_beat();
            EXPECT_GE(seconds, 24) << style.id << " seed " << seed;
            EXPECT_LE(seconds, 33) << style.id << " seed " << seed;
            EXPECT_GE(m.tempo_bpm, style.tempo_lo) << style.id;
            EXPECT_LE(m.tempo_bpm, style.tempo_hi) << style.id;
            ASSERT_FALSE(m.notes.empty());
            // Compares pitch classes, so the tonic may sound in any octave. Adding 12 keeps the
            // result in 0..11, as % takes the sign of its left side: -5 becomes 7.
            EXPECT_EQ(((m.notes.back().key - m.tonic) % 12 + 12) % 12, 0) << style.id << " seed " << seed;
            // End of the previous note. Notes must come in order of start; gaps between them are
            // allowed.
            double end = 0;
            for (const auto& n : m.notes) {
                EXPECT_GE(n.start, end - 1e-9) << "notes overlap in " << style.id;  // one line, no chords
                end = n.start + n.length;
                // The range 55..88 runs from G3 to E6.
                EXPECT_GE(n.key, 55);
                EXPECT_LE(n.key, 88);
            }
            EXPECT_LE(end, m.length_beats + 1e-9);
            // The chords cover the song bar by bar, home at the end.
            ASSERT_FALSE(m.chords.empty());
            EXPECT_EQ(m.chords.back().root, m.tonic);
        }
    }
}

TEST(CatalogueGenerator, SeedsMakeDistinctMelodies) {
    const Style& style = *find_style("rock");
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 300; ++seed) seen.insert(melody_fingerprint(generate_melody(style, seed)));
    // A rare repeat is caught and re-drawn by the catalogue, but it must stay rare.
    EXPECT_GE(seen.size(), 297u);
}

TEST(CatalogueGenerator, RomanNumeralsNameChordsInTheKey) {
    // The root is the tonic plus the degree's semitones, modulo 12: bVII in E is 4 + 10 = 14, so
    // 2. In minor, VI already means the lowered sixth: 9 + 8 = 17, so 5. Lower-case numerals give
    // minor chords.
    struct Case { const char* numeral; int tonic; bool minor; int root; ChordQuality q; };
    const Case cases[] = {
        {"I", 0, false, 0, ChordQuality::major},   {"vi", 0, false, 9, ChordQuality::minor},
        {"bVII", 4, false, 2, ChordQuality::major}, {"V", 9, true, 4, ChordQuality::major},
        {"VI", 9, true, 5, ChordQuality::major},   {"iv", 9, true, 2, ChordQuality::minor},
    };
    for (const Case& c : cases) {
        Chord chord;
        ASSERT_TRUE(parse_numeral(c.numeral, c.tonic, c.minor, chord)) << c.numeral;
        EXPECT_EQ(chord.root, c.root) << c.numeral;
        EXPECT_EQ(chord.quality, c.q) << c.numeral;
    }
    Chord chord;
    EXPECT_FALSE(parse_numeral("X", 0, false, chord));
}
