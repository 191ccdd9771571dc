// The musical cues, played through the General MIDI sound font: the menu's
// theme, the host's jingle, the choosing loop and the answer stings. All are
// our own tunes in a bright brass-and-synth television style.
#include "effects.h"

#include "score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace zvsounds {
namespace {

using zvtools::Clip;
using zvtools::Pcm;
using zvtools::Track;

// General MIDI programmes, counted from 0.
enum Program {
    // The enum is unscoped so that its values pass straight into instrument()'s int parameter.
    // Tables that count programmes from 1 show each of these one higher, the celesta as 9.
    kCelesta = 8,
    kGlockenspiel = 9,
    kVibraphone = 11,
    kMarimba = 12,
    kFingerBass = 33,
    kSynthBass = 38,
    kHarp = 46,
    kTimpani = 47,
    kStrings = 48,
    kOrchestraHit = 55,
    kTrumpet = 56,
    kTrombone = 57,
    kTuba = 58,
    kBrassSection = 61,
    kSynthBrass = 62,
    kSawLead = 81,
    kWarmPad = 89,
};

// General MIDI percussion keys.
enum Drum {
    // These are keys, not programmes: they mean percussion sounds only on a track made by kit(),
    // and would be ordinary pitches on one made by instrument().
    kKick = 36,
    kSideStick = 37,
    kSnare = 38,
    kClosedHat = 42,
    kOpenHat = 46,
    kCrash = 49,
    kShaker = 70,
    kHighWood = 76,
    kLowWood = 77,
};

// Pan follows MIDI, with 64 in the centre. The cues spread their parts around it, from the strings
// at 40 to the glockenspiel at 84, so that doubled lines stay apart.
Track instrument(int program, double gain, int pan = 64) {
    Track t;
    t.program = program;
    t.gain = gain;
    t.pan = pan;
    return t;
}

Track kit(double gain) {
    Track t;
    t.drums = true;
    t.gain = gain;
    return t;
}

// Beats count from the start of the clip, and notes are stored in call order, not time order:
// intro() adds the crash at beat 8 after the drums of beat 39.
void hit(Track& t, double beat, int key, int velocity, double length = 0.25) {
    t.notes.push_back({beat, length, key, velocity});
}

// Evenly spaced hits, with the velocity moving from `from_velocity` to
// `to_velocity` (a roll that swells, or a plain pulse when both are equal).
void roll(Track& t, double from, double to, double step, int key, int from_velocity,
          int to_velocity) {
    // The end is exclusive: 4 to 8 in steps of 0.125 gives 32 hits, the last at 7.875, leaving
    // beat 8 free for whatever lands there. Rounding also settles spans that are not whole steps,
    // so 3.5 beats in steps of 1 give 4 hits.
    const int count = int(std::lround((to - from) / step));
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts to_velocity exactly on the last hit; a single hit would
        // divide by zero, so it takes from_velocity.
        const double k = count > 1 ? double(i) / (count - 1) : 0.0;
        const int v = int(std::lround(from_velocity + k * (to_velocity - from_velocity)));
        // Each time is worked out from the start, so step errors do not add up. Velocity stays at
        // 1 or more because MIDI reads a note-on with velocity 0 as a note-off.
        hit(t, from + i * step, key, std::clamp(v, 1, 127), step);
    }
}

// Needs s.synth to be set, which build() does only for recipes flagged as using the synth. An
// empty result counts as failure and is thrown, so a cue needs no check of its own; build()
// catches it and prints the message.
Pcm render(Studio& s, const Clip& clip) {
    Pcm pcm = s.synth->render(clip);
    if (pcm.samples.empty()) throw std::runtime_error("cannot render: " + s.synth->error());
    return pcm;
}

