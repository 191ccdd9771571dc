// The visual idioms many screens share: typed-out text, the black fade,
// titles riding a wave, text with a drop shadow, the two prompts and the
// countdown disc. Objects hold what state they need; these only act on it.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace zv {

class World;

// Text typed out at 0.33 characters a frame with a key sound for most
// characters. The user gives the limit (usually the text's length) and
// decides what a press does.
class Typewriter {
public:
    static constexpr double kSpeed = 0.33;

    // Starts a new text (or page) at a typing position such as -5 or -1.
    void start(std::string text, double start_value);
    // One frame of typing; plays sType1 or sType2 as the text grows.
    void advance(World& world, double limit);
    // The count has reached the limit: the user marks the text done.
    bool reached(double limit) const { return count_ >= limit; }
    // Shows the whole text at once, counts it as reached and plays sClick.
    void complete(World& world, double limit);

    const std::string& text() const { return text_; }
    const std::string& shown() const { return shown_; }
    double count() const { return count_; }

private:
    std::string text_, shown_;
    double count_ = 0;
};

// A black rectangle over the whole surface at the given opacity, if above 0.
void draw_fade(Canvas& canvas, double alpha);

// Text drawn first in black, moved by (dx, dy), then in white (or `color`).
void draw_shadowed(Canvas& canvas, std::string_view font, std::string_view text, double x,
                   double y, double dx, double dy, TextStyle style = {});

// A title whose characters ride one sine wave along the text: character i
// of L (from 1) is centred on x = X + d0 + i*pitch - L*pitch/2,
// y = Y + A*sin(2*pi*i/L - phase), black at the shadow offset, then white.
struct WavyTitle {
    std::string_view font;
    double pitch = 58, start_offset = 0, amplitude = 8;
    double shadow_dx = 6, shadow_dy = 4;
};
void draw_wavy_title(Canvas& canvas, const WavyTitle& look, std::string_view text, double x,
                     double y, double phase, double alpha = 1);

// The spreading form: character i sits at x = X + i*step*spread, so that the
// title unfolds from X as spread grows from 0 to 1.
void draw_spreading_title(Canvas& canvas, std::string_view font, std::string_view text, double x,
                          double y, double step, double spread, double amplitude, double phase,
                          double shadow_dx, double shadow_dy);

// "ДАЛЕЕ>" at (1095, 669) and "ОТВЕТИТЬ>" at (1027, 672), shadowed 5 and 5,
// centred; dx moves them with a sliding screen.
void draw_next_prompt(Canvas& canvas, double dx = 0, std::string_view font = "font_big",
                      double alpha = 1);
void draw_answer_prompt(Canvas& canvas, double dx = 0);

// A white disc at half opacity as a fan of 24 triangles from the centre,
// swept counterclockwise from the positive x axis through `sweep` degrees
// (360 or more: the whole disc).
void draw_countdown_disc(Canvas& canvas, double cx, double cy, double radius, double sweep);

// Whole numbers as the game prints them: no decimals, a minus when negative.
std::string whole(double value);

}  // namespace zv
