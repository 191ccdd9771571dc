// The headless runner's input script: one step a line,
//   at FRAME press X Y     a press at design-surface point (X, Y) in that frame
//   at FRAME back          the back key in that frame
//   at FRAME dump          write the world as it stands at the end of that frame
//   at FRAME screenshot    save the frame as drawn (windowed game only)
// Frames count from 1; "#" starts a comment; blank lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct ScriptStep {
    enum Kind { press, back, dump, screenshot } kind = press;
    std::int64_t frame = 0;
    double x = 0, y = 0;
};

// Steps sorted by frame, keeping the file's order within a frame. False with a
// message naming the line on a malformed step.
bool parse_script(const std::string& text, std::vector<ScriptStep>& steps, std::string* error);

}  // namespace zv
