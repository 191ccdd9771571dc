/*
 * Turns tunes in ABC notation into melodies whose notes and chords are timed in quarter-note
 * beats. The text is cut into tunes, and each goes through a Parser of its own, so a mistake costs
 * one tune and leaves the others intact. Header fields set key, metre and unit length; body lines
 * then become a flat list of notes, rests, chord symbols and bar lines. Only when the last line is
 * read are the repeats played out and start times given. Accidentals, broken rhythms and tuplets
 * are carried as state from one symbol to the next, so the text must be read strictly in order.
 */
#include "abc.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace zvcat {

// Gives pitch classes 0..11 with the root first. G7 has root 7 and yields 7, 11, 2 and 5.
std::vector<int> chord_tones(const Chord& chord) {
    const int third = chord.quality == ChordQuality::major ? 4 : 3;
    const int fifth = chord.quality == ChordQuality::diminished ? 6 : 7;
    std::vector<int> tones{chord.root, (chord.root + third) % 12, (chord.root + fifth) % 12};
    // Ten semitones above the root whatever the quality, so Am7 adds (9 + 10) % 12 = 7, a G.
    if (chord.seventh) tones.push_back((chord.root + 10) % 12);
    return tones;
}

namespace {

// Semitones above C, but indexed from A, which is why the values drop from 11 to 0 between B and
// C.
constexpr int letter_pc[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

// Gives 0..6 for A..G in either case. Callers check the letter first, as other characters would
// index outside the tables.
int letter_index(char c) { return std::toupper(static_cast<unsigned char>(c)) - 'A'; }

// The casts to unsigned char matter: isspace is undefined for negative values, which bytes of
// UTF-8 text can be. A string of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Key signature: the alteration of each letter A..G, plus tonic and mode.
struct Key {
    // In semitones and indexed like letter_pc: 1 is a sharp, -1 a flat.
    int alter[7] = {0, 0, 0, 0, 0, 0, 0};
    int tonic = 0;
    bool minor = false;
};

// Finds the major key with the same signature and spells out its scale. For "Em" the tonic is 4
// and the offset 9, so the major tonic is (4 - 9 + 12) % 12 = 7, G. Its seventh degree falls on
// the letter F and must sound 6 where F is 5, so F gets +1. An unknown mode gives nullopt.
std::optional<Key> parse_key(const std::string& field) {
    std::string s = trim(field);
    // No key means C major without alterations, and it is not an error.
    if (s.empty() || s == "none") return Key{};
    if (!std::strchr("ABCDEFGabcdefg", s[0])) return std::nullopt;
    int tonic_letter = letter_index(s[0]);
    int tonic = letter_pc[tonic_letter];
    std::size_t i = 1;
    if (i < s.size() && s[i] == '#') { tonic += 1; ++i; }
    else if (i < s.size() && s[i] == 'b') { tonic -= 1; ++i; }
    // Brings the edges back into 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    tonic = (tonic + 12) % 12;
    std::string mode = lower(trim(s.substr(i)));
    // Only the first word names the mode; later words (clef=...) are ignored.
    if (auto sp = mode.find(' '); sp != std::string::npos) mode = mode.substr(0, sp);
    int mode_offset = 0;  // semitones from the mode's tonic down to its relative major
    bool minor = false;
    // Modes match by their first three letters, so "min" and "minor" are equal. A lone "m" is
    // compared whole, since as a prefix it would swallow "mix".
    if (mode.empty() || mode.rfind("maj", 0) == 0 || mode.rfind("ion", 0) == 0) mode_offset = 0;
    else if (mode == "m" || mode.rfind("min", 0) == 0 || mode.rfind("aeo", 0) == 0) { mode_offset = 9; minor = true; }
    else if (mode.rfind("mix", 0) == 0) mode_offset = 7;
    else if (mode.rfind("dor", 0) == 0) { mode_offset = 2; minor = true; }
    else if (mode.rfind("phr", 0) == 0) { mode_offset = 4; minor = true; }
    else if (mode.rfind("lyd", 0) == 0) mode_offset = 5;
    else if (mode.rfind("loc", 0) == 0) { mode_offset = 11; minor = true; }
    else return std::nullopt;
    const int major_tonic = (tonic - mode_offset + 12) % 12;
    // Major scale on major_tonic; each letter gets the alteration that puts it in the scale.
    static const int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    // The letter of the relative major's tonic: walk letters from the mode's tonic letter.
    static const int mode_degree[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    // Turns the offset in semitones into a number of letters: 9 semitones are 5 letters. The -1
    // entries are offsets that no mode above produces.
    const int degree = mode_degree[mode_offset];
    // % keeps the sign in C++, so the second step is needed: for Em, 4 - 5 = -1 becomes 6, the
    // letter G.
    const int major_letter = ((tonic_letter - degree) % 7 + 7) % 7;
    Key key;
    key.tonic = tonic;
    key.minor = minor;
    for (int d = 0; d < 7; ++d) {
        const int letter = (major_letter + d) % 7;
        int want = (major_tonic + steps[d]) % 12;
        // Takes the shorter way round the octave. In F major the letter B must sound 10 instead of
        // 11: the difference comes out as 11 and folds to -1, a flat.
        int diff = (want - letter_pc[letter] + 12) % 12;
        if (diff > 6) diff -= 12;
        key.alter[letter] = diff;
    }
    return key;
}

// "3/4", "C", "C|" -> beats in quarters and felt pulses.
bool parse_meter(const std::string& field, Melody& m) {
    std::string s = trim(field);
    if (s == "C") s = "4/4";
    if (s == "C|") s = "2/2";
    int num = 0, den = 0;
    if (std::sscanf(s.c_str(), "%d/%d", &num, &den) != 2 || num <= 0 || den <= 0) return false;
    // 6/8 gives 6 * 4 / 8 = 3 quarters. A field without two positive numbers is refused and leaves
    // m as it was.
    m.beats_per_bar = num * 4.0 / den;
    // Eighths in threes are felt in groups: 6/8 has 2 pulses and 9/8 has 3, while 3/4 keeps its 3.
    if (den == 8 && num % 3 == 0) m.beat_groups = num / 3;
    else m.beat_groups = num;
    return true;
}

// The result is a share of a whole note, so "1/8" gives 0.125. value is not touched on failure.
bool parse_fraction(const std::string& field, double& value) {
    int num = 0, den = 0;
    if (std::sscanf(trim(field).c_str(), "%d/%d", &num, &den) != 2 || num <= 0 || den <= 0) return false;
    value = double(num) / den;
    return true;
}

// "1/4=120", "3/8=60" or a bare "120" (quarter notes).
bool parse_tempo(const std::string& field, double& bpm) {
    std::string s = trim(field);
    int num = 0, den = 0, rate = 0;
    if (std::sscanf(s.c_str(), "%d/%d=%d", &num, &den, &rate) == 3 && num > 0 && den > 0 && rate > 0) {
        // Converts to quarter notes a minute: "3/8=60" is 60 * 1.5 = 90.
        bpm = rate * (num * 4.0 / den);
        return true;
    }
    if (std::sscanf(s.c_str(), "%d", &rate) == 1 && rate > 0) {
        bpm = rate;
        return true;
    }
    return false;
}

// A chord symbol such as "Am", "F#m7", "Bb", "Edim", "G7".
std::optional<Chord> parse_chord_symbol(const std::string& s) {
    // The root must be a capital letter. What follows it is only searched for the marks below, so
    // a bass note after a slash is ignored.
    if (s.empty() || !std::strchr("ABCDEFG", s[0])) return std::nullopt;
    Chord c;
    c.root = letter_pc[letter_index(s[0])];
    std::size_t i = 1;
    // A flat adds 11 rather than taking 1 away, so the sum stays positive for the modulo: Bb is 11
    // + 11 = 22, which gives 10.
    if (i < s.size() && s[i] == '#') { c.root += 1; ++i; }
    else if (i < s.size() && s[i] == 'b') { c.root += 11; ++i; }
    c.root %= 12;
    std::string rest = s.substr(i);
    // "maj" also begins with m and must not be taken for minor.
    if (rest.rfind("dim", 0) == 0) c.quality = ChordQuality::diminished;
    else if (!rest.empty() && rest[0] == 'm' && rest.rfind("maj", 0) != 0) c.quality = ChordQuality::minor;
    c.seventh = rest.find('7') != std::string::npos;
    return c;
}

enum class ItemKind { note, rest, bar, chord_symbol };

// One symbol of the tune in written order; kind decides which fields count. Lengths are final when
// the item is added, except that a broken rhythm can still change the last note.
struct Item {
    ItemKind kind = ItemKind::note;
    double length = 0;     // beats (notes, rests)
    int key = 0;           // notes
    bool tie = false;      // tied to the next note
    Chord chord;           // chord symbols
    // Bar lines:
    bool repeat_start = false;
    bool repeat_end = false;
    // 0 when the bar line carries no ending number.
    int ending = 0;        // first or second ending begins after this bar line
    bool section_end = false;  // || or |]
};

// Serves a single tune: items, key and pending rhythm pile up in the members and are not reset, so
// a second tune needs a new Parser.
class Parser {
public:
    Parser(std::string source, int first_line) : source_(std::move(source)), line_(first_line) {}

    // Parses one tune's lines (from X: up to the blank line or next X:).
    bool parse(const std::vector<std::pair<int, std::string>>& lines, AbcTune& tune) {
        // The tune is filled in as parsing goes on, so after a failure it is half complete and the
        // caller must drop it.
        Melody& m = tune.melody;
        bool in_body = false;
        bool unit_given = false;
        for (const auto& [line_no, raw] : lines) {
            line_ = line_no;
            std::string text = raw;
            if (auto pct = text.find('%'); pct != std::string::npos) text = text.substr(0, pct);
            // Tested before in_body, so fields between the lines of music work too and change key,
            // metre or unit from there on.
            if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
                const char field = text[0];
                const std::string value = trim(text.substr(2));
                if (!header_field(field, value, m, unit_given)) return false;
                if (field == 'K') {
                    // Waits for K: because the default depends on the metre: 2/4 lasts 0.5 of a
                    // whole note and gets 1/16, while 6/8 lasts 0.75 and gets 1/8.
                    if (!unit_given) unit_ = (m.beats_per_bar / 4.0 < 0.75) ? 1.0 / 16 : 1.0 / 8;
                    in_body = true;
                }
                continue;
            }
            if (!in_body) {
                if (!trim(text).empty()) return fail("music before the K: field");
                continue;
            }
            if (!body_line(text, m)) return false;
        }
        if (!in_body) return fail("tune has no K: field");
        // Errors found from here on carry the number of the tune's last line, as line_ no longer
        // moves.
        return finish(m);
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that callers can record the error and leave in one statement.
    bool fail(const std::string& message) {
        error_ = source_ + ":" + std::to_string(line_) + ": " + message;
        return false;
    }

    // Serves whole-line fields and inline ones such as [K:G]. The first title is kept, whereas a
    // later composer or style replaces the earlier one.
    bool header_field(char field, const std::string& value, Melody& m, bool& unit_given) {
        switch (field) {
            case 'T': if (m.title.empty()) m.title = value; return true;
            case 'C': m.composer = value; return true;
            case 'R': m.style_hint = value; return true;
            case 'M': if (!parse_meter(value, m)) return fail("bad metre \"" + value + "\""); return true;
            case 'L': if (!parse_fraction(value, unit_)) return fail("bad unit length \"" + value + "\"");
                      unit_given = true; return true;
            case 'Q': if (!parse_tempo(value, m.tempo_bpm)) return fail("bad tempo \"" + value + "\""); return true;
            case 'K': {
                auto key = parse_key(value);
                if (!key) return fail("bad key \"" + value + "\"");
                key_ = *key;
                // The first key names the tune's tonic and mode; later ones change only the
                // accidentals of the notes that follow.
                if (!key_seen_) { m.tonic = key->tonic; m.minor = key->minor; key_seen_ = true; }
                return true;
            }
            default: return true;  // X, R, N, Z, S, O, and others carry nothing we play
        }
    }

    // Reads a length multiplier after a note: "2", "3/2", "/2", "/", "//".
    double read_length(const std::string& s, std::size_t& i) {
        // Without digits the multiplier is 1. "3/2" gives 1.5, "/" gives 0.5 and "//" gives 0.25.
        // i ends up on the first character that is not part of the length.
        int num = 1, den = 1;
        if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num = num * 10 + (s[i++] - '0');
        }
        while (i < s.size() && s[i] == '/') {
            ++i;
            if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                int d = 0;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) d = d * 10 + (s[i++] - '0');
                // A divisor of zero is ignored, which keeps the division below defined.
                den *= d > 0 ? d : 1;
            } else {
                den *= 2;
            }
        }
        return double(num) / den;
    }

