// A compact text notation for the musical cues, so that a recipe reads like
// a lead sheet instead of a list of numbers.
//
//   "C5/1 E5/0.5 r/0.5 [C4 E4 G4]/2!  36/0.25'"
//
// Each token is a pitch (letter, optional # or b, octave; C4 = 60), a MIDI
// key number (for drums), a chord in brackets or r for a rest, then / and a
// length in beats. A trailing ! accents the note, a trailing ' plays it short;
// | marks a bar line and is skipped.
#pragma once

#include "clip.h"

#include <string_view>

namespace zvsounds {

// Key number of a pitch name such as "C4", "F#3" or "Bb5". Throws
// std::invalid_argument naming the text when it is not a pitch.
int key(std::string_view name);

// Appends the notes of `text` to the track from beat `start` and returns the
// beat after the last token. Throws std::invalid_argument on a bad token.
double line(zvtools::Track& track, double start, std::string_view text, int velocity = 96,
            double gate = 0.92);

}  // namespace zvsounds