// Renders one more bar than the loop, cuts at exactly the loop length and
// folds the cut-off tail (releases, reverb) back onto the start, so that the
// end runs into the start as it would into a repeat.
Pcm render_loop(Studio& s, Clip clip, double loop_beats) {
    const double seconds_per_beat = 60.0 / clip.tempo_bpm;
    // A loop must end on a sample boundary or it would drift against the beat. 32 beats at 120
    // give 705600 samples and pass; at 110 they give about 769745.45 and throw. The small
    // tolerance absorbs floating-point error.
    const double exact = loop_beats * seconds_per_beat * s.rate;
    if (std::fabs(exact - std::round(exact)) > 1e-6)
        throw std::runtime_error("loop length is not a whole number of samples at this tempo");
    const size_t loop = size_t(std::llround(exact));
    // The clip is a copy, so the longer length stays in here. Four more beats, 2 seconds at 120,
    // leave room for the last notes to ring out.
    clip.length_seconds = (loop_beats + 4) * seconds_per_beat;
    Pcm pcm = render(s, clip);
    // Folding has to come before the resize, which discards the tail. Sample 705600 of a
    // 705600-sample loop is added to sample 0; the remainder also wraps a tail longer than the
    // loop itself.
    for (size_t i = loop; i < pcm.samples.size(); ++i) pcm.samples[i % loop] += pcm.samples[i];
    pcm.samples.resize(loop);
    return pcm;
}

// ---------------------------------------------------------------------------
// mIntro: the menu's theme, played once. Two bars of rising brass over a
// timpani swell, an eight-bar tune over I-vi-IV-V, and a big final chord.

