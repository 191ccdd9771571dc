// The tune-file parser and the steps that shape a tune before it is arranged.
#include <gtest/gtest.h>

#include <cmath>

#include "abc.h"
#include "arrange.h"
#include "master.h"

using namespace zvcat;

namespace {

// Feeds short tune texts to the parser and compares the result with values worked out by hand,
// then checks harmonise(), fit_length() and master(). Tune texts go through parse_one(), and the
// Melody is checked by expect_notes() or field by field. The error test calls parse_abc()
// directly, because parse_one() demands exactly one tune and no errors. In the tunes used here a
// quarter note is one beat, and pitches are MIDI keys with middle C at 60.
Melody parse_one(const std::string& text) {
    AbcResult r = parse_abc(text, "test.abc");
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_EQ(r.tunes.size(), 1u);
    // ASSERT macros return void, so they cannot be used in a function with a result. A failed
    // parse is recorded above, and an empty Melody keeps front() off an empty list.
    return r.tunes.empty() ? Melody{} : r.tunes.front().melody;
}

// One expected note, with start and length in beats: under L:1/8 a plain letter lasts 0.5.
struct N {
    double start, length;
    int key;
};

void expect_notes(const Melody& m, const std::vector<N>& want) {
    // Guards the indexing below. It leaves only this helper, so the calling test goes on with its
    // other checks.
    ASSERT_EQ(m.notes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(m.notes[i].start, want[i].start) << "note " << i;
        EXPECT_DOUBLE_EQ(m.notes[i].length, want[i].length) << "note " << i;
        EXPECT_EQ(m.notes[i].key, want[i].key) << "note " << i;
    }
}

}  // namespace

TEST(CatalogueAbc, OdeToJoyOpeningGivesItsNotesKeyAndTempo) {
    const Melody m = parse_one("X:1\nT:Ода\nC:Л. Бетховен\nM:4/4\nL:1/4\nQ:1/4=108\nK:C\nE E F G | G F E D | C C D E | E3/2 D/ D2 |]\n");
    EXPECT_EQ(m.title, "Ода");
    EXPECT_EQ(m.composer, "Л. Бетховен");
    EXPECT_DOUBLE_EQ(m.tempo_bpm, 108);
    EXPECT_DOUBLE_EQ(m.beats_per_bar, 4);
    EXPECT_EQ(m.tonic, 0);
    EXPECT_FALSE(m.minor);
    EXPECT_DOUBLE_EQ(m.length_beats, 16);
    // E3/2 lasts one and a half units and D/ half a unit, so the last bar adds up to 12 + 1.5 +
    // 0.5 + 2 = 16.
    expect_notes(m, {{0, 1, 64}, {1, 1, 64}, {2, 1, 65}, {3, 1, 67}, {4, 1, 67}, {5, 1, 65}, {6, 1, 64}, {7, 1, 62},
                     {8, 1, 60}, {9, 1, 60}, {10, 1, 62}, {11, 1, 64}, {12, 1.5, 64}, {13.5, 0.5, 62}, {14, 2, 62}});
}

TEST(CatalogueAbc, KeySignatureAndAccidentalsLastToTheBarLine) {
    // K:G sharpens every F; =F cancels it for the rest of its bar only; ^c holds for the bar.
    const Melody m = parse_one("X:1\nT:t\nL:1/8\nK:G\nF =F F ^c c | F c |]\n");
    // The third F carries no sign but stays at 65 because of the =F before it. After the bar line
    // F is 66 again and c drops from 73 to 72.
    expect_notes(m, {{0, .5, 66}, {.5, .5, 65}, {1, .5, 65}, {1.5, .5, 73}, {2, .5, 73}, {2.5, .5, 66}, {3, .5, 72}});
}

TEST(CatalogueAbc, MinorAndModalKeysGiveTheirTonicAndSignature) {
    // f_key and b_key show the signature through two notes: sharps move F from 65 to 66, flats
    // move B from 71 to 70. Ddor leaves both natural and counts as minor.
    struct Case { const char* key; int tonic; bool minor; int f_key; int b_key; };
    const Case cases[] = {
        {"Am", 9, true, 65, 71}, {"Bm", 11, true, 66, 71}, {"Gm", 7, true, 65, 70},
        {"Ddor", 2, true, 65, 71}, {"D", 2, false, 66, 71}, {"F", 5, false, 65, 70},
    };
    for (const Case& c : cases) {
        const Melody m = parse_one(std::string("X:1\nT:t\nL:1/4\nK:") + c.key + "\nF B |]\n");
        EXPECT_EQ(m.tonic, c.tonic) << c.key;
        EXPECT_EQ(m.minor, c.minor) << c.key;
        // Ends the whole test, so the cases after a failing one do not run.
        ASSERT_EQ(m.notes.size(), 2u);
        EXPECT_EQ(m.notes[0].key, c.f_key) << c.key;
        EXPECT_EQ(m.notes[1].key, c.b_key) << c.key;
    }
}

TEST(CatalogueAbc, OctavesBrokenRhythmTiesTripletsAndChordsAreTimed) {
    const Melody m = parse_one("X:1\nT:t\nL:1/8\nK:C\nC, c' A>B c2- c2 (3DEF [CEG]2 z2 |]\n");
    // A>B splits one beat into 0.75 and 0.25, the tie joins c2- c2 into one note of 2, the triplet
    // fits three notes between beats 4 and 5, and [CEG] keeps only its top note, 67.
    expect_notes(m, {{0, .5, 48}, {.5, .5, 84}, {1, .75, 69}, {1.75, .25, 71}, {2, 2, 72},
                     {4, 1.0 / 3, 62}, {4 + 1.0 / 3, 1.0 / 3, 64}, {4 + 2.0 / 3, 1.0 / 3, 65}, {5, 1, 67}});
    // The last note ends at 6; the closing rest z2 still counts.
    EXPECT_DOUBLE_EQ(m.length_beats, 7);
}

