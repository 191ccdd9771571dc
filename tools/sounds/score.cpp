/*
 * Turns a line of score text into timed notes on a track. The text is cut into tokens, then each
 * is read from its end inwards: marks, length, and last the pitch, chord or rest. A running beat
 * places the notes and is returned, so a caller can pass it as the start of the next phrase.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvsounds {
namespace {

constexpr int kAccent = 22;
constexpr double kShortGate = 0.45;

[[noreturn]] void bad(std::string_view what, std::string_view text) {
    throw std::invalid_argument(std::string(what) + " in '" + std::string(text) + "'");
}

double number(std::string_view s, std::string_view token) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Negated so that NaN, which from_chars can parse, is refused along with zero and negative
    // lengths; the end check refuses leftovers such as 1x.
    if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) bad("bad length", token);
    return v;
}

int pitch_or_number(std::string_view s, std::string_view token) {
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 127)
            bad("bad key number", token);
        return v;
    }
    // key() quotes only the name it was given, so its error is replaced by one quoting the token
    // around it.
    try {
        return key(s);
    } catch (const std::invalid_argument&) {
        bad("bad pitch", token);
    }
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        const size_t begin = i;
        bool in_chord = false;
        while (i < text.size() && (in_chord || !std::isspace(static_cast<unsigned char>(text[i])))) {
            // Spaces inside brackets do not split, so [C4 E4 G4]/2! stays one token.
            if (text[i] == '[') in_chord = true;
            if (text[i] == ']') in_chord = false;
            ++i;
        }
        if (in_chord) bad("unclosed chord", text.substr(begin));
        out.push_back(text.substr(begin, i - begin));
    }
    return out;
}

}  // namespace

int key(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) bad("not a pitch", name);
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') bad("not a pitch", name);
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size()) bad("not a pitch", name);
    // Bb5 gives (5 + 1) * 12 + 10 = 82; an accidental may cross the octave, so Cb4 is 59.
    const int k = (octave + 1) * 12 + semitone;
    if (k < 0 || k > 127) bad("pitch out of range", name);
    return k;
}

double line(zvtools::Track& track, double start, std::string_view text, int velocity, double gate) {
    double beat = start;
    for (std::string_view token : tokens(text)) {
        if (token == "|") continue;  // bar line, for the reader only
        std::string_view body = token;
        int vel = velocity;
        double note_gate = gate;
        // Marks may come in either order and repeat: each ! adds kAccent, so 96 becomes 118 and
        // then stops at 127, while ' replaces the caller's gate.
        while (!body.empty() && (body.back() == '!' || body.back() == '\'')) {
            if (body.back() == '!') vel = std::min(127, vel + kAccent);
            else note_gate = kShortGate;
            body.remove_suffix(1);
        }
        const size_t slash = body.rfind('/');
        if (slash == std::string_view::npos) bad("missing /length", token);
        const double length = number(body.substr(slash + 1), token);
        std::string_view what = body.substr(0, slash);

        std::vector<int> keys;
        if (what == "r") {
        } else if (!what.empty() && what.front() == '[') {
            if (what.back() != ']') bad("bad chord", token);
            for (std::string_view k : tokens(what.substr(1, what.size() - 2)))
                keys.push_back(pitch_or_number(k, token));
            if (keys.empty()) bad("empty chord", token);
        } else {
            keys.push_back(pitch_or_number(what, token));
        }
        // The gate shortens only the sound: length 2 at gate 0.92 sounds for 1.84 beats, yet the
        // next token starts 2 beats later. A rest has no keys and just moves the beat.
        for (int k : keys) track.notes.push_back({beat, length * note_gate, k, vel});
        beat += length;
    }
    return beat;
}

}  // namespace zvsounds
