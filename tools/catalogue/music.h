// The catalogue's own view of a tune: a single melody line with its key, metre
// and harmony, before it is arranged for a theme's instruments.
#pragma once

#include <string>
#include <vector>

namespace zvcat {

struct MelodyNote {
    double start = 0;   // quarter-note beats from the tune's start
    double length = 1;  // quarter-note beats
    int key = 60;       // MIDI key
};

enum class ChordQuality { major, minor, diminished };

struct Chord {
    double start = 0;   // beats
    double length = 0;  // beats
    int root = 0;       // pitch class 0..11, 0 = C
    ChordQuality quality = ChordQuality::major;
    bool seventh = false;
};

struct Melody {
    std::string title;
    std::string composer;
    std::string style_hint;      // R: field of a tune file: the style to arrange it in
    double tempo_bpm = 120;      // quarter notes a minute
    double beats_per_bar = 4;    // in quarter notes: 3/4 -> 3, 6/8 -> 3, 2/4 -> 2
    int beat_groups = 4;         // felt pulses a bar: 6/8 -> 2, 3/4 -> 3, 4/4 -> 4
    double pickup = 0;           // beats before the first downbeat
    int tonic = 0;               // pitch class of the key's tonic
    bool minor = false;
    std::vector<MelodyNote> notes;
    std::vector<Chord> chords;   // empty: the arranger harmonises the melody itself
    double length_beats = 0;     // the whole tune, repeats expanded

    double seconds_per_beat() const { return 60.0 / tempo_bpm; }
};

// Pitch classes of a chord, root first.
std::vector<int> chord_tones(const Chord& chord);

}  // namespace zvcat