    // Reads one pitch (accidentals, letter, octave marks) at s[i]; -1 if none.
    int read_pitch(const std::string& s, std::size_t& i) {
        int accidental = 0;
        bool explicit_accidental = false;
        while (i < s.size() && (s[i] == '^' || s[i] == '_' || s[i] == '=')) {
            if (s[i] == '^') accidental += 1;
            else if (s[i] == '_') accidental -= 1;
            // "=" adds nothing but still counts as explicit, and so cancels the key signature and
            // an earlier accidental in the bar.
            explicit_accidental = true;
            ++i;
        }
        if (i >= s.size() || !std::strchr("ABCDEFGabcdefg", s[i])) return -1;
        const char c = s[i++];
        const int letter = letter_index(c);
        int octave = std::islower(static_cast<unsigned char>(c)) ? 5 : 4;  // C = 60, c = 72
        while (i < s.size() && (s[i] == '\'' || s[i] == ',')) octave += s[i++] == '\'' ? 1 : -1;
        // Joins letter and octave, so an accidental holds for its own octave only: ^f leaves a
        // later F alone.
        const int slot = letter * 16 + octave;
        int alter;
        if (explicit_accidental) {
            alter = accidental;
            // Remembered for the same note until bar_line clears the map; it outranks the key
            // signature.
            bar_accidentals_[slot] = alter;
        } else if (auto it = bar_accidentals_.find(slot); it != bar_accidentals_.end()) {
            alter = it->second;
        } else {
            alter = key_.alter[letter];
        }
        // C-based octave: letters A and B belong to the octave of the C below them.
        const int pc = letter_pc[letter];
        // Gives a MIDI key: C is (4 + 1) * 12 = 60, and "B," drops to octave 3 and gives 48 + 11 =
        // 59.
        return (octave + 1) * 12 + pc + alter;
    }