TEST(CatalogueAbc, RepeatsWithFirstAndSecondEndingsArePlayedThrough) {
    const Melody m = parse_one("X:1\nT:t\nL:1/4\nK:C\n|: C D |1 E F :|2 G A || B |]\n");
    std::vector<int> keys;
    for (const auto& n : m.notes) keys.push_back(n.key);
    // The first pass plays C D E F, the second skips the first ending and plays C D G A, then B
    // follows.
    EXPECT_EQ(keys, (std::vector<int>{60, 62, 64, 65, 60, 62, 67, 69, 71}));
    EXPECT_DOUBLE_EQ(m.length_beats, 9);
}

TEST(CatalogueAbc, PickupAndChordSymbolsAreKept) {
    const Melody m = parse_one("X:1\nT:t\nM:3/4\nL:1/4\nK:F\nC | \"F\"F A c | \"C7\"G3 |]\n");
    EXPECT_DOUBLE_EQ(m.pickup, 1);
    ASSERT_EQ(m.chords.size(), 2u);
    EXPECT_EQ(m.chords[0].root, 5);
    EXPECT_EQ(m.chords[0].quality, ChordQuality::major);
    EXPECT_DOUBLE_EQ(m.chords[0].start, 1);
    // The chord lasts until the next symbol, from beat 1 to beat 4.
    EXPECT_DOUBLE_EQ(m.chords[0].length, 3);
    EXPECT_EQ(m.chords[1].root, 0);
    EXPECT_TRUE(m.chords[1].seventh);
}

TEST(CatalogueAbc, BadTunesAreReportedWithFileAndLineAndTheRestStillParse) {
    const AbcResult r = parse_abc(
        "X:1\nT:no key\nC D E\n\n"
        "X:2\nT:bad\nK:C\nC D & E |]\n\n"
        "X:3\nT:bad key\nK:H\nC |]\n\n"
        "X:4\nT:good\nK:C\nC D |]\n",
        "tunes.abc");
    ASSERT_EQ(r.tunes.size(), 1u);
    EXPECT_EQ(r.tunes[0].melody.title, "good");
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_NE(r.errors[0].find("tunes.abc:"), std::string::npos);
    EXPECT_NE(r.errors[1].find("tunes.abc:8:"), std::string::npos) << r.errors[1];
    EXPECT_NE(r.errors[1].find("'&'"), std::string::npos);
    EXPECT_NE(r.errors[2].find("bad key"), std::string::npos);
    EXPECT_FALSE(parse_abc_file("/nonexistent/tunes.abc").errors.empty());
}

TEST(CatalogueHarmony, AScaleTuneGetsTonicSubdominantDominantTonic) {
    const Melody m = parse_one("X:1\nT:t\nM:3/4\nL:1/4\nK:C\nC E G | F A c | G B d | c3 |]\n");
    const auto chords = harmonise(m);
    ASSERT_EQ(chords.size(), 4u);
    // Each of the first three bars spells out one major triad, and the held c returns home. Roots
    // are semitones above C.
    const int roots[] = {0, 5, 7, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chords[std::size_t(i)].root, roots[i]) << "bar " << i;
        EXPECT_EQ(chords[std::size_t(i)].quality, ChordQuality::major) << "bar " << i;
    }
}

TEST(CatalogueHarmony, FitLengthRepeatsShortTunesAndCutsLongOnesAtABarLine) {
    // Four bars of 4/4 at 120: 8 seconds a pass.
    const Melody short_tune = parse_one("X:1\nT:t\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC D E F | G4 | E D C D | C4 |]\n");
    // Three whole passes (24 s) end on the tune's last note; four would need a cut.
    const Melody longer = fit_length(short_tune, 26, 30);
    // One pass is 16 beats, so three make 48, which is 24 seconds at two beats a second.
    EXPECT_DOUBLE_EQ(longer.length_beats, 48);
    EXPECT_EQ(longer.notes.size(), 3 * short_tune.notes.size());
    EXPECT_EQ(longer.notes.back().key, short_tune.notes.back().key);

    // Far too short a pass for the minimum: repeat, then cut at the last bar line that fits.
    const Melody cut = fit_length(short_tune, 13, 9);  // 9 s is four bars and a half: cut after bar four
    // 9 seconds hold 18 beats, and the last bar line before that is at 16.
    EXPECT_DOUBLE_EQ(cut.length_beats, 16);
    for (const auto& n : cut.notes) EXPECT_LE(n.start + n.length, 16 + 1e-9);
}

TEST(CatalogueMaster, LoudPeaksAreLimitedAndTheClipReachesTheTarget) {
    // A quiet tone with sharp clicks: plain gain to -16 LUFS would clip them.
    zvtools::Pcm pcm;
    pcm.rate = 22050;
    for (int i = 0; i < pcm.rate * 6; ++i) {
        float v = 0.05f * float(std::sin(2 * M_PI * 440.0 * i / pcm.rate));
        // Lasts 20 samples in every 5000, under a millisecond each time. The first click meets the
        // crest of the sine near 0.95, about -0.4 dBFS, which is over the -1.6 ceiling before any
        // gain.
        if (i % 5000 < 20) v += 0.9f;
        pcm.samples.push_back(v);
    }
    master(pcm, -16, -1.6);
    // Both checks must hold together. normalise() alone could not manage that, since its peak
    // ceiling would cap the gain well short of -16.
    EXPECT_NEAR(zvtools::loudness_lufs(pcm), -16, 0.2);
    EXPECT_LE(zvtools::peak_dbfs(pcm), -1.6 + 1e-3);
}