Pcm intro(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 128;
    Track lead = instrument(kTrumpet, 1.0, 60);
    Track lead_saw = instrument(kSawLead, 0.4, 70);
    Track glock = instrument(kGlockenspiel, 0.35, 80);
    Track brass = instrument(kBrassSection, 0.85, 50);
    Track stabs = instrument(kSynthBrass, 0.6, 76);
    Track strings = instrument(kStrings, 0.5, 40);
    Track bass = instrument(kSynthBass, 0.75);
    Track timpani = instrument(kTimpani, 0.8);
    Track hits = instrument(kOrchestraHit, 0.55);
    Track drums = kit(0.85);

    // Intro, beats 0-8.
    line(brass, 0, "[G3 C4 E4]/1! [A3 D4 F4]/1 [B3 E4 G4]/1 [C4 F4 A4]/0.5 [D4 G4 B4]/0.5", 100);
    // The same rising chords as the brass, an octave higher.
    line(stabs, 0, "[G4 C5 E5]/1! [A4 D5 F5]/1 [B4 E5 G5]/1 [C5 F5 A5]/0.5 [D5 G5 B5]/0.5", 96);
    // A G seventh chord held for the whole bar: its pull towards C is what makes the theme's entry
    // at beat 8 sound like an arrival.
    line(brass, 4, "[G3 B3 D4 F4 G4]/4", 92);
    line(strings, 4, "[G3 B3 D4 F4]/4", 80);
    line(timpani, 0, "C3/1 G2/1 C3/1 G2/0.5 G2/0.5", 110);
    // 32 strokes growing from 50 to 120. The last falls at 7.875, just ahead of the theme.
    roll(timpani, 4, 8, 0.125, key("G2"), 50, 120);
    hit(hits, 0, key("C5"), 110);
    hit(drums, 0, kCrash, 115, 2);
    hit(drums, 0, kKick, 120);
    roll(drums, 6, 8, 0.125, kSnare, 40, 118);

    // Theme, beats 8-40: the tune twice, the second time climbing higher.
    const char* tune =
        "C5/1.5 G4/0.5 C5/0.5 E5/0.5 G5/1 | A5/1.5 G5/0.5 E5/1 C5/1 |"
        " F5/1.5 E5/0.5 D5/0.5 C5/0.5 A4/1 | B4/1 D5/1 G5/2 |"
        " C5/1.5 G4/0.5 C5/0.5 E5/0.5 G5/1 | A5/1.5 B5/0.5 C6/1 A5/1 |"
        " F5/1 A5/1 G5/1.5 E5/0.5 | D5/0.5 E5/0.5 F5/0.5 G5/0.5 A5/0.5 B5/0.5 D6/1";
    // Eight bars of four beats fill beats 8 to 40 exactly. A changed note length here would shift
    // the rest of the tune against the chords, which are placed by bar number.
    line(lead, 8, tune, 104);
    line(lead_saw, 8, tune, 96);
    // Beat 24 is the tune's fifth bar, so the glockenspiel joins for the second half only and
    // doubles it an octave up.
    line(glock, 24,
         "C6/1.5 G5/0.5 C6/0.5 E6/0.5 G6/1 | A6/1.5 B6/0.5 C7/1 A6/1 |"
         " F6/1 A6/1 G6/1.5 E6/0.5 | D6/0.5 E6/0.5 F6/0.5 G6/0.5 A6/0.5 B6/0.5 D7/1",
         90);

    struct Bar {
        const char* chord;
        const char* high;
        const char* bass_low;
        const char* bass_high;
    };
    // C, A minor, F and G, one bar each. The inversions keep shared notes in place, such as C4 and
    // E4 from the first chord to the second, so the strings move smoothly.
    const Bar bars[] = {{"[C4 E4 G4]", "[E4 G4 C5]", "C2", "C3"}, {"[A3 C4 E4]", "[E4 A4 C5]", "A1", "A2"},
                        {"[A3 C4 F4]", "[F4 A4 C5]", "F2", "F3"}, {"[G3 B3 D4]", "[G4 B4 D5]", "G2", "G3"}};
    // The four chords pass twice under the eight-bar tune; the last bar starts at 8 + 4 * 7 = 36
    // and ends at 40, where the ending takes over.
    for (int b = 0; b < 8; ++b) {
        const Bar& bar = bars[b % 4];
        const double at = 8 + 4.0 * b;
        const std::string chord = bar.chord;
        const std::string high = bar.high;
        line(strings, at, chord + "/4", 70);
        // The push on the "and" of two gives the theme its swagger.
        line(stabs, at, high + "/1.5' " + high + "/1.5' " + high + "/1'", 92);
        // The rest drops the middle of the three stabs: brass sounds on beats 0 and 3 of the bar,
        // stabs on 0, 1.5 and 3.
        line(brass, at, chord + "/1.5' r/1.5 " + chord + "/1'", 84);
        // Octave-jumping quavers drive the bass.
        const std::string pulse = std::string(bar.bass_low) + "/0.5' " + bar.bass_high + "/0.5'";
        // One pulse is two quavers, a single beat long, so it is laid down four times to fill the
        // bar.
        for (int beat = 0; beat < 4; ++beat) line(bass, at + beat, pulse, 100);
        hit(drums, at, kKick, 112);
        // Falls together with the second stab and underlines the push.
        hit(drums, at + 1.5, kKick, 96);
        hit(drums, at + 2, kKick, 108);
        hit(drums, at + 1, kSnare, 104);
        hit(drums, at + 3, kSnare, 108);
        roll(drums, at, at + 4, 0.5, kClosedHat, 70, 70);
    }
    hit(drums, 8, kCrash, 112, 2);
    hit(drums, 24, kCrash, 108, 2);
    hit(hits, 8, key("C5"), 100);

    // Ending, beats 40-48: two pushes, a fill, and the final chord.
    line(brass, 40, "[F3 A3 C4 F4]/1.5! [G3 B3 D4 G4]/1.5! r/1", 110);
    line(stabs, 40, "[F4 A4 C5]/1.5! [G4 B4 D5]/1.5! r/1", 104);
    // The G chord lasts 2.5 beats, through the beat where brass, lead and bass rest, so the snare
    // fill at 43 has harmony under it.
    line(strings, 40, "[F3 A3 C4]/1.5 [G3 B3 D4]/2.5", 84);
    line(lead, 40, "C6/1.5 D6/1.5 r/1", 108);
    line(lead_saw, 40, "C6/1.5 D6/1.5 r/1", 96);
    line(bass, 40, "F1/1.5 G1/1.5 r/1", 110);
    line(timpani, 40, "F2/1.5 G2/1.5", 118);
    hit(drums, 40, kCrash, 110, 1.5);
    hit(drums, 40, kKick, 118);
    hit(drums, 41.5, kKick, 118);
    hit(drums, 41.5, kCrash, 104, 1.5);
    roll(drums, 43, 44, 0.125, kSnare, 70, 120);

    line(brass, 44, "[C3 G3 C4 E4 G4 C5]/4!", 112);
    line(stabs, 44, "[C4 E4 G4 C5]/4!", 104);
    line(strings, 44, "[C3 G3 C4 E4 G4]/4", 96);
    line(lead, 44, "C6/4!", 112);
    line(lead_saw, 44, "C6/4", 96);
    line(glock, 44, "C7/2", 100);
    line(bass, 44, "C1/4", 118);
    hit(hits, 44, key("C5"), 118);
    hit(drums, 44, kCrash, 124, 4);
    hit(drums, 44, kKick, 124);
    line(timpani, 44, "C3/1", 124);
    // Starts when the struck C3 ends at beat 45 and fades from 100 to 60 over 20 strokes, so the
    // final chord dies away instead of swelling again.
    roll(timpani, 45, 47.5, 0.125, key("C3"), 100, 60);

    // The braces copy the tracks, so every note must be written before this line; later additions
    // would not reach the clip.
    clip.tracks = {lead, lead_saw, glock, brass, stabs, strings, bass, timpani, hits, drums};
    return render(s, clip);
}