    // Looks at one character and hands over to the matching branch, which moves i past what it
    // read. The order of the branches matters: "[" can open an inline field, a bar line or a
    // chord, and the chord is what remains when the first two don't match.
    bool body_line(const std::string& s, Melody& m) {
        std::size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '`' || c == '\\') { ++i; continue; }
            if (c == '"') {
                const auto end = s.find('"', i + 1);
                if (end == std::string::npos) return fail("unclosed quote");
                const std::string text = s.substr(i + 1, end - i - 1);
                i = end + 1;
                if (!text.empty() && std::strchr("^_<>@", text[0])) continue;  // annotation
                auto chord = parse_chord_symbol(text);
                if (!chord) return fail("bad chord symbol \"" + text + "\"");
                Item it;
                it.kind = ItemKind::chord_symbol;
                // Takes no time of its own; finish gives the chord its start and length.
                it.chord = *chord;
                items_.push_back(it);
                continue;
            }
            if (c == '!' || c == '+') {
                // Looks for the same character that opened the decoration. The name in between has
                // no effect on the melody.
                const auto end = s.find(c, i + 1);
                if (end == std::string::npos) return fail(std::string("unclosed decoration ") + c);
                i = end + 1;
                continue;
            }
            if (c == '{') {
                // Grace notes are dropped whole and take no time from the notes around them.
                const auto end = s.find('}', i + 1);
                if (end == std::string::npos) return fail("unclosed grace notes");
                i = end + 1;
                continue;
            }
            if (std::strchr("~.HLMOPSTuv", c)) { ++i; continue; }
            if (c == '[' && i + 2 < s.size() && std::isalpha(static_cast<unsigned char>(s[i + 1])) && s[i + 2] == ':') {
                const auto end = s.find(']', i);
                if (end == std::string::npos) return fail("unclosed inline field");
                // header_field wants a flag, but its result isn't used here; an inline L: still
                // changes unit_.
                bool unit_given = true;
                if (!header_field(s[i + 1], trim(s.substr(i + 3, end - i - 3)), m, unit_given)) return false;
                i = end + 1;
                continue;
            }
            if (c == '|' || c == ':' || (c == '[' && i + 1 < s.size() && (s[i + 1] == '|' || std::isdigit(static_cast<unsigned char>(s[i + 1]))))) {
                if (!bar_line(s, i)) return false;
                continue;
            }
            if (c == '(') {
                ++i;
                int p = 0;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) p = p * 10 + (s[i++] - '0');
                if (p < 2 || p > 9) return fail("unsupported tuplet");
                // p notes are played in the time of q: "(3" scales by 2/3 and "(2" by 3/2.
                // next_length counts them off, and rests count too.
                const int q = (p == 2 || p == 4 || p == 8) ? 3 : 2;
                tuplet_left_ = p;
                tuplet_factor_ = double(q) / p;
                continue;
            }
            if (c == '>' || c == '<') {
                int n = 0;
                while (i < s.size() && s[i] == c) { ++n; ++i; }
                // Also true right after a rest. A bar line doesn't reset last_note_, so the rhythm
                // may reach across one.
                if (last_note_ < 0) return fail("broken rhythm without a note before it");
                const double shift = 1.0 - std::pow(0.5, n);  // > 0.5, >> 0.75
                Item& prev = items_[std::size_t(last_note_)];
                const double base = prev.length;
                // What one note gains the other loses. With two notes of 0.5, ">" makes the first
                // 0.75 and leaves a factor of 0.5 for the next, which becomes 0.25.
                prev.length = base * (c == '>' ? 1 + shift : 1 - shift);
                broken_next_ = c == '>' ? 1 - shift : 1 + shift;
                continue;
            }
            if (c == '-') {
                // Just marks the note; finish joins it to the next. A tie with no note before it
                // is ignored.
                if (last_note_ >= 0) items_[std::size_t(last_note_)].tie = true;
                ++i;
                continue;
            }
            if (c == '[') {  // chord: the highest note is the melody
                ++i;
                // Stays -1 for an empty chord, which then fails the range check in finish.
                int top = -1;
                double len = 1;
                while (i < s.size() && s[i] != ']') {
                    int key = read_pitch(s, i);
                    if (key < 0) return fail("bad note in chord");
                    len = read_length(s, i);
                    if (key > top) top = key;
                }
                if (i >= s.size()) return fail("unclosed chord");
                ++i;
                // A length after the bracket multiplies that of the last note inside: [CE]2 and
                // [C2E2] both last 2 units.
                len *= read_length(s, i);
                add_note(top, len);
                continue;
            }
            if (c == 'z' || c == 'x') {
                ++i;
                const double len = read_length(s, i);
                add_rest(len);
                continue;
            }
            if (std::strchr("^_=ABCDEFGabcdefg", c)) {
                // Must run before read_length, which starts where the pitch ended.
                const int key = read_pitch(s, i);
                if (key < 0) return fail("bad note");
                add_note(key, read_length(s, i));
                continue;
            }
            return fail(std::string("unexpected character '") + c + "'");
        }
        return true;
    }

    // Collects a run of bar characters and looks for patterns in it: ":|2" ends a repeat and opens
    // the second ending, while "::" ends one repeat and starts another.
    bool bar_line(const std::string& s, std::size_t& i) {
        Item bar;
        bar.kind = ItemKind::bar;
        std::string token;
        while (i < s.size() && (s[i] == '|' || s[i] == ':' || s[i] == '[' || s[i] == ']')) {
            // "[" only belongs to the bar line before "|" or an ending number.
            if (s[i] == '[' && !(i + 1 < s.size() && (s[i + 1] == '|' || std::isdigit(static_cast<unsigned char>(s[i + 1]))))) break;
            token += s[i++];
        }
        if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Only the first digit counts; the rest of a list such as "1,3" is skipped.
            bar.ending = s[i++] - '0';
            while (i < s.size() && (s[i] == ',' || s[i] == '-' || std::isdigit(static_cast<unsigned char>(s[i])))) ++i;
        }
        if (token.find("|:") != std::string::npos || token.find("::") != std::string::npos || (token.size() >= 2 && token.substr(token.size() - 2) == "|:"))
            bar.repeat_start = true;
        if (token.find(":|") != std::string::npos || token.find("::") != std::string::npos) bar.repeat_end = true;
        if (token.find("||") != std::string::npos || token.find("|]") != std::string::npos) bar.section_end = true;
        items_.push_back(bar);
        // Accidentals last until the bar line; after it the key signature applies again.
        bar_accidentals_.clear();
        return true;
    }

    // Gives quarter-note beats: a multiplier of 2 with a unit of 1/8 is 2 * 0.125 * 4 = 1. It uses
    // up the pending broken rhythm and one tuplet place, so it must run exactly once for each note
    // or rest.
    double next_length(double multiplier) {
        double len = multiplier * unit_ * 4.0;
        if (broken_next_ != 0) { len *= broken_next_; broken_next_ = 0; }
        if (tuplet_left_ > 0) { len *= tuplet_factor_; --tuplet_left_; }
        return len;
    }

    void add_note(int key, double multiplier) {
        Item it;
        it.kind = ItemKind::note;
        it.key = key;
        it.length = next_length(multiplier);
        items_.push_back(it);
        // An index rather than a pointer, as items_ may move when it grows.
        last_note_ = int(items_.size()) - 1;
    }

    void add_rest(double multiplier) {
        Item it;
        it.kind = ItemKind::rest;
        it.length = next_length(multiplier);
        items_.push_back(it);
        // A rest cannot be lengthened by a broken rhythm or tied, so there is no last note after
        // it.
        last_note_ = -1;
    }

    // Plays the items through their repeats into notes and chords.
    bool finish(Melody& m) {
        // Pointers into items_ stay valid because nothing is added to it from here on. Notes A, B,
        // C written as "|: A |1 B :|2 C |]" are played as A B A C.
        std::vector<const Item*> played;
        // Starting at 0 lets a tune leave out the opening "|:" and repeat from its beginning.
        std::size_t repeat_from = 0;
        int pass = 1;
        bool skipping = false;
        int guard = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Counts steps across the jumps back, so repeats that loop for ever end in an error.
            if (++guard > 100000) return fail("repeats do not end");
            const Item& it = items_[i];
            if (it.kind == ItemKind::bar) {
                // While a passage is left out, bar lines are still read, since one of them ends
                // the skipping: a repeat end, the ending for this pass, a section end or a new
                // repeat.
                if (skipping) {
                    if (it.repeat_end) { skipping = false; continue; }  // the end of the skipped first ending
                    if (it.ending != 0 && it.ending == pass) skipping = false;
                    else if (it.section_end || it.repeat_start) skipping = false;
                    if (!skipping && it.repeat_start) { repeat_from = i + 1; pass = 1; }
                    continue;
                }
                if (it.repeat_end) {
                    // The first time through, jump back. The second time, go on and let the next
                    // section start here, so that it may end in ":|" without an opening "|:".
                    if (pass == 1) {
                        pass = 2;
                        i = repeat_from - 1;  // wraps for 0; the loop's ++i lands on repeat_from
                        continue;
                    }
                    pass = 1;
                    repeat_from = i + 1;
                    continue;
                }
                if (it.repeat_start) { repeat_from = i + 1; pass = 1; }
                if (it.ending != 0 && it.ending != pass) skipping = true;
                continue;
            }
            if (!skipping) played.push_back(&it);
        }

        double t = 0;
        m.pickup = 0;
        for (std::size_t k = 0; k < played.size(); ++k) {
            const Item& it = *played[k];
            if (it.kind == ItemKind::chord_symbol) {
                // A chord lasts until the next symbol: one at beat 0 followed by one at beat 3
                // gets a length of 3.
                if (!m.chords.empty() && m.chords.back().length == 0) m.chords.back().length = t - m.chords.back().start;
                Chord c = it.chord;
                c.start = t;
                m.chords.push_back(c);
                continue;
            }
            if (it.kind == ItemKind::note) {
                // Joins tied notes of one pitch, so two tied quarters become one note of 2 beats.
                // Bar lines are not in played, so ties cross them. A different pitch starts a new
                // note in spite of the tie.
                if (!m.notes.empty() && tie_open_ && m.notes.back().key == it.key) {
                    m.notes.back().length += it.length;
                } else {
                    m.notes.push_back({t, it.length, it.key});
                }
                tie_open_ = it.tie;
            } else {
                tie_open_ = false;
            }
            t += it.length;
        }
        // The pickup is whatever comes before the first bar line when it is short of a bar.
        {
            // Counts the written items, not the played ones. One quarter before the first bar line
            // in 3/4 gives a pickup of 1, while a tune that opens with a bar line has none. The
            // 1e-9 absorbs rounding in sums of triplets.
            double before = 0;
            bool found_bar = false;
            for (const Item& it : items_) {
                if (it.kind == ItemKind::bar) { found_bar = true; break; }
                if (it.kind == ItemKind::note || it.kind == ItemKind::rest) before += it.length;
            }
            if (found_bar && before > 1e-9 && before < m.beats_per_bar - 1e-9) m.pickup = before;
        }
        // No symbol follows the last chord, so it lasts to the end of the tune.
        if (!m.chords.empty() && m.chords.back().length == 0) m.chords.back().length = t - m.chords.back().start;
        m.length_beats = t;
        // A tune of nothing but rests is refused here.
        if (m.notes.empty()) return fail("tune has no notes");
        for (const auto& n : m.notes)
            if (n.key < 21 || n.key > 108) return fail("note out of the piano's range");
        return true;
    }

    std::string source_;
    int line_ = 0;
    std::string error_;
    // A share of a whole note; next_length turns it into beats.
    double unit_ = 1.0 / 8;
    Key key_;
    bool key_seen_ = false;
    std::map<int, int> bar_accidentals_;
    std::vector<Item> items_;
    // Index into items_, or -1 when there is no note that a tie or broken rhythm could change.
    int last_note_ = -1;
    // Factor for the next note or rest; 0 means none is waiting.
    double broken_next_ = 0;
    int tuplet_left_ = 0;
    double tuplet_factor_ = 1;
    bool tie_open_ = false;
};

}  // namespace

