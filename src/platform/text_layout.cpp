/*
 * Splits a text into measured lines in two stages: first at hard breaks, all reduced to "#", then
 * at spaces where a paragraph is wider than the wrap width. Each finished line goes through push,
 * which also keeps the widest width.
 */
#include "platform/text_layout.h"

#include <algorithm>

namespace zv {
namespace {

// A line end inside the text breaks the line like "#"; the CR LF that ends
// every catalogue title adds nothing.
std::string breaks_as_hashes(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n') out.push_back('#');
        else if (c != '\r') out.push_back(c);
    }
    return out;
}

}  // namespace

TextLayout lay_out(TextMeasure& measure, std::string_view font, std::string_view text,
                   double wrap_width, double line_sep) {
    TextLayout layout;
    const double font_height = measure.line_height(font);
    layout.line_step = line_sep > 0 ? line_sep : font_height;

    auto push = [&](std::string line) {
        const double w = measure.line_width(font, line);
        layout.width = std::max(layout.width, w);
        layout.lines.push_back({std::move(line), w});
    };

    const std::string clean = breaks_as_hashes(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t hash = clean.find('#', start);
        const std::string para =
            clean.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
        // A wrap width of zero or less turns wrapping off.
        if (wrap_width <= 0 || measure.line_width(font, para) <= wrap_width) {
            push(para);
        } else {
            // Greedy word wrap at spaces; a single word wider than the width
            // stands alone on its line.
            std::string line;
            std::size_t pos = 0;
            // The <= lets a trailing space yield one last empty word, so that space stays in the
            // line.
            while (pos <= para.size()) {
                std::size_t sp = para.find(' ', pos);
                if (sp == std::string::npos) sp = para.size();
                const std::string word = para.substr(pos, sp - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // If five characters fit, "aa bb cc" grows to "aa bb", then "cc" overflows, so "aa
                // bb" is pushed and "cc" starts the next line.
                if (!line.empty() && measure.line_width(font, candidate) > wrap_width) {
                    push(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = sp + 1;
            }
            push(line);
        }
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    // Even an empty text pushes one line, so size() - 1 cannot wrap around. Three lines with step
    // 20 and font height 24 give 64.
    layout.height = layout.line_step * double(layout.lines.size() - 1) + font_height;
    return layout;
}

}  // namespace zv