// ---------------------------------------------------------------------------
// mIntro2: the host's jingle, three bars that end on the home chord.

Pcm host_jingle(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 140;
    Track lead = instrument(kTrumpet, 1.0, 60);
    Track glock = instrument(kGlockenspiel, 0.45, 80);
    Track stabs = instrument(kSynthBrass, 0.65, 72);
    Track brass = instrument(kBrassSection, 0.7, 54);
    Track bass = instrument(kFingerBass, 0.8);
    Track drums = kit(0.8);

    const char* tune = "E5/0.5 G5/0.5 C6/1 B5/0.5 G5/0.5 E5/1 | F5/0.5 A5/0.5 C6/1 B5/0.5 G5/0.5 D5/1 | C6/4!";
    line(lead, 0, tune, 104);
    line(glock, 0, tune, 92);
    line(stabs, 0,
         "[C4 E4 G4]/1.5' [C4 E4 G4]/1.5' [C4 E4 G4]/1' | [A3 C4 F4]/1.5' [A3 C4 F4]/1.5' [B3 D4 G4]/1' |"
         " [C4 E4 G4 C5]/4!",
         96);
    // The brass is held back until beat 8, so the closing chord is fuller than the two bars before
    // it.
    line(brass, 8, "[C3 G3 C4 E4 G4]/4!", 104);
    // In the second bar the bass moves from F to G at beat 6, a beat ahead of the stabs, which
    // change at beat 7.
    line(bass, 0,
         "C2/0.5' C3/0.5' C2/0.5' C3/0.5' C2/0.5' C3/0.5' C2/0.5' C3/0.5' |"
         " F1/0.5' F2/0.5' F1/0.5' F2/0.5' G1/0.5' G2/0.5' G1/0.5' G2/0.5' | C2/4",
         104);
    for (int bar = 0; bar < 2; ++bar) {
        const double at = 4.0 * bar;
        hit(drums, at, kKick, 110);
        hit(drums, at + 2, kKick, 104);
        hit(drums, at + 1, kSnare, 100);
        hit(drums, at + 3, kSnare, 104);
        roll(drums, at, at + 4, 0.5, kClosedHat, 72, 72);
    }
    hit(drums, 0, kCrash, 104, 2);
    // Four strokes at velocities 80, 92, 104 and 116 lead into the crash at beat 8.
    roll(drums, 7, 8, 0.25, kSnare, 80, 116);
    hit(drums, 8, kCrash, 120, 4);
    hit(drums, 8, kKick, 120);

    clip.tracks = {lead, glock, stabs, brass, bass, drums};
    return render(s, clip);
}

// ---------------------------------------------------------------------------
// sSelectM: the choosing music, an eight-bar loop in A minor with a ticking
// wood block for the clock. At 120 beats a minute a beat is exactly 22050
// samples at 44.1 kHz, so the loop is sample-exact.