// A tune runs from an X: line to the next blank line or X:. Good tunes and errors go into separate
// lists, each in the order of the text.
AbcResult parse_abc(const std::string& text, const std::string& source_name) {
    AbcResult result;
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    std::vector<std::pair<int, std::string>> current;
    int current_x = 0, current_line = 0;
    // Runs at a new X:, at a blank line and at the end of the text. With nothing gathered it does
    // nothing, so several blank lines in a row are harmless.
    auto flush = [&]() {
        if (current.empty()) return;
        Parser parser(source_name, current_line);
        AbcTune tune;
        tune.number = current_x;
        tune.line = current_line;
        if (parser.parse(current, tune)) result.tunes.push_back(std::move(tune));
        else result.errors.push_back(parser.error());
        current.clear();
    };
    while (std::getline(in, line)) {
        ++line_no;
        // getline leaves the carriage return of files with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("X:", 0) == 0) {
            flush();
            // Gives 0 when no number follows.
            current_x = std::atoi(line.c_str() + 2);
            current_line = line_no;
            // Keeping the X: line makes current non-empty, which is how the lines below know that
            // a tune is open.
            current.emplace_back(line_no, line);
            continue;
        }
        if (trim(line).empty()) { flush(); continue; }
        if (current.empty()) continue;  // file header and free text between tunes
        current.emplace_back(line_no, line);
    }
    // The last tune may end without a blank line after it.
    flush();
    return result;
}

// An unreadable file comes back as one error and no tunes, so callers handle it just like a faulty
// tune.
AbcResult parse_abc_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AbcResult r;
        r.errors.push_back(path + ": cannot be read");
        return r;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse_abc(ss.str(), path);
}

}  // namespace zvcat
