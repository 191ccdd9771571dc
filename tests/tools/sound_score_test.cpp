// The lead-sheet notation the music recipes are written in.
#include "score.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zvsounds {
namespace {

TEST(Score, PitchNamesMapToMidiKeys) {
    struct Case {
        const char* name;
        int key;
    };
    for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb5", 82},
                          Case{"C-1", 0}, Case{"G9", 127}, Case{"e2", 40}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key(c.name), c.key);
    }
    for (const char* bad : {"H4", "C", "C#", "C4x", "", "G#9"}) EXPECT_THROW(key(bad), std::invalid_argument) << bad;
}

TEST(Score, LineLaysNotesChordsAndRestsEndToEnd) {
    zvtools::Track t;
    const double end = line(t, 2, "C4/1 r/0.5 | [E4 G4]/0.5! 36/2'", 90, 0.9);
    EXPECT_DOUBLE_EQ(end, 6.0);
    ASSERT_EQ(t.notes.size(), 4u);
    EXPECT_EQ(t.notes[0].key, 60);
    EXPECT_DOUBLE_EQ(t.notes[0].start, 2.0);
    EXPECT_DOUBLE_EQ(t.notes[0].length, 0.9);
    EXPECT_EQ(t.notes[0].velocity, 90);
    // The chord's notes start together, after the rest, accented.
    for (int i : {1, 2}) {
        EXPECT_DOUBLE_EQ(t.notes[i].start, 3.5);
        EXPECT_GT(t.notes[i].velocity, 90);
    }
    EXPECT_EQ(t.notes[1].key, 64);
    EXPECT_EQ(t.notes[2].key, 67);
    // A bare number is a drum key; ' shortens the note but not the beat.
    EXPECT_EQ(t.notes[3].key, 36);
    EXPECT_DOUBLE_EQ(t.notes[3].start, 4.0);
    EXPECT_LT(t.notes[3].length, 1.0);
    // Accents never push the velocity past the MIDI limit.
    zvtools::Track loud;
    line(loud, 0, "C4/1!", 120);
    EXPECT_EQ(loud.notes[0].velocity, 127);
}

TEST(Score, BadTokensNameThemselves) {
    for (const char* bad : {"C4", "C4/0", "C4/x", "[C4 E4/1", "[]/1", "H4/1", "200/1"}) {
        SCOPED_TRACE(bad);
        zvtools::Track t;
        try {
            line(t, 0, std::string("D4/1 ") + bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zvsounds