Pcm choosing_loop(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 120;
    Track bell = instrument(kVibraphone, 0.85, 70);
    Track marimba = instrument(kMarimba, 0.7, 50);
    Track pad = instrument(kWarmPad, 0.45);
    Track bass = instrument(kSynthBass, 0.6);
    Track drums = kit(0.7);

    line(bell, 0,
         "E5/1.5 A5/0.5 G5/1 E5/1 | F5/1.5 E5/0.5 C5/2 | E5/1.5 G5/0.5 C6/1 G5/1 |"
         " D5/1.5 B4/0.5 G4/2 | E5/1.5 A5/0.5 B5/1 C6/1 | A5/1.5 G5/0.5 F5/2 |"
         " F5/1 E5/1 D5/1 F5/1 | E5/1.5 G#5/0.5 B5/2",
         92);
    struct Bar {
        const char* arpeggio;  // eight quavers
        const char* chord;
        const char* bass;
    };
    // One entry for each of the eight bars, indexed without wrapping. The last chord is E major,
    // the dominant of A minor, so the end leads back to the first bar when the loop repeats.
    const Bar bars[] = {
        {"A3 C4 E4 A4 E4 C4 A3 C4", "[A3 C4 E4]", "A1"}, {"F3 A3 C4 F4 C4 A3 F3 A3", "[A3 C4 F4]", "F1"},
        {"C4 E4 G4 C5 G4 E4 C4 E4", "[G3 C4 E4]", "C2"}, {"G3 B3 D4 G4 D4 B3 G3 B3", "[G3 B3 D4]", "G1"},
        {"A3 C4 E4 A4 E4 C4 A3 C4", "[A3 C4 E4]", "A1"}, {"F3 A3 C4 F4 C4 A3 F3 A3", "[A3 C4 F4]", "F1"},
        {"D4 F4 A4 D5 A4 F4 D4 F4", "[A3 D4 F4]", "D2"}, {"E3 G#3 B3 E4 B3 G#3 E3 G#3", "[G#3 B3 E4]", "E1"},
    };
    for (int b = 0; b < 8; ++b) {
        const double at = 4.0 * b;
        std::string arp;
        // Gives each note name its quaver length: "A3 C4" becomes "A3/0.5' C4/0.5' ".
        for (std::string_view rest = bars[b].arpeggio; !rest.empty();) {
            const size_t space = rest.find(' ');
            arp += std::string(rest.substr(0, space)) + "/0.5' ";
            // The last name has no space after it. Without this test npos + 1 would wrap to 0,
            // rest would stay the same and the loop would not end.
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        line(marimba, at, arp, 84);
        line(pad, at, std::string(bars[b].chord) + "/4", 64, 0.98);
        const std::string root = bars[b].bass;
        line(bass, at, root + "/1.5' " + root + "/0.5' " + root + "/1' " + root + "/1'", 96);
        hit(drums, at, kKick, 96);
        hit(drums, at + 2, kKick, 90);
        hit(drums, at + 1, kSideStick, 84);
        hit(drums, at + 3, kSideStick, 88);
        // One tick a beat, high on 0 and 2, low on 1 and 3; at this tempo that makes two a second,
        // like a clock.
        for (int beat = 0; beat < 4; ++beat)
            hit(drums, at + beat, beat % 2 ? kLowWood : kHighWood, 74);
        roll(drums, at, at + 4, 0.25, kShaker, 50, 50);
        // Off-beat hats at 0.5, 1.5, 2.5 and 3.5: the span of 3.5 steps rounds up to 4 hits.
        roll(drums, at + 0.5, at + 4, 1.0, kClosedHat, 62, 62);
    }
    // Rings over the last half beat, up to beat 32, and so announces the restart.
    hit(drums, 28 + 3.5, kOpenHat, 70, 0.5);

    clip.tracks = {bell, marimba, pad, bass, drums};
    // 32 is the eight bars of four beats above and must change with them. render_loop() sets the
    // clip's length itself.
    return render_loop(s, clip, 32);
}

// ---------------------------------------------------------------------------
// Answer stings and selection chimes.

Pcm right_fanfare(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 160;
    // The notes end at beat 4, which is 1.5 seconds at 160 beats a minute; the other 0.8 is for
    // the ring.
    clip.length_seconds = 2.3;
    Track lead = instrument(kTrumpet, 1.0, 60);
    Track brass = instrument(kBrassSection, 0.85, 50);
    Track stabs = instrument(kSynthBrass, 0.6, 76);
    Track glock = instrument(kGlockenspiel, 0.5, 84);
    Track timpani = instrument(kTimpani, 0.8);
    Track drums = kit(0.8);
    // 0.33 + 0.33 + 0.34 makes exactly one beat, so the long G5 lands on beat 1 together with the
    // brass, stabs, crash and kick.
    line(lead, 0, "G4/0.33 C5/0.33 E5/0.34 G5/3!", 108);
    line(glock, 0, "G5/0.33 C6/0.33 E6/0.34 [C7 G6]/2", 100);
    line(brass, 1, "[C4 E4 G4 C5]/3!", 110);
    line(stabs, 1, "[E4 G4 C5 E5]/3!", 104);
    line(timpani, 0, "G2/0.33 G2/0.33 G2/0.34 C3/1!", 112);
    hit(drums, 1, kCrash, 118, 3);
    hit(drums, 1, kKick, 118);
    clip.tracks = {lead, brass, stabs, glock, timpani, drums};
    return render(s, clip);
}

// Two diminished chords sliding down a semitone: plainly not the answer.
Pcm wrong_sting(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 110;
    clip.length_seconds = 1.7;
    Track trombone = instrument(kTrombone, 1.0, 56);
    Track brass = instrument(kBrassSection, 0.8, 70);
    Track tuba = instrument(kTuba, 0.8);
    Track bass = instrument(kSynthBass, 0.5);
    Track timpani = instrument(kTimpani, 0.8);
    // All five parts share the rhythm of half a beat, then two, so the whole band slides from G to
    // F# at once.
    line(trombone, 0, "[G3 Db4 E4]/0.5! [F#3 C4 Eb4]/2!", 108);
    line(brass, 0, "[G3 Db4 E4 Bb4]/0.5! [F#3 C4 Eb4 A4]/2!", 100);
    line(tuba, 0, "G2/0.5! F#2/2!", 110);
    line(bass, 0, "G1/0.5 F#1/2", 100);
    line(timpani, 0, "G2/0.5 F#2/2", 116);
    clip.tracks = {trombone, brass, tuba, bass, timpani};
    return render(s, clip);
}

// An answer is chosen: a quick rising fifth on bells.
Pcm select_chime(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 120;
    clip.length_seconds = 0.6;
    Track glock = instrument(kGlockenspiel, 0.9, 64);
    Track vibes = instrument(kVibraphone, 0.8, 64);
    // The first note lasts 0.14 of a beat, 0.07 seconds, so it is heard as a grace note to the
    // fifth above. The vibraphone plays the same an octave lower.
    line(glock, 0, "E6/0.14 B6/0.9!", 100);
    line(vibes, 0, "E5/0.14 B5/0.9", 96);
    clip.tracks = {glock, vibes};
    return render(s, clip);
}

// A note is picked and the board flies off: a harp sweep landing on a
// celesta chord.
Pcm select_sweep(Studio& s) {
    Clip clip;
    clip.tempo_bpm = 120;
    clip.length_seconds = 0.85;
    Track harp = instrument(kHarp, 1.0, 60);
    Track celesta = instrument(kCelesta, 0.8, 70);
    line(harp, 0, "C5/0.09 E5/0.09 G5/0.09 C6/0.09 E6/0.09 G6/0.09 C7/1", 100, 1.6);
    // Six harp notes of 0.09 take 0.54 of a beat, so the chord arrives with the harp's top C7.
    // Changing the sweep's speed means changing this start too.
    line(celesta, 0.54, "[C6 E6 G6]/1", 96);
    clip.tracks = {harp, celesta};
    return render(s, clip);
}

}  // namespace

void add_music_recipes(std::vector<Recipe>& out) {
    out.push_back({"sSelect1", Level::rms, -20, true, false, 0.15, select_chime});
    out.push_back({"sSelect2", Level::rms, -20, true, false, 0.2, select_sweep});
    out.push_back({"sRight", Level::loudness, -16, true, false, 0.5, right_fanfare});
    out.push_back({"sWrong", Level::loudness, -16, true, false, 0.4, wrong_sting});
    // The only cue flagged as a loop: build() then skips the fades, which would leave a dip at the
    // join, and an OGG file gets loop tags. The fade time of 0 is therefore unused.
    out.push_back({"sSelectM", Level::loudness, -16, true, true, 0, choosing_loop});
    out.push_back({"mIntro", Level::loudness, -16, true, false, 0.3, intro});
    out.push_back({"mIntro2", Level::loudness, -16, true, false, 0.3, host_jingle});
}

}  // namespace zvsounds
