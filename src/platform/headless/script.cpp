/*
 * Reads a script line by line: each line is cut at its comment, split into words and turned into
 * one step, and the collected steps are then sorted by frame. The first malformed line ends the
 * parse with false, and the caller's vector then still holds the steps read before it, not yet
 * sorted.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <sstream>

namespace zv {

bool parse_script(const std::string& text, std::vector<ScriptStep>& steps, std::string* error) {
    steps.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string at, action, extra;
        // A line left without words yields no step, but it has been counted, so the number in a
        // message matches the text.
        if (!(words >> at)) continue;
        ScriptStep step;
        if (at != "at") return fail("expected \"at FRAME ...\", got \"" + at + "\"");
        if (!(words >> step.frame) || step.frame < 1) return fail("the frame must be a number from 1");
        if (!(words >> action)) return fail("missing action (press, back, dump or screenshot)");
        if (action == "press") {
            step.kind = ScriptStep::press;
            if (!(words >> step.x >> step.y)) return fail("press needs X and Y");
        } else if (action == "back") {
            step.kind = ScriptStep::back;
        } else if (action == "dump") {
            step.kind = ScriptStep::dump;
        } else if (action == "screenshot") {
            step.kind = ScriptStep::screenshot;
        } else {
            return fail("unknown action \"" + action + "\"");
        }
        // A step must use up its whole line: "at 5 press 10 20 30" fails on "30".
        if (words >> extra) return fail("unexpected \"" + extra + "\" after the step");
        steps.push_back(step);
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace zv
