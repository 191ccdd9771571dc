// Drawing on the 1280 x 720 design surface. Angles are degrees counterclockwise,
// y grows downward. Implementations: the SDL renderer and the headless recorder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct Color {
    unsigned char r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};

enum class Blend { normal, additive };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct SpriteStyle {
    double xscale = 1, yscale = 1;  // a negative scale mirrors
    double angle = 0;               // about the sprite's origin
    double alpha = 1;               // values above 1 draw as 1
    Color tint = kWhite;
    Blend blend = Blend::normal;
};

struct TextStyle {
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    Color color = kWhite;
    double alpha = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;        // about the anchor point
    double wrap_width = -1;  // wrap at this width in unscaled pixels; -1 never
    double line_sep = -1;    // distance between line tops; -1 the font's own
};

struct Point {
    double x = 0, y = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Around the drawing of one frame: clear, then present.
    virtual void begin_frame() {}
    virtual void end_frame() {}

    virtual void sprite(std::string_view name, int frame, double x, double y,
                        const SpriteStyle& style = {}) = 0;
    // "#" in the text starts a new line.
    virtual void text(std::string_view font, std::string_view text, double x, double y,
                      const TextStyle& style = {}) = 0;
    // Unscaled width of the widest line, in design pixels.
    virtual double text_width(std::string_view font, std::string_view text) = 0;
    virtual double text_height(std::string_view font, std::string_view text) = 0;
    // Filled axis-aligned rectangle from (x1, y1) to (x2, y2).
    virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                      Blend blend = Blend::normal) = 0;
    // points[0] is the centre; every further consecutive pair makes one triangle with it.
    virtual void triangle_fan(const std::vector<Point>& points, Color color, double alpha) = 0;
};

}  // namespace zv
