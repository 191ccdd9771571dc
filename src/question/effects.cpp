/*
 * Types text out and draws the shared titles, prompts, fade and disc. Only Typewriter keeps state:
 * start() sets a text and a typing position, advance() is called once a frame until reached(), and
 * complete() jumps to the end. The drawing functions keep nothing between calls, so the caller
 * animates them by changing phase, spread, alpha or sweep. Both title forms split the text into
 * UTF-8 characters and draw each one through draw_shadowed().
 */
#include "question/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/text.h"
#include "platform/world.h"

namespace zv {
namespace {

constexpr double kPi = 3.14159265358979323846;

// No key sound after these: a pause in typing reads as punctuation.
bool is_quiet(std::string_view shown) {
    if (shown.empty()) return false;
    // Looking at the last byte is enough: in UTF-8 the bytes of a longer character are never ASCII
    // values.
    const char c = shown.back();
    return c == ' ' || c == '.' || c == ',' || c == '"' || c == '!';
}

// Counts below 0 show nothing, so a negative start is a pause before typing: -5 gives n = -4, 0
// gives one character and 1.2 gives two.
std::string prefix(const std::string& text, double count) {
    const int n = 1 + int(std::floor(count));
    return n > 0 ? first_chars(text, n) : std::string();
}

// The characters of a text one by one, as UTF-8 pieces.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        // The first byte is taken whatever it is, so the loop always moves on; continuation bytes
        // (10xxxxxx) then join it. "ДА" is four bytes and gives two pieces.
        std::size_t j = i + 1;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

void Typewriter::start(std::string text, double start_value) {
    text_ = std::move(text);
    shown_.clear();
    count_ = start_value;
}

void Typewriter::advance(World& world, double limit) {
    // The last call before the limit still shows everything: with a limit of 5 it runs with count
    // between 4.67 and 5, which gives 5 characters.
    if (count_ >= limit) return;
    shown_ = prefix(text_, count_);
    count_ += kSpeed;
    // Compares with the next frame's prefix, so the key sounds one call before its character
    // appears. The quiet test looks at the character already shown, which silences the one after a
    // space or a comma.
    if (prefix(text_, count_) != shown_ && !is_quiet(shown_))
        world.audio().play(world.random().choose("sType1", "sType2"));
}

void Typewriter::complete(World& world, double limit) {
    shown_ = text_;
    // Never lowers the count, and makes reached() true for this limit.
    count_ = std::max(count_, limit);
    world.audio().play("sClick");
}

void draw_fade(Canvas& canvas, double alpha) {
    if (alpha > 0) canvas.rect(0, 0, 1280, 720, kBlack, alpha);
}

void draw_shadowed(Canvas& canvas, std::string_view font, std::string_view text, double x,
                   double y, double dx, double dy, TextStyle style) {
    const Color front = style.color;
    style.color = kBlack;
    canvas.text(font, text, x + dx, y + dy, style);
    style.color = front;
    canvas.text(font, text, x, y, style);
}

void draw_wavy_title(Canvas& canvas, const WavyTitle& look, std::string_view text, double x,
                     double y, double phase, double alpha) {
    const std::vector<std::string> chars = characters(text);
    const double L = double(chars.size());
    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    style.alpha = alpha;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const double i = double(k + 1);
        const double d = look.start_offset + i * look.pitch;
        // With a pitch of 58, no offset and three characters, the centres are x - 29, x + 29 and x
        // + 87: half a pitch right of centre, which start_offset can take back.
        const double cx = x + d - L * look.pitch / 2;
        // A growing phase moves the crests to the right. An empty text never gets here, so L is
        // not 0.
        const double cy = y + look.amplitude * std::sin(2 * kPi * i / L - phase);
        draw_shadowed(canvas, look.font, chars[k], cx, cy, look.shadow_dx, look.shadow_dy, style);
    }
}

void draw_spreading_title(Canvas& canvas, std::string_view font, std::string_view text, double x,
                          double y, double step, double spread, double amplitude, double phase,
                          double shadow_dx, double shadow_dy) {
    const std::vector<std::string> chars = characters(text);
    const double L = double(chars.size());
    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const double i = double(k + 1);
        // Spread scales only the x distance: at 0 all characters share one x but keep their
        // heights on the wave.
        draw_shadowed(canvas, font, chars[k], x + i * step * spread,
                      y + amplitude * std::sin(2 * kPi * i / L - phase), shadow_dx, shadow_dy, style);
    }
}

void draw_next_prompt(Canvas& canvas, double dx, std::string_view font, double alpha) {
    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    style.alpha = alpha;
    draw_shadowed(canvas, font, "ДАЛЕЕ>", 1095 + dx, 669, 5, 5, style);
}

void draw_answer_prompt(Canvas& canvas, double dx) {
    TextStyle style;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    draw_shadowed(canvas, "font_answer", "ОТВЕТИТЬ>", 1027 + dx, 672, 5, 5, style);
}

void draw_countdown_disc(Canvas& canvas, double cx, double cy, double radius, double sweep) {
    const double a = std::min(sweep, 360.0);
    std::vector<Point> fan;
    fan.reserve(26);
    fan.push_back({cx, cy});
    // 24 slices need 25 rim points, 26 with the centre. A sweep of 90 makes slices of 3.75 degrees
    // and ends straight above the centre, as y grows downwards.
    for (int k = 0; k <= 24; ++k) {
        const double t = a * k / 24 * kPi / 180;
        fan.push_back({cx + radius * std::cos(t), cy - radius * std::sin(t)});
    }
    canvas.triangle_fan(fan, kWhite, 0.5);
}

std::string whole(double value) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Going through an integer also
    // prints -0.4 as 0, without a minus.
    const long long v = std::llround(value);
    return std::to_string(v);
}

}  // namespace zv
