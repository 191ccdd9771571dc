// Breaking a drawn text into lines: "#" and a line end inside the text start
// a new line, a wrap width breaks at spaces, and the CR LF that ends every
// catalogue title shows as nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Measures one line of text in a font of the manifest, in design pixels.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double line_width(std::string_view font, std::string_view line) = 0;
    virtual double line_height(std::string_view font) = 0;
};

struct LaidLine {
    std::string text;
    double width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    double width = 0;        // widest line
    double line_step = 0;    // distance between line tops
    double height = 0;       // line_step * (lines - 1) + the font's line height
};

TextLayout lay_out(TextMeasure& measure, std::string_view font, std::string_view text,
                   double wrap_width, double line_sep);

}  // namespace zv
